// COptionStore.cpp - the root of a document's option tree, with the document's text and JSON forms.
#include "dhcp_base/COptionStore.h"

#include "dhcp_base/CDHCPContext.h"
#include "dhcp_base/CDHCPMediator.h"
#include "dhcp_base/COptionFactory.h"
#include "dhcp_base/COptionInputContext.h"
#include "dhcp_base/COptionLookup.h"
#include "dhcp_base/COptionTextException.h"
#include "dhcp_base/CProtocolAttributes.h"
#include "dhcp_base/CRawOption.h"
#include "dhcp_base/CVendorIDResolver.h"
#include "extended/CMasterController.h"
#include "standard/CJSON.h"
#include "standard/CShortList.h"
#include "standard/CStringMap.h"
#include "standard/CThrowSite.h"
#include "standard/tav_text.h"

#include <algorithm>
#include <set>
#include <vector>

namespace tav {

namespace {

/// A document written on another system may end its lines in CR LF; the CR is no part of the value.
const char kLineBlanks[] = " \t\n\r";

std::string trimmed(std::string text, const char* set) {
    trim_left_set(text, set);
    trim_right_set(text, set);
    return text;
}

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

/// A line of the text form cut into its name part (with the prefix, without a leading '-') and its value.
struct LineParts {
    std::string namePart;
    std::string value;
    bool erase = false;
};

LineParts lineParts(const std::string& line) {
    LineParts parts;
    const size_t equals = line.find('=');
    parts.namePart = trimmed(line.substr(0, equals), " \t");
    if (equals != std::string::npos)
        parts.value = trim_value(line.substr(equals + 1));
    if (!parts.namePart.empty() && parts.namePart.front() == '-') {
        parts.namePart = trimmed(parts.namePart.substr(1), " \t");
        parts.erase = true;
    }
    return parts;
}

/// A refused line of a document: its index in the text, the option it names and why it was refused.
struct Refusal {
    size_t line;
    std::string option;
    std::string reason;
};

/// A message's part that says why: the reason, or the message where there is none.
std::string why(CException& failure) {
    const std::string& reason = failure.reason().text();
    return reason.empty() ? failure.message().text() : reason;
}

/// The name a line gives as it was typed: its name part after the store's prefix, or the whole name part
/// where the line does not start with the prefix.
std::string typedName(const std::string& namePart, const std::string& prefix) {
    const bool prefixed = namePart.size() > prefix.size() && namePart.compare(0, prefix.size(), prefix) == 0;
    return prefixed ? namePart.substr(prefix.size()) : namePart;
}

/// Throws the failure as the refusal of the option named so.
[[noreturn]] void refuseAs(const CException& failure, const std::string& option) {
    COptionTextException refusal(failure);
    refusal.setOption(option);
    throw refusal;
}

/// The refusal of the line of the text at index, which failure refused; the store's prefix starts its
/// name part.
Refusal refusalOf(size_t index, const std::string& line, const std::string& prefix, CException& failure) {
    // A message cuts its texts at a NUL byte, so the reason of a line that holds one would speak of the
    // value before it as if it were all ('3' for "3<NUL>x"): the byte is named instead, and its column.
    const size_t nul = line.find('\0');
    // A value's refusal names the option refused, a sub-option's too. Any other refuses the name itself,
    // which is given as typed and in quotes: cut by the prefix's length ("workAccess" for "opt
    // NetworkAccess") or with a blank at its start, it would read as if a known option did not exist.
    std::string option;
    if (const auto* named = dynamic_cast<const COptionTextException*>(&failure)) {
        option = named->option().substr(0, named->option().find('\0'));
        if (option.empty())
            option = "''";
    } else {
        const std::string name = typedName(lineParts(line).namePart, prefix);
        option = "'" + name.substr(0, name.find('\0')) + "'";
    }
    if (nul != std::string::npos)
        return Refusal{
            index, option,
            (CMessage("The line holds a NUL byte (0x00) at column %1.") << static_cast<uint64_t>(nul + 1))
                .text()};
    return Refusal{index, option, why(failure)};
}

} // namespace

COptionStore::COptionStore(CDHCPContext* context, const std::string& name, const std::string& prefix)
    : Base(context, CTagPath::kStore), m_prefix(prefix), m_name(name) {}

std::string COptionStore::_childName(const COption& child) const {
    const std::string& name = child.attributes().name();
    if (!name.empty())
        return name;
    return context()
        ->mediator()
        ->optionLookup()
        ->locate(CTagPath(child.attributes().tag()), CVendorID(0), true)
        ->name();
}

std::string COptionStore::string() const {
    std::string text;
    for (const CGeneralPtr<COption>& child : storage<COptionChildren>())
        text += line(*child.get()) + "\n";
    return text;
}

std::string COptionStore::line(const COption& child) const {
    return m_prefix + _childName(child) + " = " + child.string();
}

CGeneralPtr<COption> COptionStore::readLine(const std::string& line, const COption* inPlaceOf) {
    COptionInputContext input(nullptr, this);
    input.setInPlaceOf(inPlaceOf);
    std::set<std::string> blocked;
    return _readLine(trimmed(line, kLineBlanks), blocked, input);
}

bool COptionStore::string(const std::string& text) {
    std::vector<std::string> lines;
    split(text, lines, '\n');
    size_t failedLine = 0;
    _readLines(lines, failedLine);
    return true;
}

bool COptionStore::readDocument(const std::string& text, uint32_t firstLine, size_t* unread) {
    std::vector<std::string> lines;
    split(text, lines, '\n');
    COptionInputContext input(nullptr, this);
    std::set<std::string> blocked;
    // Every line is read, so that the user hears of all the bad lines at once and the document keeps
    // every line that could be read; the bad ones are listed in their order.
    std::vector<Refusal> refusals;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string line = trimmed(lines[i], kLineBlanks);
        if (line.empty())
            continue;
        try {
            CGeneralPtr<COption> option = _readLine(line, blocked, input);
            if (option.isValid())
                append(option, CTagPath());
        } catch (CException& e) {
            refusals.push_back(refusalOf(i, lines[i], m_prefix, e));
        }
    }
    if (unread != nullptr)
        *unread = refusals.size();
    if (refusals.empty())
        return true;
    const std::string list = CShortList::text(refusals.size(), [&](size_t i) {
        const Refusal& refusal = refusals[i];
        return (CMessage("Line %1: %2: %3") << firstLine + refusal.line << refusal.option << refusal.reason)
            .text();
    });
    CMessage heading = refusals.size() == 1 ? CMessage("Cannot read 1 line of the document:")
                                            : CMessage("Cannot read %1 lines of the document:")
                                                  << static_cast<uint64_t>(refusals.size());
    // No reason: the list is the message, one refused line a line, not the parenthesis of its heading.
    raise(TAV_SITE("COptionStore::readDocument"), CMessage("%1\n%2") << heading.text() << list);
}

