// CDocumentRules.cpp - what a document the user edits may hold: where an option may go, how often, under
// which vendor, and which values its definition allows.
#include "dhcp_base/CDocumentRules.h"

#include "dhcp_base/CChildVendors.h"
#include "dhcp_base/CDHCPContext.h"
#include "dhcp_base/CDHCPMediator.h"
#include "dhcp_base/CExpressionIO.h"
#include "dhcp_base/COption.h"
#include "dhcp_base/COptionBytes.h"
#include "dhcp_base/COptionFactory.h"
#include "dhcp_base/COptionInputContext.h"
#include "dhcp_base/COptionKinds.h"
#include "dhcp_base/COptionLookup.h"
#include "dhcp_base/COptionType.h"
#include "dhcp_base/CRawOption.h"
#include "dhcp_base/CStringIO.h"
#include "dhcp_base/CVendorIDResolver.h"
#include "standard/CHexStore.h"
#include "standard/CMessage.h"
#include "standard/CThrowSite.h"
#include "standard/tav_text.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <unordered_map>
#include <utility>

namespace tav {

namespace {

using Children = std::vector<CGeneralPtr<COption>>;

/// A value option that holds a list of values in one TLV: the bits of a boolean, the parts of a control
/// or fixed-offset option and an expression's results are no such list.
bool holdsValueList(const COptionAttributes& definition) {
    return definition.type().traits().valueList;
}

/// Whether the option puts value bytes into the file: a value option needs a value (a control option
/// is its header alone), a container a child that writes bytes; a raw option writes what it holds.
bool writesBytes(const COption& option) {
    if (option.isRaw())
        return true;
    const COptionAttributes& definition = option.definition();
    if (definition.type().isContainer()) {
        const Children& children = option.storage<Children>();
        return std::any_of(children.begin(), children.end(),
                           [](const CGeneralPtr<COption>& c) { return writesBytes(*c.get()); });
    }
    return definition.type().type() == OPTION_CONTROL || option.size() > 0;
}

/// Whether the option's whole TLV is no bytes at all; room holds the header of an empty value.
bool writesNothing(const COption& option, uint8_t* room, uint32_t size) {
    try {
        return const_cast<COption&>(option).fullOutput(room, size, nullptr) == room;
    } catch (CException&) {
        return true;
    }
}

/// Whether the definition gives the length of its values: a byte sequence or a string with a least or a
/// greatest number of bytes.
bool hasLengthLimit(const COptionAttributes& definition) {
    const int32_t type = definition.type().type();
    const CElementAttributes& element = definition.elementAttributes();
    return (type == OPTION_BYTE_SEQUENCE || type == OPTION_STRING) &&
           (element.minValue() > 0 || element.maxValue() != CElementAttributes::kNoMaximum);
}

/// The byte lengths a definition with a length limit takes.
std::pair<uint64_t, uint64_t> lengthLimits(const COptionAttributes& definition) {
    const CElementAttributes& element = definition.elementAttributes();
    const uint64_t lowest = element.minValue() > 0 ? static_cast<uint64_t>(element.minValue()) : 0;
    const uint64_t highest = element.maxValue() == CElementAttributes::kNoMaximum
                                 ? std::numeric_limits<uint64_t>::max()
                                 : static_cast<uint64_t>(std::max<int32_t>(element.maxValue(), 0));
    return {lowest, highest};
}

/// The bytes a string of the definition takes in the file: its characters and the zero byte the string
/// codec ends it with where the definition says so. A modem reads the length of the whole, so the limit
/// counts that byte too.
uint64_t stringBytes(const COptionAttributes& definition, const std::string& characters) {
    return characters.size() + (definition.elementAttributes().nullTerminated() ? 1 : 0);
}

/// The bytes each value of an option of a definition with a length limit takes in the file.
std::vector<uint64_t> valueLengths(const COption& option) {
    std::vector<uint64_t> lengths;
    const COptionAttributes& definition = option.attributes();
    if (definition.type().type() == OPTION_STRING) {
        for (const std::string& characters : option.storage<std::vector<std::string>>())
            lengths.push_back(stringBytes(definition, characters));
        return lengths;
    }
    for (const CHexStore& bytes : option.storage<std::vector<CHexStore>>())
        lengths.push_back(bytes.size());
    return lengths;
}

/// The pieces of a value text between its commas.
std::vector<std::string> pieces(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        out.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            return out;
        start = comma + 1;
    }
}

/// The number of bytes a hex text spells ("FF-FF-FF", "FFFFFF" or "FF:FF:FF", a single digit between
/// colons a byte of its own: "0:1:2:3:4:5"), as the byte sequence reads it; nothing for other texts.
std::optional<uint64_t> hexLength(const std::string& text) {
    std::vector<uint64_t> groups;
    uint64_t digits = 0;
    for (const char c : text) {
        if (std::isxdigit(static_cast<unsigned char>(c))) {
            ++digits;
            continue;
        }
        if (c != '-' && c != ':' && c != ' ' && c != '\t')
            return std::nullopt;
        if (digits > 0)
            groups.push_back(digits);
        digits = 0;
    }
    if (digits > 0)
        groups.push_back(digits);
    if (groups.empty())
        return std::nullopt;
    uint64_t bytes = 0;
    for (const uint64_t group : groups) {
        if (group == 1 && text.find(':') != std::string::npos) {
            ++bytes;
            continue;
        }
        if (group % 2 != 0)
            return std::nullopt;
        bytes += group / 2;
    }
    return bytes;
}

/// A value of a typed text, as a message shows it, and the bytes the file holds of it.
struct TypedValue {
    std::string shown;
    uint64_t bytes;
};

/// The values of a text of a definition with a length limit, as its reader reads them: a byte sequence's
/// hex pieces (a piece that is no hex text is left out), a string's pieces, quoted and unescaped as the
/// string codec reads them. A string text the codec refuses gives none: its reader says why.
std::vector<TypedValue> typedValues(const COptionAttributes& definition, const std::string& text) {
    std::vector<TypedValue> found;
    if (definition.type().type() == OPTION_STRING) {
        std::vector<std::string> strings;
        try {
            if (!CStringIO::splitText(text, strings, false))
                return found;
        } catch (CException&) {
            return found;
        }
        for (const std::string& characters : strings)
            found.push_back(TypedValue{"\"" + escape_control_chars(characters) + "\"",
                                       stringBytes(definition, characters)});
        return found;
    }
    for (const std::string& piece : pieces(text)) {
        const std::optional<uint64_t> length = hexLength(piece);
        if (!length)
            continue;
        std::string shown = piece;
        shown.erase(0, shown.find_first_not_of(" \t"));
        shown.erase(shown.find_last_not_of(" \t") + 1);
        found.push_back(TypedValue{shown, *length});
    }
    return found;
}

/// The values the file holds of a typed text's values: without a length prefix the values of a string or
/// a byte sequence follow each other as one value, which an import reads as one ("01-02-03, 04-05-06" of a
/// MAC address is one address of 6 bytes, each string with its closing zero byte); with one, each is apart.
std::vector<TypedValue> heldValues(const COptionAttributes& definition, std::vector<TypedValue> values) {
    if (values.size() < 2 || definition.elementAttributes().lenPrefixWidth() != 0)
        return values;
    TypedValue one{std::string(), 0};
    for (const TypedValue& value : values) {
        one.shown += (one.shown.empty() ? "" : ", ") + value.shown;
        one.bytes += value.bytes;
    }
    return {one};
}

/// The value the file holds of the option: an option of the definition, where the option stands, that read
/// the value bytes the writer writes for it as an import reads them. Several values may be one there
/// ("01-02-03" and "04-05-06" of a MAC address are one address of 6 bytes, "abc" and "de" of a string
/// "abc", a zero byte and "de"), so that a check of it measures what the file's reader is given, whether
/// the values were typed or made by an expression.
template <typename Write>
CGeneralPtr<COption> writtenAndReadBack(const COption& option, const COptionAttributes& defined,
                                        uint64_t length, Write write) {
    const std::vector<uint8_t> bytes = COptionBytes::written(length, write);
    const COptionAttributes& own = option.definition();
    CGeneralPtr<COption> read = option.context()->mediator()->optionFactory()->create(
        own.tag(), own.vendorId(), defined.type().type(), option.parent());
    COptionInputContext input(nullptr, read.get());
    read->valueInput(bytes.data(), static_cast<uint32_t>(bytes.size()), &input);
    return read;
}

/// The value the file holds of a typed option, where it may be another than the option holds: several
/// values of a list, read back as the import reads them. One value, or none, reads back as it stands; so
/// does a value its writer refuses, which Generate refuses too.
CGeneralPtr<COption> heldListValue(const COption& option) {
    if (!holdsValueList(option.definition()) || option.size() < 2)
        return CGeneralPtr<COption>();
    COption& writer = const_cast<COption&>(option);
    try {
        return writtenAndReadBack(
            option, option.definition(), option.length(),
            [&writer](uint8_t* at, uint32_t room) { return writer.valueOutput(at, room, nullptr); });
    } catch (CException&) {
        return CGeneralPtr<COption>();
    }
}

/// Whether a container holding that many options of the definition holds as many as it allows.
bool reaches(uint32_t held, const COptionAttributes& definition) {
    const int32_t maximum = definition.maxInstances();
    return maximum > 0 && held >= static_cast<uint32_t>(maximum);
}

/// A stored value of a signed definition narrower than 32 bits prints as its unsigned bit pattern (-1 of
/// an 8-bit field as 255); the range compares the number it stands for.
CIntegerRange::Number signedValue(const COptionAttributes& definition, CIntegerRange::Number n) {
    const uint32_t bits = 8 * CIntegerRange::widthOf(definition.type().type());
    if (!definition.elementAttributes().isSigned() || n.negative || bits >= 32)
        return n;
    if (n.magnitude < (uint64_t{1} << (bits - 1)) || n.magnitude >= (uint64_t{1} << bits))
        return n;
    return CIntegerRange::Number{true, (uint64_t{1} << bits) - n.magnitude};
}

/// Whether any of the numbers lies outside the range of the integer definition; `shown` gets them, joined
/// by ", ".
bool numbersOutside(const COptionAttributes& defined, const std::vector<CVariant>& results,
                    std::string& shown) {
    const CIntegerRange range = CIntegerRange::of(defined);
    bool outside = false;
    for (const CVariant& result : results) {
        const CIntegerRange::Number n = CIntegerRange::Number::of(result.integer());
        outside = outside || !range.holds(signedValue(defined, n));
        shown += (shown.empty() ? "" : ", ") + n.string();
    }
    return outside;
}

/// What a definition that is not "arrayed" allows of the values of one option.
const char* const kOneValue = "one value";

/// Whether the option holds more values than its definition takes: one that is not "arrayed" takes one,
/// and a second one makes a TLV a reader refuses or reads in part. Asked of the value the file holds, typed
/// or written by an expression, read back as an import reads it, so that both count alike.
bool beyondOneValue(const COption& option) {
    const COptionAttributes& definition = option.definition();
    return holdsValueList(definition) && !definition.elementAttributes().isArrayed() && option.size() > 1;
}

/// Whether the option of a definition with a length limit holds a value of a length the definition does
/// not take. No value is a value of no bytes: the option writes its empty TLV, which an import reads as one
/// empty value.
bool lengthOutside(const COption& option) {
    const auto [lowest, highest] = lengthLimits(option.attributes());
    const std::vector<uint64_t> lengths = valueLengths(option);
    bool outside = lengths.empty() && lowest > 0;
    for (const uint64_t length : lengths)
        outside = outside || length < lowest || length > highest;
    return outside;
}

/// The offence of an expression option whose results lie outside what the definition it stands for
/// allows, its value the expressions and their results: "[0] (0)", "[\"abc\", \"de\"] (\"abc\", \"de\")".
/// A number is measured against the definition's range, each result alone, as each is a number of its own
/// field. A string or bytes is measured as the value the file holds: the bytes of every result, one after
/// another as the writer writes them, read as an import reads them, so that the check lists what the
/// import of the file lists. That value is counted too, whatever the type: where its results are more
/// values than the definition takes ("[1, 5]" of a field that takes one number), as a typed option's.
/// A result that does not evaluate or does not fit its field is left to Generate, which refuses it.
std::optional<CDocumentRules::Offence> expressionOffence(const COption& option) {
    auto* expression = dynamic_cast<CExpressionOption*>(const_cast<COption*>(&option));
    if (expression == nullptr)
        return std::nullopt;
    CGeneralPtr<COptionAttributes> defined;
    std::vector<CVariant> results;
    std::vector<CGeneralPtr<COption>> writers;
    CGeneralPtr<COption> value;
    try {
        results = expression->codec().results(*expression, &option, defined);
        if (results.empty())
            return std::nullopt;
        if (holdsValueList(*defined.get())) {
            writers = expression->codec().writers(results, expression, defined);
            uint64_t length = 0;
            for (const CGeneralPtr<COption>& writer : writers)
                length += writer->length();
            value =
                writtenAndReadBack(option, *defined.get(), length, [&writers](uint8_t* at, uint32_t room) {
                    return CExpressionIO::writeValue(writers, at, room, nullptr);
                });
        }
    } catch (CException&) {
        return std::nullopt;
    }
    std::string shown;
    bool outside = false;
    if (defined->type().isInteger()) {
        outside = numbersOutside(*defined.get(), results, shown);
    } else {
        for (const CGeneralPtr<COption>& writer : writers)
            shown += (shown.empty() ? "" : ", ") + writer->string();
        outside = hasLengthLimit(*defined.get()) && lengthOutside(*value.get());
    }
    std::string allowed = CDocumentRules::allowed(*defined.get());
    if (!outside && value.isValid() && beyondOneValue(*value.get())) {
        outside = true;
        allowed = kOneValue;
    }
    if (!outside)
        return std::nullopt;
    return CDocumentRules::Offence{COption::tagPath(&option), defined->name(),
                                   option.string() + " (" + shown + ")", allowed};
}

/// The options below the container whose expressions the writer refuses, with its reason: the results
/// are worked out as the writer works them out, so the two cannot disagree.
void refusalsBelow(const COption& container, std::vector<CDocumentRules::Refusal>& found) {
    for (const CGeneralPtr<COption>& child : container.storage<Children>()) {
        if (child.get()->holdsOthers()) {
            refusalsBelow(*child.get(), found);
            continue;
        }
        auto* expression = dynamic_cast<CExpressionOption*>(child.get());
        if (expression == nullptr)
            continue;
        try {
            CGeneralPtr<COptionAttributes> defined;
            expression->codec().results(*expression, child.get(), defined);
        } catch (CException& e) {
            const std::string reason = e.reason().text();
            found.push_back(CDocumentRules::Refusal{COption::tagPath(child.get()), child->definition().name(),
                                                    child->string(), reason.empty() ? e.text() : reason});
        }
    }
}

/// How many options of each tag the children are: each is a TLV of the file, whatever reads it.
std::unordered_map<uint32_t, uint32_t> tagCounts(const std::vector<CGeneralPtr<COption>>& children) {
    std::unordered_map<uint32_t, uint32_t> counts;
    for (const CGeneralPtr<COption>& child : children)
        ++counts[child.get()->tag()];
    return counts;
}

std::string instances(uint32_t count) {
    return std::to_string(count) + (count == 1 ? " instance" : " instances");
}

[[noreturn]] void refuseInsert(const std::string& name, const std::string& into, const std::string& reason) {
    raise(TAV_STATIC_SITE("CDocumentRules::checkAdd"), CMessage("Cannot insert %1 into %2.") << name << into,
          CMessage("%1") << reason);
}

/// Why a container that holds `held` options of the definition may not take one more; empty where it may.
std::string whyNotOneMore(const COptionAttributes& definition, uint32_t held) {
    if (definition.userDefinable().state() == CUserDefinable::DISALLOWED)
        return (CMessage("The program writes %1 itself.") << definition.name()).text();
    if (reaches(held, definition))
        return (CMessage("It holds at most %1 of %2.")
                << instances(static_cast<uint32_t>(definition.maxInstances())) << definition.name())
            .text();
    return std::string();
}

} // namespace

