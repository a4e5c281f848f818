// COptionStore.cpp - the root of a document's option tree, with the document's text and JSON forms.
#include "dhcp_base/COptionStore.h"

#include "dhcp_base/CDHCPContext.h"
#include "dhcp_base/CDHCPMediator.h"
#include "dhcp_base/COptionFactory.h"
#include "dhcp_base/COptionInputContext.h"
#include "dhcp_base/COptionLookup.h"
#include "dhcp_base/CProtocolAttributes.h"
#include "dhcp_base/CRawOption.h"
#include "extended/CMasterController.h"
#include "standard/CJSON.h"
#include "standard/CStringMap.h"
#include "standard/CThrowSite.h"
#include "standard/tav_text.h"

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
        text += m_prefix + _childName(*child.get()) + " = " + child->string() + "\n";
    return text;
}

bool COptionStore::string(const std::string& text) {
    CGeneralPtr<COptionLookup> lookup = context()->mediator()->optionLookup();
    CGeneralPtr<COptionFactory> factory = context()->mediator()->optionFactory();
    std::vector<std::string> lines;
    split(text, lines, '\n');
    COptionInputContext input(nullptr, this);
    std::set<std::string> blocked;
    for (const std::string& written : lines) {
        const std::string line = trimmed(written, kLineBlanks);
        if (line.empty())
            continue;
        const size_t equals = line.find('=');
        std::string namePart = trimmed(line.substr(0, equals), " \t");
        const std::string value =
            equals == std::string::npos ? std::string() : trimmed(line.substr(equals + 1), " \t");
        bool erase = false;
        if (!namePart.empty() && namePart.front() == '-') {
            namePart = trimmed(namePart.substr(1), " \t");
            blocked.insert(namePart);
            erase = true;
        }
        // The prefix is cut by length, not compared; a name part no longer than it names nothing.
        if (!m_prefix.empty() && namePart.size() <= m_prefix.size())
            raise(TAV_SITE("COptionStore::string"),
                  CMessage("Cannot find tag for option named '%1', vendor id 0.") << namePart,
                  CMessage("No option with this name/id exists."), 0, SEVERITY_WARNING);
        const std::string name = namePart.substr(m_prefix.size());
        // A tag written as a number is a raw option, whatever the profile defines for that tag.
        uint32_t tag = 0;
        const bool raw = CRawOption::isRawName(name, tag);
        CGeneralPtr<COptionAttributes> definition;
        if (!raw) {
            definition = lookup->tagPath(name, CVendorID(0));
            tag = definition->tag();
        }
        if (erase || blocked.count(namePart) != 0) {
            this->erase(CTagPath(tag), 0);
            continue;
        }
        if (raw) {
            CGeneralPtr<COption> option = factory->createRaw(tag, CVendorID(0), nullptr);
            option->string(value, &input);
            append(option, CTagPath());
            continue;
        }
        const int32_t type = is_bracketed(value) ? OPTION_EXPRESSION : definition->type().type();
        CGeneralPtr<COption> option = factory->create(tag, CVendorID(0), type, nullptr);
        option->string(value, &input);
        append(option, CTagPath());
    }
    return true;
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
    CGeneralPtr<COptionLookup> lookup = context()->mediator()->optionLookup();
    std::string text = "{" + quoted("protocol") + ":" +
                       context()->protocolAttributes()->protocolFamily().string() + "," + quoted("data") +
                       ":[";
    bool first = true;
    for (const CGeneralPtr<COption>& child : storage<COptionChildren>()) {
        if (!first)
            text += ",";
        first = false;
        const COptionAttributes& own = child->definition();
        const CTagPath path = COption::tagPath(child.get());
        const std::string type = own.type().type() == OPTION_RAW
                                     ? own.type().string()
                                     : lookup->locate(path, own.vendorId(), true)->type().string();
        text += "{" + quoted("tagpath") + ": " + quoted(path.string()) + ", " + quoted("name") + ": " +
                quoted(_childName(*child.get())) + ", " + quoted("type") + ": " + quoted(type) + ", " +
                quoted("arrayed") + ": " + quoted(own.elementAttributes().isArrayed() ? "true" : "false") +
                ", " + quoted("vendorid") + ": " + quoted("0") + ", " + quoted("value") + ": [" +
                child->json() + "]}";
    }
    return text + "]}";
}

bool COptionStore::json(const std::string& text) {
    CJSON reader(text);
    CStringMap document;
    if (!reader.nextObject(document))
        return true;
    if (!document.exists("data"))
        raise(TAV_SITE("COptionStore::json"), CMessage("Cannot deserialize option store from json format."),
              CMessage("No 'data' field is defined."));
    CGeneralPtr<COptionLookup> lookup = context()->mediator()->optionLookup();
    CGeneralPtr<COptionFactory> factory = context()->mediator()->optionFactory();
    COptionInputContext input(nullptr, this);
    CJSON data(document["data"]);
    CStringMap object;
    while (data.nextObject(object)) {
        const CTagPath path(object.get("tagpath", ""));
        const CVendorID vendor(object.get("vendorid", "0"));
        if (vendor != CVendorID(0))
            raise(TAV_SITE("COptionStore::json"),
                  CMessage("Cannot deserialize option %1 from json format.") << path.string(),
                  CMessage("A top level vendor id must be '0'."));
        // A deeper path names an option of some container; read here it would become a top-level option
        // of another tag and kind.
        if (path.size() != 1)
            raise(TAV_SITE("COptionStore::json"),
                  CMessage("Cannot deserialize option %1 from json format.") << path.string(),
                  CMessage("A top level tag path must hold exactly one tag."));
        std::string value = object.get("value", "");
        // A raw option is what its own object says it is; the lookup has no definition of it.
        if (unquote(object.get("type", "")) == COptionType::typeName(OPTION_RAW)) {
            CGeneralPtr<COption> option = factory->createRaw(path.back(), CVendorID(0), nullptr);
            option->json(value, &input);
            append(option, CTagPath());
            continue;
        }
        CGeneralPtr<COptionAttributes> definition = lookup->locate(path, CVendorID(0), true);
        int32_t type = definition->type().type();
        const std::string bare = unquote(value);
        if (is_bracketed(bare)) {
            type = OPTION_EXPRESSION;
            value = bare;
        }
        CGeneralPtr<COption> option = factory->create(definition->tag(), CVendorID(0), type, nullptr);
        option->json(value, &input);
        append(option, CTagPath());
    }
    return true;
}

CGeneralPtr<COption> COptionStore::clone(CDHCPContext* context, COption*) const {
    CGeneralPtr<COption> copy = context->mediator()->optionFactory()->createStore(m_name, m_prefix);
    for (const CGeneralPtr<COption>& child : storage<COptionChildren>())
        copy->append(child->clone(context, nullptr), CTagPath());
    return copy;
}

} // namespace tav
