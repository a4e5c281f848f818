// DocumentEditing.h - a document of the shipped profiles and the steps a user takes on it, played from
// tables of cases that say what the last step reports changed and the text it leaves.
#pragma once

#include "NestedVendorsWorld.h"
#include "SharedGroupsWorld.h"
#include "ShippedWorld.h"
#include "TwoVendorsWorld.h"
#include "VendorShapesWorld.h"
#include "dhcp_base/COption.h"
#include "dhcp_base/CTagPath.h"
#include "docsis_base/CDocument.h"
#include "standard/CException.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace tav::test {

inline const char* const kDocsis30 = "Generic DOCSIS 3.0";

using Options = std::vector<CGeneralPtr<COption>>;

/// What an edit gave: its change, or its refusal.
struct Outcome {
    Outcome() = default;
    Outcome(CDocument::Change change) : change(std::move(change)) {}
    CDocument::Change change;
    /// "refused: " and the refusal's text; empty where the edit was taken.
    std::string refusal;
};

/// The shipped profiles and the test profiles of vendors, by name.
inline const CDocument::Profiles& editedProfiles() {
    static const CDocument::Profiles profiles = [] {
        CDocument::Profiles all = ShippedWorld::instance().profiles;
        for (const CDocument::Profiles* more :
             {&TwoVendorsWorld::instance().profiles, &NestedVendorsWorld::instance().profiles,
              &SharedGroupsWorld::instance().profiles, &VendorShapesWorld::instance().profiles})
            all.insert(more->begin(), more->end());
        return all;
    }();
    return profiles;
}

/// A document of the shipped profiles and the test profiles of vendors, and the steps a user takes on it.
class CDocumentEditing : public testing::Test {
public:
    /// Opens the body under the profile as the file doc.cfg; every line must be read.
    void open(const std::string& body, const std::string& spec = kDocsis30) {
        const CDocument::Opened opened = document.open(header(spec) + "\n" + body, "doc.cfg");
        ASSERT_EQ(opened.kind, CDocument::Opened::Kind::Document);
        ASSERT_EQ(opened.failure, "");
    }
    static std::string header(const std::string& spec) {
        return "generator=" + editedProfiles().at(spec)->specGenerator() + "\nspec_name=" + spec + "\n";
    }
    /// The option lines of the document.
    std::string text() const { return document.root()->string(); }

    /// The first option of the tag path ("43/8"); the root for "".
    CGeneralPtr<COption> at(const std::string& path) const {
        CGeneralPtr<COption> option = document.root();
        if (path.empty())
            return option;
        const CTagPath tags(path);
        for (size_t level = 0; level < tags.size(); ++level) {
            const uint32_t tag = tags[level];
            const Options& children = option->storage<Options>();
            const auto found =
                std::find_if(children.begin(), children.end(),
                             [tag](const CGeneralPtr<COption>& c) { return c.get()->tag() == tag; });
            if (found == children.end()) {
                ADD_FAILURE() << "no option " << path;
                return CGeneralPtr<COption>();
            }
            option = *found;
        }
        return option;
    }
    /// The container of the option at the path: its parent's path, the root at the top.
    CGeneralPtr<COption> containerOf(const std::string& path) const {
        const size_t slash = path.rfind('/');
        return at(slash == std::string::npos ? std::string() : path.substr(0, slash));
    }
    /// The definition of the path under the vendor in force where it goes.
    CGeneralPtr<COptionAttributes> definition(const std::string& path) const {
        const CTagPath tags(path);
        return document.rules().childDefinition(containerOf(path).get(), tags.back());
    }

    // ---- The edits, as the window calls them ----

    CDocument::Change insert(const std::string& path, const std::string& value) {
        return document.insert(containerOf(path), *definition(path).get(), value);
    }
    CDocument::Change setValue(const std::string& path, const std::string& value) {
        return document.setValue(containerOf(path).get(), at(path), value);
    }
    CDocument::Change remove(const std::string& path) {
        return document.remove(containerOf(path), at(path).get());
    }
    /// Cuts the option and answers its clipboard text.
    std::string cut(const std::string& path) { return cutChild(containerOf(path), at(path)); }
    /// Cuts the very option out of the container (where a tag path names another of its tag) and answers
    /// its clipboard text.
    std::string cutChild(const CGeneralPtr<COption>& container, const CGeneralPtr<COption>& option) {
        const std::string clipboard = CDocument::clipboardText(*option.get());
        last = document.cut(container, option);
        return clipboard;
    }
    CDocument::Change paste(const std::string& containerPath, const std::string& clipboard) {
        return document.paste(at(containerPath), clipboard);
    }
    /// The top-level option of the line (from 0).
    CGeneralPtr<COption> line(size_t index) const { return document.root()->storage<Options>()[index]; }
    /// The change of the edit, or where it throws, none but its refusal: "refused: text".
    static Outcome refused(const std::function<CDocument::Change()>& edit) {
        try {
            return edit();
        } catch (CException& e) {
            Outcome outcome;
            outcome.refusal = "refused: " + e.text();
            return outcome;
        }
    }

    /// What a change says, in its order: "+path@index", "-path@index", "=path@index" (a value set in
    /// place), "path: kept a, b; read c", then
    /// "select path", "modified" and "failure: text".
    static std::string described(const Outcome& outcome) {
        const CDocument::Change& change = outcome.change;
        std::vector<std::string> parts;
        const auto list = [](const std::vector<CTagPath>& paths) {
            std::string text;
            for (const CTagPath& path : paths)
                text += (text.empty() ? "" : ", ") + path.string();
            return text;
        };
        for (const CDocument::Change::Event& event : change.events) {
            switch (event.kind) {
            case CDocument::Change::Event::Kind::Added:
                parts.push_back("+" + COption::tagPath(event.option.get()).string() + "@" +
                                std::to_string(event.index) + (event.expand ? " open" : ""));
                break;
            case CDocument::Change::Event::Kind::Removed:
                parts.push_back("-" + COption::tagPath(event.option.get()).string() + "@" +
                                std::to_string(event.index));
                break;
            case CDocument::Change::Event::Kind::Followed:
                parts.push_back(COption::tagPath(event.container).string() + ": kept " +
                                list(event.vendor.kept) + "; read " + list(event.vendor.read));
                break;
            case CDocument::Change::Event::Kind::Valued:
                parts.push_back("=" + COption::tagPath(event.option.get()).string() + "@" +
                                std::to_string(event.index));
                break;
            }
        }
        if (change.selected.isValid())
            parts.push_back("select " + COption::tagPath(change.selected.get()).string());
        if (change.modified)
            parts.push_back("modified");
        if (!outcome.refusal.empty())
            parts.push_back("failure: " + outcome.refusal);
        std::string text;
        for (const std::string& part : parts)
            text += (text.empty() ? "" : " | ") + part;
        return text;
    }

    CDocument document{editedProfiles()};
    /// The change of the last cut().
    CDocument::Change last;
};

inline const std::string kGeneralExtension =
    "option NetworkAccess = 1\n"
    "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { CMLoadBalancingPolicyID = 7 }\n";

struct EditCase {
    std::string name;
    std::string body;
    /// Plays the user; answers what the last edit gave.
    std::function<Outcome(CDocumentEditing&)> play;
    std::string change;
    std::string after;
    std::string spec = kDocsis30;
};

inline void PrintTo(const EditCase& c, std::ostream* out) {
    *out << c.name;
}

/// The steps of a case played on its document: what the last one reports changed and the text after it.
class CDocumentEdits : public CDocumentEditing, public testing::WithParamInterface<EditCase> {};

} // namespace tav::test
