// CSnmpOidTest.cpp - SNMP object identifiers: text form with '.', construction and copies.
#include "standard/CSnmpOid.h"

#include "support/ExpectException.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tav::CSnmpOid;

TEST(CSnmpOid, ReadsAndPrintsWithDots) {
    const CSnmpOid oid("1.3.6.1.4.1.4491.2.2.1.1.2.7", '.');
    EXPECT_EQ(oid.size(), 13u);
    EXPECT_EQ(oid[6], 4491u);
    EXPECT_EQ(oid.string(), "1.3.6.1.4.1.4491.2.2.1.1.2.7");
    // Arcs above 65535 print in hexadecimal and read back as the same number.
    const CSnmpOid large("1.3.65536.4294967295", '.');
    EXPECT_EQ(large.string(), "1.3.0x10000.0xffffffff");
    EXPECT_EQ(CSnmpOid(large.string(), '.'), large);
}

TEST(CSnmpOid, EveryConstructionPrintsWithDots) {
    const uint32_t arcs[] = {1, 3, 6, 1};
    const CSnmpOid fromArray(arcs, 4);
    EXPECT_EQ(fromArray.string(), "1.3.6.1");
    const CSnmpOid copy(fromArray);
    EXPECT_EQ(copy.string(), "1.3.6.1");
    const CSnmpOid fromPath(CNumericPath<uint32_t>(arcs, 4));
    EXPECT_EQ(fromPath.string(), "1.3.6.1");
    CSnmpOid assigned;
    assigned = std::string("2.5");
    EXPECT_EQ(assigned.string(), "2.5");
    EXPECT_EQ(CSnmpOid(7u).string(), "7");
    EXPECT_EQ(CSnmpOid().string(), "");
}

TEST(CSnmpOid, RefusesMoreThanHundredArcs) {
    const uint32_t arcs[101] = {};
    EXPECT_THROW_TEXT(CSnmpOid(arcs, 101), "Cannot create numeric path.",
                      "Depth 101 is larger than the maximum allowed depth of 100.");
}

} // namespace
