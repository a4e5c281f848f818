// VendorDocument.h - a document of a test profile of vendors and the steps its tests take on it, the
// options named by their places below the root.
#pragma once

#include "dhcp_base/COption.h"
#include "docsis_base/CDocument.h"
#include "standard/CException.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tav::test {

/// A document of the profile the world loads (its `profiles`, its spec name `kSpec`); the world is made
/// for each test, before the document.
template <typename World> class VendorDocument : public testing::Test {
public:
    using Options = std::vector<CGeneralPtr<COption>>;

    /// Opens the body; every line must be read.
    void open(const std::string& body) {
        const CDocument::Opened opened =
            document.open(std::string("generator=docsis-generic\nspec_name=") + World::kSpec + "\n\n" + body,
                          "vendors.cfg");
        ASSERT_EQ(opened.failure, "");
    }
    /// The option at the places below the root, one index a level; a place beyond the options ends the test.
    CGeneralPtr<COption> at(const std::vector<size_t>& places) const {
        CGeneralPtr<COption> option = document.root();
        for (const size_t place : places)
            option = option->storage<Options>().at(place);
        return option;
    }
    std::string text() const { return document.root()->string(); }
    /// Cuts the option at the places out of its container and answers its clipboard text.
    std::string cut(const std::vector<size_t>& places) {
        const std::string clipboard = CDocument::clipboardText(*at(places).get());
        document.cut(at(std::vector<size_t>(places.begin(), places.end() - 1)), at(places));
        return clipboard;
    }
    /// Sets the vendor identifier of the first VendorSpecific.
    void setVendor(const std::string& vendor) { document.setValue(at({0}).get(), at({0, 0}), vendor); }
    /// Pastes the clipboard into NetworkAccess, the second line, which takes nothing; answers the refusal
    /// the change carries, or the refusal thrown.
    std::string pasteRefused(const std::string& clipboard) {
        try {
            const CDocument::Change change = document.paste(at({1}), clipboard);
            return change.refusal ? CException(*change.refusal).text() : std::string();
        } catch (CException& e) {
            return "refused: " + e.text();
        }
    }

    World world;
    CDocument document{world.profiles};
};

} // namespace tav::test
