// CDocumentCutNestedVendorsTest.cpp - a refused Paste after a Cut inside vendor containers nested in each
// other, whose bytes a vendor change keeps inside bytes inside bytes: the document is the one the same edits
// leave without the Cut.
#include "NestedVendorsWorld.h"
#include "VendorDocument.h"
#include "docsis_base/CDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tav::test {
namespace {

/// A document of the profile "Nested Vendors".
class CDocumentCutNestedVendors : public VendorDocument<NestedVendorsWorld> {
public:
    /// Sets the option at the places, a vendor identifier mostly, to the text.
    void set(const std::vector<size_t>& places, const std::string& value) {
        document.setValue(at(std::vector<size_t>(places.begin(), places.end() - 1)).get(), at(places), value);
    }
};

const std::string kGamma =
    "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { AlphaGroup = { AlphaVendor = { "
    "VendorIdentifier = CC-CC-CC }, { GammaGroup = { GammaLabel = 01 }, { GammaVendor = { VendorIdentifier = "
    "EE-EE-EE } } } } }\noption NetworkAccess = 1\n";

// GammaGroup kept as bytes by its vendor's change, AlphaGroup around it kept as bytes in turn, then read
// again under BB-BB-BB, where AlphaVendor is bytes again: the label goes back through both, as it stands
// without the Cut, and the vendors set back bring it back typed.
TEST_F(CDocumentCutNestedVendors, ALabelGoesBackThroughBytesReadAgainAsBytes) {
    const auto play = [this](bool withCut) {
        open(kGamma);
        std::string clipboard;
        if (withCut)
            clipboard = cut({0, 1, 0, 1, 0});
        set({0, 1, 0, 0}, "00-00-09");
        setVendor("00-00-09");
        setVendor("BB-BB-BB");
        std::string texts;
        if (withCut)
            texts = pasteRefused(clipboard) + "\n";
        texts += text();
        setVendor("AA-AA-AA");
        return texts + text();
    };
    const std::string without = play(false);
    EXPECT_EQ(without,
              "option VendorSpecific = { VendorIdentifier = BB-BB-BB }, { BetaGroup = { 43 = "
              "08-03-00-00-09-05-0A-01-01-01-2B-05-08-03-EE-EE-EE } }\noption NetworkAccess = 1\n"
              "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { AlphaGroup = { AlphaVendor = { "
              "VendorIdentifier = 00-00-09 }, { 5 = 01-01-01-2B-05-08-03-EE-EE-EE } } }\noption "
              "NetworkAccess = 1\n");
    EXPECT_EQ(play(true), "Cannot paste GammaLabel into NetworkAccess. (GammaLabel goes only into the option "
                          "at 43/5/43/5.)\n" +
                              without);
}

} // namespace
} // namespace tav::test
