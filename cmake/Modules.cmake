# Modules.cmake - helpers that keep every module's CMakeLists a few obvious lines.

# The modules in the order of their layering; a module is built once its directory has a CMakeLists.
set(VORNALIX_MODULES standard security exp_eval extended dhcp_base docsis_base server_interface dhcp_ui app)

# The time limit of a test program: its normal run is a few seconds to a minute under the sanitizers on
# a machine of two cores; several times that means it hangs.
set(VORNALIX_TEST_TIMEOUT 300)

# vornalix_module(name [DEPS lib...] [QT]): a static library from src/<name>/*.cpp. Its code is compiled
# with TAV_MODULE_NAME set to the module name, which every message and exception it builds carries.
# QT runs moc, uic and rcc over the module's sources, forms and resources.
function(vornalix_module name)
    cmake_parse_arguments(ARG "QT" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.ui
         ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
    if(ARG_QT)
        file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
        list(APPEND sources ${headers})
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_compile_definitions(${name} PRIVATE TAV_MODULE_NAME="${name}")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    if(ARG_QT)
        set_target_properties(${name} PROPERTIES AUTOMOC ON AUTOUIC ON AUTORCC ON)
    endif()
endfunction()

# vornalix_module_tests(name [DEPS lib...] [QT] [TIMEOUT seconds] [PARTS label=filter...]): one GoogleTest
# executable from tests/<name>/*.cpp, registered with CTest as one test: starting a sanitizer process per case
# costs far more than the cases themselves, and GoogleTest names every failing case in its output. Each PART
# is a CTest entry of its own, `<name>.<label>`, that runs the cases of its GoogleTest filter, which the
# module's own entry leaves out: a long run of cases gets a timeout of its own, and CTest runs the parts side
# by side. A program, or a part, that runs past its timeout (VORNALIX_TEST_TIMEOUT seconds unless given)
# fails rather than stalling the run.
function(vornalix_module_tests name)
    cmake_parse_arguments(ARG "QT" "TIMEOUT" "DEPS;PARTS" ${ARGN})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT ${VORNALIX_TEST_TIMEOUT})
    endif()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_executable(${name}_tests ${sources})
    target_compile_definitions(${name}_tests PRIVATE TAV_MODULE_NAME="${name}"
        VORNALIX_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    target_include_directories(${name}_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${name}_tests PRIVATE ${name} ${ARG_DEPS} GTest::gtest GTest::gtest_main)
    if(ARG_QT)
        set_target_properties(${name}_tests PROPERTIES AUTOMOC ON)
    endif()
    set(rest "")
    foreach(part ${ARG_PARTS})
        string(REPLACE "=" ";" pair "${part}")
        list(GET pair 0 label)
        list(GET pair 1 filter)
        add_test(NAME ${name}.${label} COMMAND ${name}_tests --gtest_filter=${filter})
        set_tests_properties(${name}.${label} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
            TIMEOUT ${ARG_TIMEOUT})
        string(APPEND rest ":${filter}")
    endforeach()
    if(rest)
        string(SUBSTRING "${rest}" 1 -1 rest)
        add_test(NAME ${name} COMMAND ${name}_tests --gtest_filter=-${rest})
    else()
        add_test(NAME ${name} COMMAND ${name}_tests)
    endif()
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT ${ARG_TIMEOUT})
endfunction()
