// CJSON.cpp - reader of the flat JSON objects that the option framework writes, into maps of texts.
#include "standard/CJSON.h"

#include "standard/CParseException.h"
#include "standard/CThrowSite.h"
#include "standard/tav_text.h"

namespace tav {

namespace {

const char kBlanks[] = " \n\t";

/// The position of the first separator outside double quotes, or npos. Inside quotes a backslash
/// takes the next character with it.
size_t findUnquoted(const std::string& text, char separator) {
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted && c == '\\') {
            ++i;
            continue;
        }
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && c == separator)
            return i;
    }
    return std::string::npos;
}

} // namespace

CJSON& CJSON::operator=(const std::string& text) {
    m_text = text;
    return *this;
}

bool CJSON::_extractField(std::string& text, std::string& field, char open, char close) {
    trim_left_set(text, kBlanks);
    trim_right_set(text, kBlanks);
    if (text.empty())
        return false;
    const std::string original = text;
    field.clear();
    int depth = 0;
    bool quoted = false;
    size_t at = 0;
    while (at < text.size()) {
        const char c = text[at++];
        field += c;
        // An escaped character inside quotes neither ends the string nor counts as a delimiter.
        if (quoted && c == '\\' && at < text.size()) {
            field += text[at++];
            continue;
        }
        if (!quoted && c == ',' && depth == 0) {
            text.erase(0, at);
            trim_right_set(field, ", ");
            trim_left_set(field, " ");
            return true;
        }
        if (c == '"')
            quoted = !quoted;
        if (quoted)
            continue;
        if (c == open)
            ++depth;
        else if (c == close)
            --depth;
    }
    text.clear();
    if (depth < 0)
        raise<CParseException>(TAV_STATIC_SITE("CJSON::_extractField"),
                               CMessage("Cannot parse text '%1.") << original,
                               CMessage("Missing an opening brace."));
    if (depth > 0)
        raise<CParseException>(TAV_STATIC_SITE("CJSON::_extractField"),
                               CMessage("Cannot parse text '%1.") << original,
                               CMessage("Missing a closing brace."));
    trim_right_set(field, ", \n\t");
    trim_left_set(field, kBlanks);
    return true;
}

bool CJSON::_extractObject(std::string& text, std::string& field) {
    const bool found =
        _extractField(text, field, '{', '}') && !field.empty() && field.front() == '{' && field.back() == '}';
    trim_left(field, '{');
    trim_right(field, '}');
    return found;
}

bool CJSON::_extractAttribute(std::string& text, std::string& field) {
    return _extractField(text, field, '[', ']');
}

bool CJSON::nextObject(CStringMap& map) {
    map.clear();
    std::string object;
    if (!_extractObject(m_text, object))
        return false;
    std::string attribute;
    while (_extractAttribute(object, attribute)) {
        if (attribute.empty())
            raise(TAV_SITE("CJSON::nextObject"), CMessage("Cannot parse JSON format."),
                  CMessage("Text '%1' does not name an attribute.") << attribute);
        const size_t colon = findUnquoted(attribute, ':');
        std::string name = attribute.substr(0, colon);
        std::string value = colon == std::string::npos ? std::string() : attribute.substr(colon + 1);
        trim_left_set(name, kBlanks);
        trim_right_set(name, kBlanks);
        trim_left(name, '"');
        trim_right(name, '"');
        trim_left_set(value, kBlanks);
        // An array is read again by whoever takes it (nested objects, a list of strings) and resolves
        // its escapes there: resolved here as well, an escaped quote or brace would end a string early.
        const bool array = !value.empty() && value.front() == '[';
        trim_left_set(value, " \n\t[");
        trim_right_set(value, " \n\t]");
        map[name] = array ? value : process_control_chars(value);
    }
    return true;
}

void CJSON::split(const std::string& text, std::vector<std::string>& fields) {
    std::string rest = text;
    trim_left(rest, ' ');
    trim_right(rest, ' ');
    std::string field;
    while (_extractField(rest, field, '{', '}'))
        fields.push_back(field);
}

} // namespace tav
