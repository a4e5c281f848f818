// CDocumentRules.h - what a document the user edits may hold: where an option may go, how often, under
// which vendor, and which values its definition allows.
#pragma once

#include "dhcp_base/CChildVendors.h"
#include "dhcp_base/CIntegerRange.h"
#include "dhcp_base/COption.h"
#include "dhcp_base/COptionAttributes.h"
#include "dhcp_base/CTagPath.h"
#include "dhcp_base/CVendorID.h"
#include "standard/CGeneralPtr.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tav {

class COptionLookup;

/// The editing commands (insert, paste, the option selector, the value editor, the check before a
/// boot file is written) must agree on one answer to "may this option go here" and "may it hold this
/// value", and it must be the answer the decoder gives when the file is read back: a child of a
/// vendor-specific container is defined under the vendor its identifier sub-option names, and an
/// instance limit counts the options of the container the new one goes into.
///
/// A container is an option of the document, or the document's root store for the top level.
class CDocumentRules {
public:
    /// A value of the document outside what its definition allows.
    struct Offence {
        CTagPath path;
        std::string name;
        std::string value;
        /// What the definition allows, as allowed() words it.
        std::string allowed;
    };

    /// Neither is owned; both must outlive the rules. The root is the document's root store.
    CDocumentRules(COptionLookup& lookup, const COption* root) : m_lookup(lookup), m_root(root) {}

    const COptionLookup& lookup() const { return m_lookup; }
    const COption* root() const { return m_root; }
    /// The container's name in messages: its definition's, or "the top level".
    std::string nameOf(const COption* container) const;

    /// The vendor whose definitions apply to the container's children, resolved from the container's
    /// "context_vendor_id" and the vendor in force around it as a reader of the document from its first
    /// option on resolves it (CVendorIDResolver), Open and the import alike; vendor 0 at the top level. A
    /// setting that cannot be resolved throws the resolver's failure.
    CVendorID childVendor(const COption* container) const;
    /// Which vendor each child of the container is defined under (CChildVendors), the vendor in force
    /// outside it worked out as vendorOf() works it out.
    CChildVendors childVendors(const COption* container) const;
    /// The vendor under which a child of the tag is defined in the container: a sub-option that names
    /// the vendor (43/8 of 43) is defined outside the vendor it selects.
    CVendorID vendorOf(const COption* container, uint32_t tag) const;
    /// The definition of a child of the tag in the container; null where none is defined.
    CGeneralPtr<COptionAttributes> childDefinition(const COption* container, uint32_t tag) const;
    /// The definitions of the container's children in the lookup's order, the ones the user may not
    /// insert left out.
    std::vector<CGeneralPtr<COptionAttributes>> childDefinitions(const COption* container) const;
    /// The definitions one level below the path under the vendor, in the lookup's order, the ones the
    /// user may not insert left out: what a container of that path could hold before it exists.
    std::vector<CGeneralPtr<COptionAttributes>> definitionsBelow(const CTagPath& path,
                                                                 const CVendorID& vendor) const;
    /// How many options of the tag the container holds.
    uint32_t count(const COption* container, uint32_t tag) const;
    /// Whether the container holds as many options of the definition as it allows.
    bool isFull(const COption* container, const COptionAttributes& definition) const;

    /// A definition the user may insert into a container, and whether the container is full of it.
    struct Choice {
        CGeneralPtr<COptionAttributes> definition;
        bool full;
    };
    /// The definitions of childDefinitions(), each with what isFull() says of it. The children are counted
    /// once for all of them: a container of many options under a profile of many definitions would
    /// otherwise be walked once per definition.
    std::vector<Choice> choices(const COption* container) const;
    /// Whether the user may put one more option of the definition into the container: it is the
    /// definition of that child there (tag path and vendor), the user may insert it, and the container
    /// is not full.
    bool mayAdd(const COption* container, const COptionAttributes& definition) const;

    /// Throws, naming both, where mayAdd() says no, with the reason: "Cannot insert MaxCPE into
    /// ClassOfService." / "MaxCPE is not defined there.", "The program writes MaxCPE itself." or "It holds
    /// at most 1 instance of MaxCPE.".
    void checkAdd(const COption* container, const COptionAttributes& definition) const;
    /// Throws where mayPaste() says no: "Cannot paste MaxCPE into VendorSpecific." with the reason (the
    /// option belongs to another place, or a reason of checkAdd()).
    void checkPaste(const COption* container, const CTagPath& path, const std::string& name) const;