// ---- Where options go ----

CTagPath CDocumentRules::_path(const COption* container) const {
    return _isRoot(container) ? CTagPath() : COption::tagPath(container);
}

CVendorID CDocumentRules::childVendor(const COption* container) const {
    if (_isRoot(container))
        return CVendorID(0);
    return _named(container, _outside(container));
}

CChildVendors CDocumentRules::childVendors(const COption* container) const {
    if (_isRoot(container))
        return CChildVendors(nullptr, CVendorID(0));
    return CChildVendors(&container->definition(), _outside(container));
}

CVendorID CDocumentRules::vendorOf(const COption* container, uint32_t tag) const {
    const CChildVendors vendors = childVendors(container);
    return vendors.of(tag, [&] { return _named(container, vendors.outside()); });
}

CVendorID CDocumentRules::_outside(const COption* container) const {
    return vendorOf(container->parent(), container->attributes().tag());
}

CVendorID CDocumentRules::_named(const COption* container, const CVendorID& outside) const {
    if (_isRoot(container))
        return CVendorID(0);
    // The resolver only reads the tree; its interface predates const options.
    return CVendorIDResolver(const_cast<COption*>(container), const_cast<COption*>(m_root)).find(outside);
}

CGeneralPtr<COptionAttributes> CDocumentRules::childDefinition(const COption* container, uint32_t tag) const {
    CTagPath path = _path(container);
    path.push_back(tag);
    const CGeneralPtr<COptionAttributes>* found = m_lookup.find(path, vendorOf(container, tag));
    return found != nullptr ? *found : CGeneralPtr<COptionAttributes>();
}

