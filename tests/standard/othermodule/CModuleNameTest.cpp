// CModuleNameTest.cpp - failures raised by foundation templates name the module of the template's user,
// not the library that compiles the calling code. This program is compiled as another library.
#include "standard/CBuffer.h"
#include "standard/CGeneralPtr.h"
#include "standard/CMultiPtr.h"
#include "standard/CNRMutex.h"
#include "standard/CSnmpOid.h"
#include "standard/CVarbind.h"
#include "support/ExpectException.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Target type for the empty CGeneralPtr test below. Only its value field is reached, and only
// through a pointer that holds nothing.
struct Pointee {
    virtual ~Pointee() = default;
    int value = 0;
};

/// The text of an object identifier with one arc more than a path holds.
std::string oidText(size_t arcs) {
    // Starts with one arc and adds ".1" for each further arc. oidText(3) gives "1.1.1", and
    // oidText(101) gives 101 arcs, one past the depth of 100 named in the failure below.
    std::string text = "1";
    for (size_t i = 1; i < arcs; ++i)
        text += ".1";
    return text;
}

} // namespace

// TAV_MODULE_NAME is set by how this program is built. A message made here carries "othermodule",
// which is the name the template failures below must not pick up.
TEST(CModuleName, ThisProgramIsCompiledAsAnotherModule) {
    EXPECT_STREQ(TAV_MODULE_NAME, "othermodule");
    EXPECT_EQ(tav::CMessage("x").module(), "othermodule");
}

// The path code is instantiated in this program. Even so, the exception, its message and its
// reason all name "standard", the module of CSnmpOid.
TEST(CModuleName, ObjectIdentifierFailureSaysStandard) {
    tav::CSnmpOid oid;
    tav::CException e = tav::test::catchException([&] { oid.string(oidText(101)); });
    EXPECT_EQ(e.reason().text(), "Depth 101 is larger than the maximum allowed depth of 100.");
    EXPECT_EQ(e.module(), "standard");
    EXPECT_EQ(e.message().module(), "standard");
    EXPECT_EQ(e.reason().module(), "standard");
}

// The varbind text is the 101-arc identifier followed by ";integer=1". The failure comes from
// appending to the numeric path and still names "standard".
TEST(CModuleName, VarbindTextWithTooLongObjectIdentifierSaysStandard) {
    tav::CVarbind varbind;
    tav::CException e = tav::test::catchException([&] { varbind.string(oidText(101) + ";integer=1"); });
    EXPECT_EQ(e.message().text(), "Cannot append to numeric path.");
    EXPECT_EQ(e.module(), "standard");
}

// The module set on the original is carried over by the copy constructor. back() on the empty copy
// throws, and both the exception and its reason name "dhcp_base".
TEST(CModuleName, PathFailureCarriesTheModuleItsUserSets) {
    CNumericPath<uint32_t> tagPath;
    tagPath.setModule("dhcp_base");
    const CNumericPath<uint32_t> copy(tagPath);
    tav::CException e = tav::test::catchException([&] { copy.back(); });
    EXPECT_EQ(e.message().text(), "Cannot reference numeric path element.");
    EXPECT_EQ(e.module(), "dhcp_base");
    EXPECT_EQ(e.reason().module(), "dhcp_base");
}

// Reaching a member through an empty CGeneralPtr throws. Although Pointee is defined in this
// program, the failure names "standard".
TEST(CModuleName, PointerFailureSaysTheModuleOfItsPointee) {
    const tav::CGeneralPtr<Pointee> empty;
    tav::CException e = tav::test::catchException([&] { (void)empty->value; });
    EXPECT_EQ(e.module(), "standard");
    EXPECT_EQ(e.message().module(), "standard");
}

// A CMultiPtr built without a name reports "standard" when get() fails. One built with "extended"
// reports that name instead.
TEST(CModuleName, MultiPointerFailureSaysTheModuleGivenByItsUser) {
    tav::CMultiPtr<int*, tav::CNRMutex> standardMap;
    tav::CMultiPtr<int*, tav::CNRMutex> extendedMap("extended");
    EXPECT_EQ(tav::test::catchException([&] { standardMap.get(); }).module(), "standard");
    EXPECT_EQ(tav::test::catchException([&] { extendedMap.get(); }).module(), "extended");
}

// With CException as pointee and CMTOwnerPolicy, the empty-pointer failure names "extended" rather
// than "standard".
TEST(CModuleName, ExceptionRecordPointerFailureSaysExtended) {
    const tav::CGeneralPtr<tav::CException, tav::CMTOwnerPolicy> empty;
    EXPECT_EQ(tav::test::catchException([&] { (void)empty->severity(); }).module(), "extended");
}
