// CHostResolverTest.cpp - forward and reverse lookups, address order, names and service ports.
#include "standard/CHostResolver.h"
#include "standard/CEndpoint.h"

#include "FakeNameService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using tav::CHostResolver;
using tav::CIPAddress;

namespace {

// Collects the printed form of each resolved address in the resolver's order, so that order checks
// compare plain strings.
std::vector<std::string> texts(const CHostResolver& resolver) {
    std::vector<std::string> result;
    for (const CIPAddress& address : resolver.addresses())
        result.push_back(address.string());
    return result;
}

// Fills a fake name service before each test with hosts, one reverse name and one service. "six"
// has only IPv6 addresses and no full name; "empty" has a full name but no addresses.
class CHostResolverFake : public ::testing::Test {
protected:
    CHostResolverFake() {
        names.hosts["mixed"] = {"mixed.example.net",
                                {CIPAddress("10.0.0.1"), CIPAddress("2001:db8::a"), CIPAddress("10.0.0.2"),
                                 CIPAddress("2001:db8::b")}};
        names.hosts["six"] = {"", {CIPAddress("::a"), CIPAddress("::b"), CIPAddress("::c")}};
        names.hosts["fakehost"] = {"fakehost.lan", {CIPAddress("192.0.2.7")}};
        names.hosts["empty"] = {"empty.example.net", {}};
        names.reverseNames["10.0.0.1"] = "mixed.example.net";
        names.services["syslog"] = 514;
    }

    tav::test::FakeNameService names;
    // Declared after names, so it is built after the fake it is given and destroyed before it.
    // Members are built in declaration order and destroyed in reverse.
    tav::test::InstalledNameService installed{names};
};

} // namespace

TEST_F(CHostResolverFake, OrdersAddresses) {
    EXPECT_EQ(texts(CHostResolver("mixed", CHostResolver::kAsReturned)),
              (std::vector<std::string>{"10.0.0.1", "2001:db8::a", "10.0.0.2", "2001:db8::b"}));
    EXPECT_EQ(texts(CHostResolver("mixed", CHostResolver::kIPv4First)),
              (std::vector<std::string>{"10.0.0.1", "10.0.0.2", "2001:db8::b", "2001:db8::a"}));
    EXPECT_EQ(texts(CHostResolver("mixed", CHostResolver::kIPv6First)),
              (std::vector<std::string>{"2001:db8::a", "2001:db8::b", "10.0.0.2", "10.0.0.1"}));
    // The flag value 7 yields the same order as kIPv6First.
    EXPECT_EQ(texts(CHostResolver("mixed", 7)), texts(CHostResolver("mixed", CHostResolver::kIPv6First)));
    // With no IPv4 address present, kIPv4First leaves only the reversed IPv6 tail: ::c, ::b, ::a.
    EXPECT_EQ(texts(CHostResolver("six", CHostResolver::kIPv4First)),
              (std::vector<std::string>{"::c", "::b", "::a"}));
    EXPECT_EQ(texts(CHostResolver("six", CHostResolver::kAsReturned)),
              (std::vector<std::string>{"::a", "::b", "::c"}));
}

// A lookup that finds nothing returns false, and one that finds a name without addresses returns
// true. In both cases the earlier addresses and full name stay.
TEST_F(CHostResolverFake, FailedLookupLeavesResolverAsItWas) {
    CHostResolver resolver("mixed", CHostResolver::kAsReturned);
    EXPECT_FALSE(resolver.resolve("nowhere", CHostResolver::kAsReturned));
    EXPECT_EQ(resolver.addresses().size(), 4u);
    EXPECT_TRUE(resolver.resolve("empty", CHostResolver::kAsReturned));
    EXPECT_EQ(resolver.addresses().size(), 4u);
    EXPECT_EQ(resolver.fullName(), "mixed.example.net");
    // Constructing with an unknown name gives an empty list instead of throwing.
    EXPECT_TRUE(CHostResolver("nowhere", 0).addresses().empty());
}

TEST_F(CHostResolverFake, NamesFromLookups) {
    CHostResolver resolver("mixed", CHostResolver::kAsReturned);
    EXPECT_EQ(resolver.fullName(), "mixed.example.net");
    // hostName is the full name cut at its first dot.
    EXPECT_EQ(resolver.hostName(), "mixed");

    CHostResolver local;
    // A null name is accepted; under the fake it resolves to the fakehost entry.
    EXPECT_TRUE(local.resolve(nullptr, CHostResolver::kAsReturned));
    EXPECT_EQ(texts(local), (std::vector<std::string>{"192.0.2.7"}));
    EXPECT_EQ(local.fullName(), "fakehost.lan");

    CHostResolver named;
    // A name without a dot serves as both the host name and the full name.
    named._setName("box");
    EXPECT_EQ(named.hostName(), "box");
    EXPECT_EQ(named.fullName(), "box");
    named._setName("box.example.org");
    EXPECT_EQ(named.hostName(), "box");
    EXPECT_EQ(named.fullName(), "box.example.org");
}

// A failed reverse lookup gives an empty name, and hostPort then prints only the colon and the
// port.
TEST_F(CHostResolverFake, ReverseLookups) {
    EXPECT_EQ(CHostResolver::nameOf(CIPAddress("10.0.0.1")), "mixed.example.net");
    EXPECT_EQ(CHostResolver::nameOf(CIPAddress("10.9.9.9")), "");
    EXPECT_EQ(CHostResolver::hostPort(tav::CEndpoint("10.0.0.1:162")), "mixed.example.net:162");
    EXPECT_EQ(CHostResolver::hostPort(tav::CEndpoint("10.9.9.9:514")), ":514");
    // Built from an address, the resolver does a reverse lookup only: it keeps no addresses but
    // takes its names from the reverse result.
    CHostResolver resolver(CIPAddress("10.0.0.1"));
    EXPECT_TRUE(resolver.addresses().empty());
    EXPECT_EQ(resolver.hostName(), "mixed");
}

// An unknown service yields port 0 rather than throwing. Passing a host name does not change the
// answer here.
TEST_F(CHostResolverFake, ServicePorts) {
    EXPECT_EQ(CHostResolver::servicePort("syslog", 17), 514);
    EXPECT_EQ(CHostResolver::servicePort("syslog", 17, "fakehost"), 514);
    EXPECT_EQ(CHostResolver::servicePort("no-such-service", 17), 0);
}

// The system's own service is asked here for a numeric name only, which needs no network; the endpoint
// tests resolve "localhost" through it.
TEST(CHostResolver, ResolvesNumericNameThroughTheSystem) {
    // The numeric text comes back as an address of the same value, first in the list.
    CHostResolver numeric("10.0.0.1", CHostResolver::kAsReturned);
    ASSERT_FALSE(numeric.addresses().empty());
    EXPECT_EQ(numeric.addresses().front().string(), "10.0.0.1");
}