template <typename Accept>
std::vector<CGeneralPtr<COptionAttributes>> CDocumentRules::_below(const CTagPath& path,
                                                                   Accept accept) const {
    std::vector<CGeneralPtr<COptionAttributes>> found;
    for (const auto& [key, definition] : m_lookup) {
        const CTagPath& own = key.tagPath();
        if (own.size() != path.size() + 1 || !own.isChildOf(path) ||
            definition->userDefinable().state() == CUserDefinable::DISALLOWED || !accept(key))
            continue;
        found.push_back(definition);
    }
    return found;
}

std::vector<CGeneralPtr<COptionAttributes>> CDocumentRules::childDefinitions(const COption* container) const {
    return _below(_path(container), [this, container](const COptionLookupHelper& key) {
        return key.vendorId() == vendorOf(container, key.tagPath().back());
    });
}

std::vector<CGeneralPtr<COptionAttributes>> CDocumentRules::definitionsBelow(const CTagPath& path,
                                                                             const CVendorID& vendor) const {
    return _below(path, [&vendor](const COptionLookupHelper& key) { return key.vendorId() == vendor; });
}

uint32_t CDocumentRules::count(const COption* container, uint32_t tag) const {
    const COption* owner = container != nullptr ? container : m_root;
    if (owner == nullptr)
        return 0;
    const auto& children = owner->storage<std::vector<CGeneralPtr<COption>>>();
    return static_cast<uint32_t>(
        std::count_if(children.begin(), children.end(),
                      [tag](const CGeneralPtr<COption>& c) { return c.get()->tag() == tag; }));
}