void COptionStore::_readLines(const std::vector<std::string>& lines, size_t& failedLine) {
    COptionInputContext input(nullptr, this);
    std::set<std::string> blocked;
    for (failedLine = 0; failedLine < lines.size(); ++failedLine) {
        const std::string line = trimmed(lines[failedLine], kLineBlanks);
        if (line.empty())
            continue;
        CGeneralPtr<COption> option = _readLine(line, blocked, input);
        if (option.isValid())
            append(option, CTagPath());
    }
}

CGeneralPtr<COption> COptionStore::_readLine(const std::string& line, std::set<std::string>& blocked,
                                             COptionInputContext& input) {
    const LineParts parts = lineParts(line);
    const std::string& namePart = parts.namePart;
    const std::string& value = parts.value;
    const bool erase = parts.erase;
    if (erase)
        blocked.insert(namePart);
    // The prefix is cut by length, not compared; a name part no longer than it names nothing.
    if (!m_prefix.empty() && namePart.size() <= m_prefix.size())
        raise(TAV_SITE("COptionStore::string"),
              CMessage("Cannot find tag for option named '%1', vendor id 0.") << namePart,
              CMessage("No option with this name/id exists."), 0, SEVERITY_WARNING);
    const std::string name = namePart.substr(m_prefix.size());
    // A tag written as a number is a raw option, whatever the profile defines for that tag. One refused,
    // too large for 32 bits or for its field, is named as typed: its tag path's text gives a large tag in
    // hex.
    uint32_t tag = 0;
    bool raw = false;
    try {
        raw = CRawOption::isRawName(name, tag);
    } catch (const CException& failure) {
        refuseAs(failure, typedName(namePart, m_prefix));
    }
    CGeneralPtr<COptionAttributes> definition;
    if (!raw) {
        definition = context()->mediator()->optionLookup()->tagPath(name, CVendorID(0));
        tag = definition.get()->tag();
    }
    if (erase || blocked.count(namePart) != 0) {
        this->erase(CTagPath(tag), 0);
        return CGeneralPtr<COption>();
    }
    if (raw) {
        CGeneralPtr<COption> option;
        try {
            option = _createRaw(tag);
        } catch (const CException& failure) {
            refuseAs(failure, typedName(namePart, m_prefix));
        }
        option->string(value, &input);
        _checkIdentifier(*option.get(), typedName(namePart, m_prefix));
        return option;
    }
    const int32_t type = is_bracketed(value) ? OPTION_EXPRESSION : definition->type().type();
    CGeneralPtr<COption> option =
        context()->mediator()->optionFactory()->create(tag, CVendorID(0), type, nullptr);
    option->string(value, &input);
    _checkIdentifier(*option.get(), definition->name());
    return option;
}

void COptionStore::_checkIdentifier(const COption& option, const std::string& name) {
    try {
        CVendorIDResolver::checkIdentifier(option);
    } catch (const CException& failure) {
        refuseAs(failure, name);
    }
}

CGeneralPtr<COption> COptionStore::_createRaw(uint32_t tag) {
    return context()->mediator()->optionFactory()->createRaw(tag, CVendorID(0), nullptr);
}

bool COptionStore::operator=(const std::string& text) {
    try {
        return string(text);
    } catch (CException& e) {
        CMasterController* controller = context()->controller();
        if (controller == nullptr)
            throw;
        CExceptionFacade* facade = controller->exceptionFacade();
        e.push(facade);
        facade->flush();
        return false;
    }
}