    /// Whether the container may take the option Copy put on the clipboard (its tag path and its
    /// definition's name): the path lies right below the container and the same definition may be added
    /// there, or, for raw bytes (named by their tag), the path lies right below the container. A vendor
    /// that cannot be resolved refuses.
    bool mayPaste(const COption* container, const CTagPath& path, const std::string& name) const;
    /// Whether the clipboard's option is raw bytes: its name is its tag, as Open reads a line of a tag
    /// number as raw bytes whatever the tag means.
    static bool isRawPaste(const CTagPath& path, const std::string& name);
    /// Whether the target lies below the option, at any depth; with `route`, the place of each option on
    /// the way down is added to it, a child's place in its container each. Pointers are compared only:
    /// the target may be gone.
    static bool routeTo(const COption& from, const COption* target, std::vector<size_t>* route = nullptr);
    /// Whether the option is the target or holds it, at any depth.
    static bool isOrHolds(const COption& option, const COption* target) {
        return &option == target || (option.holdsOthers() && routeTo(option, target));
    }
    /// The tags of the container's children that name the vendor of their siblings, its vendor
    /// identifiers; none at the top level.
    std::vector<uint32_t> identifierTags(const COption* container) const;

    /// The required definitions the document lacks, in the lookup's order: a required definition whose
    /// parents are required up to the top, or whose first optional parent the document holds (written
    /// or not), and of whose tag path the document holds no option that writes bytes. An option with no value
    /// writes none and counts as missing; a raw option is a leaf that writes its bytes, so nothing is asked
    /// of what it may hold.
    std::vector<CGeneralPtr<COptionAttributes>> missing() const;

    /// The options of the document that write no bytes: a value option given no value, in document order;
    /// a string or byte sequence without a value writes its empty TLV and is not among them.
    std::vector<Offence> silent() const;

    /// Every value of the document outside what its definition allows, in document order: a number out
    /// of range (as typed: "-1" of a field without sign is -1, not the 255 its byte reads as), an
    /// expression whose number is ("[0] (0)", the expression and its results), a byte sequence or a string
    /// of a length the definition does not take (one without a value is of no bytes; a string counts the
    /// zero byte that ends it where the definition writes one), typed or made by an expression (all its
    /// values or results measured together as the one value the file holds, the bytes Generate writes for
    /// each one after another, read as an import reads them: "[1+2] (00-00-00-00-00-00-00-03)" of a 6-byte
    /// address, "[\"abcde\"] (\"abcde\")" of a string, neither "[\"01-02-03\", \"04-05-06\"]" nor
    /// "01-02-03, 04-05-06" of a 6-byte address, while a definition with a length prefix holds each value
    /// apart, measured alone), more than one value where the definition is not "arrayed", typed or made by
    /// an expression (counted as the values the file holds: "[1, 5] (1, 5)" of a one-byte number, allowed
    /// "one value"), a vendor container whose identifier is not its first sub-option, and more options of a
    /// tag in one container than the definition allows, at the first of them ("3 instances", allowed "at
    /// most 1 instance"), at any level.
    std::vector<Offence> offences() const;

    /// A value of the document that no boot file can hold.
    struct Refusal {
        CTagPath path;
        std::string name;
        std::string value;
        /// Why the writer refuses it, in the writer's words.
        std::string reason;
    };
    /// Every value of the document that Generate refuses whatever the user answers, in document order at
    /// any level: an expression whose result does not convert to the type of the definition it stands
    /// for, is a number its field cannot hold ("[300]" of a one-byte field), or an address or endpoint of a
    /// family the definition does not take ("[\"10.0.0.1\"]" of an IPv6 address). Listed before anything
    /// is asked, they spare the user questions whose answers cannot make the file.
    std::vector<Refusal> refusals() const;

    /// Where a new option of the tag goes in the container (the root store for the top level): a vendor
    /// identifier first, because a modem reads the options before it under no vendor, the sub-options of its
    /// own container or the containers it names from outside them; any other option last.
    size_t goesAt(const COption* container, uint32_t tag) const;
    /// Puts a new option into the container where goesAt() says and returns its index.
    size_t add(COption* container, const CGeneralPtr<COption>& option) const;