bool CDocumentRules::isFull(const COption* container, const COptionAttributes& definition) const {
    // An unlimited definition needs no count.
    return definition.maxInstances() > 0 && reaches(count(container, definition.tag()), definition);
}

std::vector<CDocumentRules::Choice> CDocumentRules::choices(const COption* container) const {
    std::vector<Choice> found;
    const std::vector<CGeneralPtr<COptionAttributes>> definitions = childDefinitions(container);
    const bool limited = std::any_of(definitions.begin(), definitions.end(),
                                     [](const auto& definition) { return definition->maxInstances() > 0; });
    const COption* owner = container != nullptr ? container : m_root;
    const std::unordered_map<uint32_t, uint32_t> counts = limited && owner != nullptr
                                                              ? tagCounts(owner->storage<Children>())
                                                              : std::unordered_map<uint32_t, uint32_t>();
    found.reserve(definitions.size());
    for (const CGeneralPtr<COptionAttributes>& definition : definitions) {
        const auto held = counts.find(definition.get()->tag());
        found.push_back(Choice{definition, reaches(held != counts.end() ? held->second : 0, *definition)});
    }
    return found;
}

std::string CDocumentRules::nameOf(const COption* container) const {
    return _isRoot(container) ? std::string("the top level") : container->definition().name();
}

