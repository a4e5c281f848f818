// RulesFixture.h - a small profile of flows and a vendor container, and documents of it with their rules.
#pragma once

#include "TreeProtocol.h"
#include "dhcp_base/CDocumentRules.h"
#include "dhcp_base/COptionStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tav::test {

/// The profile: flows of numbers with ranges and limits, a vendor container (43) whose identifier 43/8
/// names the vendor of its other sub-options, and under FF-FF-FF a group of values of every kind.
class RulesFixture : public testing::Test {
protected:
    // The same tag path 43/2 is defined twice, as Level for vendor 0xffffff and Grade for 4491, so
    // which definition applies depends on the vendor container 43 resolves. Flow sub-options 24/n
    // are defined only under vendor 0.
    RulesFixture() {
        context.define("tagpath=0\ntype=control\nname=Pad\nuser_definable=disallowed");
        context.define("tagpath=3\ntype=8bit\nname=NetworkAccess\nmin_value=0\nmax_value=1\nmax_instances=1");
        context.define("tagpath=18\ntype=8bit\nname=Forbidden\nuser_definable=disallowed");
        context.define("tagpath=24\ntype=subencoded\nname=Flow\nmax_instances=0");
        context.define("tagpath=24/1\ntype=16bit\nname=Ref\nmax_instances=1");
        context.define("tagpath=24/2\ntype=32bit\nname=Rate\nunit=bit/s");
        context.define("tagpath=24/3\ntype=8bit\nname=Floor\nmin_value=2");
        context.define("tagpath=24/4\ntype=8bit\nname=Tilt\nsigned=true");
        context.define("tagpath=24/5\ntype=24bit\nname=Span");
        context.define("tagpath=24/6\ntype=8bit\nname=Band\nmin_value=32\nmax_value=255");
        context.define("tagpath=24/9\ntype=8bit\nname=Pair\nmax_instances=2");
        // The container's vendor comes from its identifier 43/8 when present and otherwise stays
        // the vendor in force, as the empty last alternative does in the resolver tests.
        context.define(
            "tagpath=43\ntype=subencoded\nname=Vendor\ncontext_vendor_id=<43/8,,>\nmax_instances=0");
        context.define("tagpath=43/8\ntype=byte_sequence\nname=VendorId\nmin_value=3\nmax_value=3");
        // Sub-options 43/1, 43/2 (Level), 43/3 and 43/6 are defined under 0xffffff, the number an
        // FF-FF-FF identifier reads as.
        context.define("tagpath=43/1\ntype=32bit\nname=Policy\nvendor_id=0xffffff");
        context.define("tagpath=43/2\ntype=8bit\nname=Level\nvendor_id=0xffffff\nmax_instances=1");
        // 43/9 exists only for vendor 4491, so under the FF-FF-FF vendor the same tag has no
        // definition.
        context.define("tagpath=43/9\ntype=8bit\nname=Other\nvendor_id=4491");
        context.define("tagpath=43/2\ntype=8bit\nname=Grade\nvendor_id=4491");
        context.define("tagpath=43/3\ntype=string\nname=Note\nvendor_id=0xffffff\nnull_terminated=true");
        // Box's sub-options repeat vendor 0xffffff, because definitions are looked up by tag path
        // and vendor together.
        context.define("tagpath=43/6\ntype=subencoded\nname=Box\nvendor_id=0xffffff");
        context.define("tagpath=43/6/1\ntype=8bit\nname=Alpha\nvendor_id=0xffffff");
        context.define("tagpath=43/6/2\ntype=24bit\nname=Skew\nvendor_id=0xffffff\nsigned=true\n"
                       "max_instances=0");
        context.define("tagpath=43/6/3\ntype=byte_sequence\nname=Flag\nvendor_id=0xffffff\nmin_value=1\n"
                       "max_value=1");
        context.define("tagpath=43/6/4\ntype=byte_sequence\nname=Key\nvendor_id=0xffffff\nmin_value=4");
        context.define("tagpath=43/6/5\ntype=byte_sequence\nname=Seed\nvendor_id=0xffffff\nmin_value=1");
        context.define("tagpath=43/6/6\ntype=string\nname=Label\nvendor_id=0xffffff\nnull_terminated=true\n"
                       "min_value=2\nmax_value=16\nmax_instances=0");
        context.define(
            "tagpath=43/6/7\ntype=string\nname=Word\nvendor_id=0xffffff\nmin_value=1\nmax_value=4\n"
            "max_instances=0");
        context.define("tagpath=43/6/8\ntype=ipaddress\nname=Gate\nvendor_id=0xffffff\nmax_instances=0");
        context.define(
            "tagpath=43/6/9\ntype=16bit\nname=Group\nvendor_id=0xffffff\narrayed=true\nmax_instances=0");
        context.define("tagpath=43/6/10\ntype=string\nname=Alias\nvendor_id=0xffffff\nlen_prefix_width=1\n"
                       "max_instances=0");
        context.define("tagpath=43/6/11\ntype=dnsname\nname=Domain\nvendor_id=0xffffff\nmax_instances=0");
        context.define("tagpath=43/6/12\ntype=time\nname=Moment\nvendor_id=0xffffff\nmax_instances=0");
        context.define("tagpath=43/6/13\ntype=ip_endpoint\nname=Peer\nvendor_id=0xffffff\nmax_instances=0");
        context.define("tagpath=43/6/14\ntype=string\nname=Tag\nvendor_id=0xffffff\nlen_prefix_width=1\n"
                       "max_value=4\narrayed=true\nmax_instances=0");
    }

    /// A document of the text lines, with the rules over it.
    CGeneralPtr<COption> document(const std::string& text) {
        // Each document is a new store parsed from the text lines. The fixture context is shared,
        // so every document uses the definitions above.
        CGeneralPtr<COption> store(new COptionStore(&context, "docsis-options", "option "));
        // A parse error is reported as a test failure but not rethrown, so the caller still
        // receives the store with whatever was parsed.
        try {
            store->string(text);
        } catch (CException& e) {
            ADD_FAILURE() << e.text();
        }
        return store;
    }
    // The rules read definitions through the context's option lookup and check the tree under
    // root.
    CDocumentRules rules(const CGeneralPtr<COption>& root) {
        return CDocumentRules(*context.mediator()->optionLookup().get(), root.get());
    }
    // at() throws std::out_of_range on a bad index, so a missing child fails the test instead of
    // reading past the end.
    static COption* child(const CGeneralPtr<COption>& container, size_t index) {
        return container->storage<std::vector<CGeneralPtr<COption>>>().at(index).get();
    }
    // Keeps the order of the given definitions, so tests can compare the names as a sequence.
    static std::vector<std::string> names(const std::vector<CGeneralPtr<COptionAttributes>>& definitions) {
        std::vector<std::string> out;
        for (const auto& definition : definitions)
            out.push_back(definition->name());
        return out;
    }
    // vendor defaults to 0, the vendor of the top-level and Flow definitions. Sub-options of 43
    // need 0xffffff or 4491 passed explicitly.
    const COptionAttributes& definition(const std::string& path, int32_t vendor = 0) {
        return *context.mediator()->optionLookup()->locate(CTagPath(path), CVendorID(vendor), true).get();
    }

    TreeContext context;
};

} // namespace tav::test