    /// Whether an option of the tag is one of the container's own vendor identifiers (43/8 of 43), naming
    /// the vendor of its other children: an edit of such an option moves them to another vendor.
    bool isIdentifier(const COption* container, uint32_t tag) const;

    /// Throws where a container the user typed whole holds what an insert of each of its children, one by
    /// one, would refuse, at any depth: a child the program writes itself, more children of a tag than
    /// allowed (raw bytes of the tag counted), a value checkMade() refuses, a vendor identifier typed after
    /// other sub-options. Worded as checkAdd() and checkText() word it.
    void checkContents(const COption& container) const;
    /// Throws where an option made of a text typed for the container holds what its definition does not
    /// take: a container's children as checkContents() says, bytes or a string of a length the definition
    /// does not take whatever form they were typed in ("\"ab\"" makes one byte, AB), and an option that
    /// names the vendor of a container (CVendorIDResolver::checkIdentifier) typed as an expression or as a
    /// list, raw bytes included.
    void checkMade(const COption* container, const COption& option) const;

    /// The offence of the option's own value, its number or length first and then its count of values;
    /// nothing when it is allowed or nothing limits it.
    static std::optional<Offence> offence(const COption& option);
    /// The range of an integer definition: the one CIntegerRange gives.
    static CIntegerRange range(const COptionAttributes& definition);
    /// What the definition allows, for messages: "0 to 1" and the unit for integers, "3 bytes" or
    /// "3 to 8 bytes" for a byte sequence or a string with a length limit, "2 to 16 bytes, the closing
    /// zero byte included" for a string the definition ends with a zero byte; empty when nothing limits
    /// the value.
    static std::string allowed(const COptionAttributes& definition);
    /// Refuses a value text of the definition that an integer definition does not take, as
    /// CIntegerRange::check() words it ("NetworkAccess needs a value.", "Value 30 is out of range for
    /// NetworkAccess." / "NetworkAccess takes 0 to 1."), or a byte sequence or a string of another length,
    /// counted as the file holds it ("Value FF-FF-FF-FF has 4 bytes, which VendorIdentifier does not
    /// take." / "VendorIdentifier takes 3 bytes."; "Value \"abcdefghijklmnop\" has 17 bytes, which
    /// ServiceClassName does not take." / "ServiceClassName takes 2 to 16 bytes, the closing zero byte
    /// included."), no text included ("VendorIdentifier needs a value." / "VendorIdentifier takes 3
    /// bytes."). Several values without a length prefix are the one value the file holds, measured
    /// together as offences() measures them ("01-02-03, 04-05-06" is one 6-byte MAC address). Expressions,
    /// and texts it cannot read (a quote not closed), are left to the option's own reader.
    static void checkText(const COptionAttributes& definition, const std::string& text);

private:
    bool _isRoot(const COption* container) const { return container == nullptr || container == m_root; }
    CTagPath _path(const COption* container) const;
    /// Why the user may not put one more option of the definition into the container; empty where
    /// they may.
    std::string _whyNotAdd(const COption* container, const COptionAttributes& definition) const;
    /// Why the container cannot take any option: it is one of the document's values, not a container.
    std::string _holdsNone(const COption* container) const;
    /// Why the container may not take the clipboard's option; empty where it may.
    std::string _whyNotPaste(const COption* container, const CTagPath& path, const std::string& name) const;
    /// The definitions one level below the path whose vendor the filter accepts.
    template <typename Accept>
    std::vector<CGeneralPtr<COptionAttributes>> _below(const CTagPath& path, Accept accept) const;
    void _offences(const COption& container, std::vector<Offence>& found) const;
    void _silent(const COption& container, std::vector<Offence>& found) const;
    /// Whether the container holds an option of the path from the level on, one that writes bytes when
    /// `written`; a raw option on the way answers for everything below it.
    bool _holds(const COption& container, const CTagPath& path, size_t level, bool written) const;
    /// The vendor in force outside the container, as vendorOf() tells it of the container itself.
    CVendorID _outside(const COption* container) const;
    /// The vendor the container's vendor setting names for its children (CVendorIDResolver), under the
    /// vendor in force outside it; vendor 0 at the top level.
    CVendorID _named(const COption* container, const CVendorID& outside) const;
    COptionLookup& m_lookup;
    const COption* m_root;
};

} // namespace tav