std::string CDocumentRules::_whyNotAdd(const COption* container, const COptionAttributes& definition) const {
    const CTagPath path = _path(container);
    const CTagPath& own = definition.tagPath();
    if (own.size() != path.size() + 1 || !own.isChildOf(path))
        return (CMessage("%1 is not defined there.") << definition.name()).text();
    if (const std::string none = _holdsNone(container); !none.empty())
        return none;
    if (definition.vendorId() != vendorOf(container, definition.tag()))
        return (CMessage("%1 is not defined there.") << definition.name()).text();
    // An unlimited definition needs no count.
    return whyNotOneMore(definition, definition.maxInstances() > 0 ? count(container, definition.tag()) : 0);
}

bool CDocumentRules::mayAdd(const COption* container, const COptionAttributes& definition) const {
    return _whyNotAdd(container, definition).empty();
}

void CDocumentRules::checkAdd(const COption* container, const COptionAttributes& definition) const {
    const std::string reason = _whyNotAdd(container, definition);
    if (!reason.empty())
        refuseInsert(definition.name(), nameOf(container), reason);
}

std::string CDocumentRules::_holdsNone(const COption* container) const {
    if (_isRoot(container) || container->holdsOthers())
        return std::string();
    return (CMessage("%1 holds no sub-options.") << container->definition().name()).text();
}

std::string CDocumentRules::_whyNotPaste(const COption* container, const CTagPath& path,
                                         const std::string& name) const {
    const CTagPath containerPath = _path(container);
    if (path.size() != containerPath.size() + 1 ||
        CTagPath(path.data(), containerPath.size()) != containerPath)
        return path.size() == 1 ? (CMessage("%1 goes at the top level only.") << name).text()
                                : (CMessage("%1 goes only into the option at %2.")
                                   << name << CTagPath(path.data(), path.size() - 1).string())
                                      .text();
    if (const std::string none = _holdsNone(container); !none.empty())
        return none;
    // Raw bytes (kept from an import or by a vendor that left, named by their tag) go wherever their tag
    // path lies, as often as the user likes, as Open takes a line of a tag number whatever the tag means.
    const CGeneralPtr<COptionAttributes> definition = childDefinition(container, path.back());
    // A TLV of the tag counts against the limit of its definition, whatever reads it.
    if (isRawPaste(path, name))
        return definition.isValid() ? whyNotOneMore(*definition.get(), count(container, path.back()))
                                    : std::string();
    if (!definition.isValid())
        return (CMessage("%1 is not defined there.") << name).text();
    if (definition->name() != name)
        return (CMessage("Tag %1 is %2 there, not %3.") << path.string() << definition->name() << name)
            .text();
    return _whyNotAdd(container, *definition.get());
}

