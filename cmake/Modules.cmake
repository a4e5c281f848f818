# Modules.cmake - helpers that keep every module's CMakeLists a few obvious lines.

# vornalix_module(name [DEPS lib...]): a static library from src/<name>/*.cpp. Its code is compiled
# with TAV_MODULE_NAME set to the module name, which every message and exception it builds carries.
function(vornalix_module name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_compile_definitions(${name} PRIVATE TAV_MODULE_NAME="${name}")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# vornalix_module_tests(name [DEPS lib...]): one GoogleTest executable from tests/<name>/*.cpp,
# registered with CTest test by test. Tests build their own messages as the module they test.
function(vornalix_module_tests name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_executable(${name}_tests ${sources})
    target_compile_definitions(${name}_tests PRIVATE TAV_MODULE_NAME="${name}")
    target_include_directories(${name}_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${name}_tests PRIVATE ${name} ${ARG_DEPS} GTest::gtest GTest::gtest_main)
    gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
