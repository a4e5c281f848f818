// CValueIOTest.cpp - the whole TLV of the value kinds: read to its announced end, refused when cut short.
#include "dhcp_base/CValueIO.h"

#include "FakeProtocol.h"
#include "dhcp_base/COptionKinds.h"
#include "support/CaseName.h"
#include "support/ExpectException.h"
#include "support/HexBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tav {
namespace {

using test::FakeContext;
using test::hexBytes;
using test::makeOption;

using Maker = std::function<CGeneralPtr<COption>(CDHCPContext*, const std::string&)>;

// Checks fullInput on one option of each listed value kind under tag 5. Each case's TLV is
// followed by one byte of a next option, and the read must stop at that byte, print the expected
// text and write the TLV again. A length byte larger than the bytes left must be refused with a
// fixed message and reason, leaving the option with no values.
struct KindCase {
    std::string name;
    Maker make;
    std::string type;
    /// A whole TLV of tag 5, then one byte of the next option.
    std::string tlv;
    std::string text;
    /// The TLV written again, where it is not the one read.
    std::string written = {};
};

// Wraps makeOption for kind K so the table can hold one maker per kind.
template <class K> Maker maker() {
    return [](CDHCPContext* context, const std::string& record) { return makeOption<K>(context, record); };
}

// Each tlv ends with FF, the first byte of the next option. For SnmpObject the sequence length 08
// is written again in the long form 82 00 08, so the written TLV's length grows from 0A to 0C.
const KindCase kKindCases[] = {
    {"Boolean", maker<CBooleanOption>(), "boolean", "05 02 01 00 FF", "true, false"},
    {"Time", maker<CTimeOption>(), "time", "05 04 FF FF FF FF FF", "4294967295"},
    {"Address", maker<CIPAddressOption>(), "ipaddress", "05 04 C0 00 02 01 FF", "192.0.2.1"},
    {"Endpoint", maker<CEndpointOption>(), "ip_endpoint", "05 06 C0 00 02 01 00 45 FF", "192.0.2.1:69"},
    {"String", maker<CStringOption>(), "string", "05 02 61 62 FF", "\"ab\""},
    {"DnsName", maker<CDNSNameOption>(), "dnsname", "05 04 02 61 62 00 FF", "\"ab\""},
    {"SnmpObject", maker<CVarbindOption>(), "snmp_oid", "05 0A 30 08 06 03 2B 06 01 02 01 07 FF",
     "1.3.6.1;integer=7", "05 0C 30 82 00 08 06 03 2B 06 01 02 01 07"},
};

class CValueIOKinds : public testing::TestWithParam<KindCase> {};

TEST_P(CValueIOKinds, ReadTheValueAndEndWhereTheLengthSays) {
    const KindCase& c = GetParam();
    FakeContext context;
    CGeneralPtr<COption> option = c.make(&context, "tagpath=5\ntype=" + c.type + "\nname=V");
    const std::vector<uint8_t> bytes = hexBytes(c.tlv);

    // fullInput returns a pointer to the first byte after the TLV it read.
    const uint8_t* end = option->fullInput(bytes.data(), static_cast<uint32_t>(bytes.size()), nullptr);

    // That pointer must be the trailing FF, one byte before the end.
    EXPECT_EQ(end, bytes.data() + bytes.size() - 1);
    EXPECT_EQ(option->string(), c.text);
    // Without a written form, the expected output is the input minus its trailing FF.
    EXPECT_EQ(test::encodeHex(*option),
              c.written.empty() ? test::hexText(bytes.data(), bytes.size() - 1, " ") : c.written);
}

TEST_P(CValueIOKinds, ALengthBeyondTheBytesLeftReadsNothing) {
    const KindCase& c = GetParam();
    FakeContext context;
    CGeneralPtr<COption> option = c.make(&context, "tagpath=5\ntype=" + c.type + "\nname=V");
    // Length 09 announces nine value bytes, but only one follows.
    const std::vector<uint8_t> bytes = hexBytes("05 09 00");

    CException e = test::catchException([&] { option->fullInput(bytes.data(), 3, nullptr); });

    EXPECT_EQ(e.message().text(), "Failed to read the 'length' field for this option.");
    EXPECT_EQ(e.reason().text(), "The 'length' field value is too large.");
    // Nothing read before the failure is kept.
    EXPECT_EQ(option->size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, CValueIOKinds, testing::ValuesIn(kKindCases), test::CaseName());

} // namespace
} // namespace tav