bool CDocumentRules::isRawPaste(const CTagPath& path, const std::string& name) {
    uint32_t tag = 0;
    try {
        return !path.empty() && CRawOption::isRawName(name, tag) && tag == path.back();
    } catch (CException&) {
        return false;
    }
}

bool CDocumentRules::mayPaste(const COption* container, const CTagPath& path, const std::string& name) const {
    try {
        return _whyNotPaste(container, path, name).empty();
    } catch (CException&) {
        return false;
    }
}

void CDocumentRules::checkPaste(const COption* container, const CTagPath& path,
                                const std::string& name) const {
    const std::string reason = _whyNotPaste(container, path, name);
    if (!reason.empty())
        raise(TAV_SITE("CDocumentRules::checkPaste"),
              CMessage("Cannot paste %1 into %2.") << name << nameOf(container), CMessage("%1") << reason);
}

// ---- What the document lacks ----

bool CDocumentRules::_holds(const COption& container, const CTagPath& path, size_t level,
                            bool written) const {
    for (const CGeneralPtr<COption>& child : container.storage<Children>()) {
        if (child.get()->tag() != path[level])
            continue;
        if (level + 1 == path.size()) {
            if (!written || writesBytes(*child.get()))
                return true;
            continue;
        }
        // What a raw option holds cannot be told: it stands for its whole value.
        if (child.get()->isRaw() ||
            (child.get()->holdsOthers() && _holds(*child.get(), path, level + 1, written)))
            return true;
    }
    return false;
}

std::vector<CGeneralPtr<COptionAttributes>> CDocumentRules::missing() const {
    std::vector<CGeneralPtr<COptionAttributes>> found;
    if (m_root == nullptr)
        return found;
    for (const auto& [key, definition] : m_lookup) {
        if (definition->userDefinable().state() != CUserDefinable::REQUIRED)
            continue;
        const CTagPath& path = definition->tagPath();
        if (path.empty())
            continue;
        // Up the parents while they are required; the first optional one must be in the document.
        bool asked = true;
        for (size_t depth = path.size() - 1; depth > 0; --depth) {
            const CTagPath parentPath(path.data(), depth);
            const CGeneralPtr<COptionAttributes>* parent = m_lookup.find(parentPath, CVendorID(0));
            if (parent != nullptr && (*parent)->userDefinable().state() == CUserDefinable::REQUIRED)
                continue;
            asked = _holds(*m_root, parentPath, 0, false);
            break;
        }
        if (asked && !_holds(*m_root, path, 0, true))
            found.push_back(definition);
    }
    return found;
}

std::vector<CDocumentRules::Offence> CDocumentRules::silent() const {
    std::vector<Offence> found;
    if (m_root != nullptr)
        _silent(*m_root, found);
    return found;
}

void CDocumentRules::_silent(const COption& container, std::vector<Offence>& found) const {
    for (const CGeneralPtr<COption>& child : container.storage<Children>()) {
        if (child.get()->holdsOthers()) {
            _silent(*child.get(), found);
            continue;
        }
        // A string or byte sequence without a value still writes its empty TLV: that one is in the file.
        uint8_t header[16];
        if (!writesBytes(*child.get()) && writesNothing(*child.get(), header, sizeof header))
            found.push_back(Offence{COption::tagPath(child.get()), child->definition().name(), std::string(),
                                    std::string()});
    }
}

// ---- Where a new option goes, and what it may hold ----

std::vector<uint32_t> CDocumentRules::identifierTags(const COption* container) const {
    return _isRoot(container) ? std::vector<uint32_t>() : container->definition().vendorIdentifierTags();
}

size_t CDocumentRules::goesAt(const COption* container, uint32_t tag) const {
    const COption* owner = _isRoot(container) ? m_root : container;
    CTagPath path = _path(container);
    path.push_back(tag);
    const bool first = isIdentifier(container, tag) ||
                       (m_lookup.mayBeVendorIdentifier(tag) && m_lookup.isOutsideIdentifier(path));
    return first ? 0 : owner->storage<Children>().size();
}

size_t CDocumentRules::add(COption* container, const CGeneralPtr<COption>& option) const {
    Children& children = container->storage<Children>();
    const size_t at = goesAt(container, option.get()->tag());
    children.insert(children.begin() + static_cast<std::ptrdiff_t>(at), option);
    return at;
}