std::string COptionStore::json() const {
    std::string text = "{" + quoted("protocol") + ":" +
                       context()->protocolAttributes()->protocolFamily().string() + "," + quoted("data") +
                       ":[";
    bool first = true;
    for (const CGeneralPtr<COption>& child : storage<COptionChildren>()) {
        if (!first)
            text += ",";
        first = false;
        text += _childJson(*child.get());
    }
    return text + "]}";
}

std::string COptionStore::_childJson(const COption& child) const {
    const COptionAttributes& own = child.definition();
    const CTagPath path = COption::tagPath(&child);
    const std::string type =
        own.type().type() == OPTION_RAW
            ? own.type().string()
            : context()->mediator()->optionLookup()->locate(path, own.vendorId(), true)->type().string();
    return "{" + quoted("tagpath") + ": " + quoted(path.string()) + ", " + quoted("name") + ": " +
           quoted(_childName(child)) + ", " + quoted("type") + ": " + quoted(type) + ", " +
           quoted("arrayed") + ": " + quoted(own.elementAttributes().isArrayed() ? "true" : "false") + ", " +
           quoted("vendorid") + ": " + quoted("0") + ", " + quoted("value") + ": [" + child.json() + "]}";
}

bool COptionStore::json(const std::string& text) {
    CJSON reader(text);
    CStringMap document;
    if (!reader.nextObject(document))
        return true;
    if (!document.exists("data"))
        raise(TAV_SITE("COptionStore::json"), CMessage("Cannot deserialize option store from json format."),
              CMessage("No 'data' field is defined."));
    COptionInputContext input(nullptr, this);
    CJSON data(document["data"]);
    CStringMap object;
    while (data.nextObject(object)) {
        CGeneralPtr<COption> option = _readRecord(object, input);
        // What is read here is written again by json(); a value that would not come back as read (a
        // NUL byte cut off, a text another kind reads differently) is refused now, not on the next read.
        const std::string written = _childJson(*option.get());
        bool same = false;
        try {
            CJSON again(written);
            CStringMap copy;
            COptionInputContext scratch(nullptr, this);
            same = again.nextObject(copy) && _childJson(*_readRecord(copy, scratch).get()) == written;
        } catch (CException&) {
        }
        if (!same)
            raise(TAV_SITE("COptionStore::json"),
                  CMessage("Cannot deserialize option %1 from json format.")
                      << COption::tagPath(option.get()).string(),
                  CMessage("Its value would not be written back as it was read."));
        append(option, CTagPath());
    }
    return true;
}

CGeneralPtr<COption> COptionStore::_readRecord(const CStringMap& object, COptionInputContext& input) {
    // The tag is read whole, as a document's raw names are: a text that is no tag must not stand for
    // tag 0 (the pad) or any other.
    const std::string pathText = unquote(object.get("tagpath", ""));
    uint32_t tag = 0;
    if (!CRawOption::isRawName(pathText, tag))
        raise(TAV_SITE("COptionStore::json"),
              CMessage("Cannot deserialize option %1 from json format.")
                  << (pathText.empty() ? "''" : pathText),
              CMessage("A top level tag path must hold exactly one tag."));
    const CTagPath path(tag);
    const CVendorID vendor(object.get("vendorid", "0"));
    if (vendor != CVendorID(0))
        raise(TAV_SITE("COptionStore::json"),
              CMessage("Cannot deserialize option %1 from json format.") << path.string(),
              CMessage("A top level vendor id must be '0'."));
    std::string value = object.get("value", "");
    // The writer never writes a NUL byte (a value's NULs are escaped); the codecs would cut the value
    // there.
    if (value.find('\0') != std::string::npos)
        raise(TAV_SITE("COptionStore::json"),
              CMessage("Cannot deserialize option %1 from json format.") << path.string(),
              CMessage("The value holds a NUL byte."));
    // A raw option is what its own object says it is; the lookup has no definition of it.
    if (unquote(object.get("type", "")) == COptionType::typeName(OPTION_RAW)) {
        CGeneralPtr<COption> option = _createRaw(tag);
        option->json(value, &input);
        return option;
    }
    CGeneralPtr<COptionAttributes> definition =
        context()->mediator()->optionLookup()->locate(path, CVendorID(0), true);
    int32_t type = definition->type().type();
    const std::string bare = unquote(value);
    if (is_bracketed(bare)) {
        type = OPTION_EXPRESSION;
        value = bare;
    }
    CGeneralPtr<COption> option =
        context()->mediator()->optionFactory()->create(definition.get()->tag(), CVendorID(0), type, nullptr);
    option->json(value, &input);
    return option;
}

CGeneralPtr<COption> COptionStore::clone(CDHCPContext* context, COption*) const {
    CGeneralPtr<COption> copy = context->mediator()->optionFactory()->createStore(m_name, m_prefix);
    for (const CGeneralPtr<COption>& child : storage<COptionChildren>())
        copy->append(child->clone(context, nullptr), CTagPath());
    return copy;
}

} // namespace tav
