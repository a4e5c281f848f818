// CDocumentValueTextTest.cpp - a container's value typed through the document: the blanks and line ends
// between its groups and before their values, read as the groups are cut.
#include "docsis_base/CDocument.h"

#include "ShippedWorld.h"
#include "dhcp_base/COption.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tav::test {
namespace {

const char* const kDocsis30 = "Generic DOCSIS 3.0";

const std::string kVendorSpecific =
    "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { CMLoadBalancingPolicyID = 7 }\n";

struct TypedCase {
    const char* name;
    /// The value typed for VendorSpecific.
    std::string typed;
    /// The document's text after the edit.
    std::string text;
};

void PrintTo(const TypedCase& c, std::ostream* out) {
    *out << c.name;
}

class CDocumentValueText : public testing::TestWithParam<TypedCase> {
public:
    /// Opens the body under the profile; every line must be read.
    void open(const std::string& body) {
        const std::string header =
            "generator=" + ShippedWorld::instance().context(kDocsis30).specGenerator() +
            "\nspec_name=" + kDocsis30 + "\n\n";
        const CDocument::Opened opened = document.open(header + body, "doc.cfg");
        ASSERT_EQ(opened.kind, CDocument::Opened::Kind::Document);
        ASSERT_EQ(opened.failure, "");
    }
    std::string text() const { return document.root()->string(); }

    CDocument document{ShippedWorld::instance().profiles};
};

// A line end is a blank wherever the groups are cut: before an expression it neither lets the expression's
// braces count as the groups' nor makes the value something else than the expression.
TEST_P(CDocumentValueText, ALineEndIsABlankBeforeAValue) {
    const TypedCase& c = GetParam();
    open(kVendorSpecific);
    const CGeneralPtr<COption> vendorSpecific =
        document.root()->storage<std::vector<CGeneralPtr<COption>>>()[0];
    document.setValue(document.root().get(), vendorSpecific, c.typed);
    EXPECT_EQ(text(), c.text);
    open(c.text);
    EXPECT_EQ(text(), c.text);
}

const TypedCase kTyped[] = {
    {"BeforeAnExpressionWithABrace",
     "{ VendorIdentifier = FF-FF-FF }, { CMLoadBalancingPolicyID =\n[$LEN('}')] }",
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { CMLoadBalancingPolicyID = [$LEN('}')] }\n"},
    {"BeforeAnExpressionAfterBlanks",
     "{ VendorIdentifier = FF-FF-FF }, { CMLoadBalancingPolicyID = \n\t[2+1] }",
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { CMLoadBalancingPolicyID = [2+1] }\n"},
    {"BeforeANumber", "{ VendorIdentifier = FF-FF-FF }, { CMLoadBalancingPolicyID =\n3 }",
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { CMLoadBalancingPolicyID = 3 }\n"},
    {"BetweenGroups", "{ VendorIdentifier = FF-FF-FF },\n{\nCMLoadBalancingPolicyID = [$LEN('{')]\n}",
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { CMLoadBalancingPolicyID = [$LEN('{')] }\n"},
};
INSTANTIATE_TEST_SUITE_P(Texts, CDocumentValueText, testing::ValuesIn(kTyped), CaseName());

} // namespace
} // namespace tav::test