bool CDocumentRules::isIdentifier(const COption* container, uint32_t tag) const {
    const std::vector<uint32_t> tags = identifierTags(container);
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

bool CDocumentRules::routeTo(const COption& from, const COption* target, std::vector<size_t>* route) {
    const Children& children = from.storage<Children>();
    for (size_t i = 0; i < children.size(); ++i) {
        if (route != nullptr)
            route->push_back(i);
        const COption& child = *children[i].get();
        if (&child == target || (child.holdsOthers() && routeTo(child, target, route)))
            return true;
        if (route != nullptr)
            route->pop_back();
    }
    return false;
}

void CDocumentRules::checkMade(const COption* container, const COption& option) const {
    // Raw bytes name a vendor as typed bytes do, wherever the identifier stands.
    CVendorIDResolver::checkIdentifier(option);
    if (option.isRaw())
        return;
    if (option.holdsOthers()) {
        checkContents(option);
        return;
    }
    if (std::as_const(option).definition().type().type() == OPTION_EXPRESSION)
        return;
    // Bytes typed in another form than hex (a quoted text) are measured by what they made.
    const CGeneralPtr<COptionAttributes> definition = childDefinition(container, option.tag());
    if (definition.isValid() && !definition->type().isInteger())
        checkText(*definition.get(), option.string());
}

void CDocumentRules::checkContents(const COption& container) const {
    if (!container.holdsOthers())
        return;
    const std::vector<uint32_t> identifiers = identifierTags(&container);
    bool others = false;
    std::unordered_map<uint32_t, uint32_t> counts;
    for (const CGeneralPtr<COption>& child : container.storage<Children>()) {
        const uint32_t tag = child.get()->tag();
        const CGeneralPtr<COptionAttributes> definition = childDefinition(&container, tag);
        // Raw bytes count against the limit of their tag's definition, as a Paste of them does.
        const std::string name =
            child.get()->isRaw() || !definition.isValid() ? child->definition().name() : definition->name();
        const bool identifier = std::find(identifiers.begin(), identifiers.end(), tag) != identifiers.end();
        // An insert puts a vendor identifier first: a modem reads the sub-options before it under no
        // vendor. Typed after others, it is refused rather than taken in another order than typed.
        if (identifier && others)
            refuseInsert(name, container.definition().name(),
                         (CMessage("%1 goes first, before the sub-options of its vendor.") << name).text());
        others = others || !identifier;
        if (!definition.isValid())
            continue;
        const std::string reason = whyNotOneMore(*definition.get(), counts[tag]++);
        if (!reason.empty())
            refuseInsert(name, container.definition().name(), reason);
        if (child.get()->isRaw())
            continue;
        if (definition->type().isContainer())
            checkContents(*child.get());
        else if (std::as_const(*child.get()).definition().type().type() != OPTION_EXPRESSION)
            checkText(*definition.get(), child->string());
    }
}

// ---- Values ----

CIntegerRange CDocumentRules::range(const COptionAttributes& definition) {
    return CIntegerRange::of(definition);
}

std::string CDocumentRules::allowed(const COptionAttributes& definition) {
    if (definition.type().isInteger())
        return range(definition).string(definition.elementAttributes().unit());
    if (!hasLengthLimit(definition))
        return std::string();
    const auto [lowest, highest] = lengthLimits(definition);
    // The zero byte that ends a string counts, so that its limit reads as the file holds it.
    const std::string ended =
        definition.type().type() == OPTION_STRING && definition.elementAttributes().nullTerminated()
            ? ", the closing zero byte included"
            : "";
    if (lowest == highest)
        return std::to_string(lowest) + (lowest == 1 ? " byte" : " bytes") + ended;
    if (highest == std::numeric_limits<uint64_t>::max())
        return "at least " + std::to_string(lowest) + (lowest == 1 ? " byte" : " bytes") + ended;
    return std::to_string(lowest) + " to " + std::to_string(highest) + " bytes" + ended;
}

void CDocumentRules::checkText(const COptionAttributes& definition, const std::string& text) {
    // An expression is worked out when the file is made; its value is not known here. A string may hold
    // brackets of its own: there only a text in brackets is one, as Open reads it.
    const bool string = definition.type().type() == OPTION_STRING;
    if (string ? is_bracketed(text) : text.find('[') != std::string::npos)
        return;
    if (definition.type().isInteger())
        return range(definition).check(definition.name(), definition.elementAttributes().unit(), text);
    if (!hasLengthLimit(definition))
        return;
    const auto [lowest, highest] = lengthLimits(definition);
    // No text is a value of no bytes: the empty TLV a definition that needs some refuses.
    if (text.find_first_not_of(" \t") == std::string::npos) {
        if (lowest > 0)
            raise(TAV_STATIC_SITE("CDocumentRules::checkText"),
                  CMessage("%1 needs a value.") << definition.name(),
                  CMessage("%1 takes %2.") << definition.name() << allowed(definition));
        return;
    }
    for (const TypedValue& value : heldValues(definition, typedValues(definition, text))) {
        if (value.bytes >= lowest && value.bytes <= highest)
            continue;
        raise(TAV_STATIC_SITE("CDocumentRules::checkText"),
              value.bytes == 1 ? CMessage("Value %1 has 1 byte, which %2 does not take.")
                                     << value.shown << definition.name()
                               : CMessage("Value %1 has %2 bytes, which %3 does not take.")
                                     << value.shown << std::to_string(value.bytes) << definition.name(),
              CMessage("%1 takes %2.") << definition.name() << allowed(definition));
    }
}

std::optional<CDocumentRules::Offence> CDocumentRules::offence(const COption& option) {
    const COptionAttributes& definition = option.attributes();
    if (definition.type().type() == OPTION_EXPRESSION)
        return expressionOffence(option);
    // Measured as the file holds it, as an expression's results are: "01-02-03, 04-05-06" of a MAC address
    // is one address of 6 bytes there. A number is measured as typed, each one alone.
    const CGeneralPtr<COption> held = heldListValue(option);
    const COption& value = held.isValid() ? *held.get() : option;
    bool outside = false;
    if (definition.type().isInteger() && option.size() > 0) {
        const CIntegerRange r = range(definition);
        for (const std::string& piece : pieces(option.string())) {
            CIntegerRange::Number n;
            outside = outside || (CIntegerRange::read(piece, n) == CIntegerRange::Reading::Number &&
                                  !r.holds(signedValue(definition, n)));
        }
    } else if (hasLengthLimit(definition)) {
        // No value is a value of no bytes, as checkText() takes no text, and Save writes both as the same
        // empty text.
        outside = lengthOutside(value);
    }
    if (outside)
        return Offence{COption::tagPath(&option), definition.name(), option.string(), allowed(definition)};
    if (beyondOneValue(value))
        return Offence{COption::tagPath(&option), definition.name(), option.string(), kOneValue};
    return std::nullopt;
}

std::vector<CDocumentRules::Offence> CDocumentRules::offences() const {
    std::vector<Offence> found;
    if (m_root != nullptr)
        _offences(*m_root, found);
    return found;
}

std::vector<CDocumentRules::Refusal> CDocumentRules::refusals() const {
    std::vector<Refusal> found;
    if (m_root != nullptr)
        refusalsBelow(*m_root, found);
    return found;
}

void CDocumentRules::_offences(const COption& container, std::vector<Offence>& found) const {
    // A modem reads the sub-options before the vendor identifier under no vendor.
    const std::vector<uint32_t> identifiers = identifierTags(&container);
    const Children& children = container.storage<Children>();
    if (!identifiers.empty()) {
        const auto first = std::find_if(children.begin(), children.end(), [&identifiers](const auto& c) {
            return std::find(identifiers.begin(), identifiers.end(), c.get()->tag()) != identifiers.end();
        });
        if (first != children.end() && first != children.begin()) {
            const COptionAttributes& identifier = (*first)->definition();
            found.push_back(Offence{COption::tagPath(&container), container.definition().name(),
                                    container.string(), identifier.name() + " as the first sub-option"});
        }
    }
    // Every option of a tag is a TLV of the file, whatever reads it; a reader takes as many as the
    // definition allows and may read any one of them. What the user may not insert (pads, integrity
    // checks, markers) the generator writes once itself, whatever the document holds.
    std::unordered_map<uint32_t, uint32_t> counts = tagCounts(children);
    for (const CGeneralPtr<COption>& child : children) {
        const COptionAttributes& definition = child->definition();
        const int32_t limit =
            definition.userDefinable().state() == CUserDefinable::DISALLOWED ? 0 : definition.maxInstances();
        uint32_t& count = counts[definition.tag()];
        if (limit > 0 && count > static_cast<uint32_t>(limit)) {
            found.push_back(Offence{COption::tagPath(child.get()), definition.name(), instances(count),
                                    "at most " + instances(static_cast<uint32_t>(limit))});
            // Listed once, at the first of them.
            count = 0;
        }
        if (definition.type().isContainer()) {
            _offences(*child.get(), found);
            continue;
        }
        if (std::optional<Offence> o = offence(*child.get()))
            found.push_back(std::move(*o));
    }
}

} // namespace tav
