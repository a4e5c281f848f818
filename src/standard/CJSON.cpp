// CJSON.cpp - reader of the flat JSON objects that the option framework writes, into maps of texts.
#include "standard/CJSON.h"

#include "standard/CParseException.h"
#include "standard/CThrowSite.h"
#include "standard/tav_text.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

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

/// Puts the field that begins at `start` into `field` and moves the position past it: up to the comma at
/// `comma` and past that comma, or, where no comma ends it (npos), up to `end` and to the end of the text.
/// Blanks around the field and commas at its end are taken off.
void takeField(const std::string& text, size_t start, size_t comma, size_t end, size_t& at,
               std::string& field) {
    if (comma != std::string::npos) {
        at = comma + 1;
        field.assign(text, start, at - start);
        trim_right_set(field, ", ");
        trim_left_set(field, " ");
        return;
    }
    at = text.size();
    field.assign(text, start, end - start);
    trim_right_set(field, ", \n\t");
    trim_left_set(field, kBlanks);
}

/// Moves the position to the first character that is no blank, at most to `end`, the end of the text
/// without its blanks; false, with the position at the end of the text, when nothing is left.
bool skipBlanks(const std::string& text, size_t& at, size_t& end) {
    end = text.find_last_not_of(kBlanks);
    end = end == std::string::npos ? 0 : end + 1;
    at = std::min(text.find_first_not_of(kBlanks, at), end);
    if (at < end)
        return true;
    at = text.size();
    return false;
}

/// Reads the next field at depth 0 of the delimiters from the position on and moves the position past
/// it (and past its comma). The text itself is never copied or cut: a long container line holds
/// thousands of fields, and cutting each off the front of the rest cost the rest's length per field.
bool nextField(const std::string& text, size_t& at, std::string& field, char open, char close) {
    size_t end = 0;
    if (!skipBlanks(text, at, end))
        return false;
    const size_t start = at;
    int depth = 0;
    bool quoted = false;
    while (at < end) {
        const char c = text[at++];
        // An escaped character inside quotes neither ends the string nor counts as a delimiter.
        if (quoted && c == '\\' && at < end) {
            ++at;
            continue;
        }
        if (!quoted && c == ',' && depth == 0) {
            takeField(text, start, at - 1, end, at, field);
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
    at = text.size();
    if (depth < 0)
        raise<CParseException>(TAV_STATIC_SITE("CJSON::_extractField"),
                               CMessage("Cannot parse text '%1.") << text.substr(start, end - start),
                               CMessage("Missing an opening brace."));
    if (depth > 0)
        raise<CParseException>(TAV_STATIC_SITE("CJSON::_extractField"),
                               CMessage("Cannot parse text '%1.") << text.substr(start, end - start),
                               CMessage("Missing a closing brace."));
    takeField(text, start, std::string::npos, end, at, field);
    return true;
}

/// The next field at brace depth 0 from the position on, without its braces; true only when it was an
/// object.
bool nextObjectField(const std::string& text, size_t& at, std::string& field) {
    const bool found =
        nextField(text, at, field, '{', '}') && !field.empty() && field.front() == '{' && field.back() == '}';
    trim_left(field, '{');
    trim_right(field, '}');
    return found;
}

/// A container's text read as its groups are: braces pair up, and neither those in double quotes nor those
/// of an expression count. An expression is the value of a group's own '=' (its first after the group's
/// '{', or at the top after the text's start or a comma) that begins, past blanks, with a '[' that a ']'
/// closes: up to that ']', where brackets pair up and quotes hide them as the evaluator reads it, nothing
/// counts. An '=' inside a value (an SNMP object's "string=") begins no expression, so that a bracket in
/// what an object holds never takes in the groups after it.
class GroupReader {
public:
    explicit GroupReader(const std::string& text) : m_text(text) {}

    /// Returns the first position from `from` on, before `end`, outside double quotes and expressions
    /// where `stop(position, depth)` holds, the depth being the count of '{' from `from` up to the position
    /// less that of '}'; npos where it holds nowhere. In double quotes a backslash takes the next character
    /// with it.
    template <typename Stop> size_t walk(size_t from, size_t end, Stop stop) {
        int depth = 0;
        bool quoted = false;
        bool assigned = false;
        bool valueStarts = false;
        for (size_t i = from; i < end; ++i) {
            const char c = m_text[i];
            if (quoted) {
                if (c == '\\')
                    ++i;
                else if (c == '"')
                    quoted = false;
                continue;
            }
            if (c == '[' && valueStarts) {
                const size_t close = _closingBracket(i);
                if (close < end) {
                    i = close;
                    valueStarts = false;
                    continue;
                }
            }
            if (stop(i, depth))
                return i;
            valueStarts = (c == '=' && !assigned) || (valueStarts && (c == ' ' || c == '\t' || c == '\n'));
            if (c == '=') {
                assigned = true;
            } else if (c == '"') {
                quoted = true;
            } else if (c == '{') {
                ++depth;
                assigned = false;
            } else if (c == '}') {
                --depth;
                assigned = true;
            } else if (c == ',' && depth == 0) {
                assigned = false;
            }
        }
        return std::string::npos;
    }

    /// The first '}' from the position on that no '{' after the position opens, or npos.
    size_t unopenedBrace(size_t from) {
        return walk(from, m_text.size(),
                    [this](size_t i, int depth) { return m_text[i] == '}' && depth == 0; });
    }

    /// The '}' that closes the '{' at the position, or npos. The group is read from its '{', as the field
    /// was cut: a comma inside it is its value's, and the '=' after that comma begins no expression.
    size_t closingBrace(size_t open) {
        return walk(open, m_text.size(),
                    [this](size_t i, int depth) { return m_text[i] == '}' && depth == 1; });
    }

    /// The next field from the position on, as split() reads it: up to the comma at depth 0 of its braces.
    /// Braces that do not pair up are left to checkGroup(), which names the groups they stand between.
    bool next(size_t& at, std::string& field) {
        size_t end = 0;
        if (!skipBlanks(m_text, at, end))
            return false;
        const size_t start = at;
        const size_t comma =
            walk(start, end, [this](size_t i, int depth) { return m_text[i] == ',' && depth == 0; });
        takeField(m_text, start, comma, end, at, field);
        return true;
    }

private:
    /// closing_bracket() of the '[' at the position. A reading that finds its ']' costs no more than the walk
    /// that goes on after it; one that finds none has read the rest of the text, and every '[' it met is
    /// then answered at once, as a long line of brackets that close nowhere would otherwise be read to its
    /// end once for each of them.
    size_t _closingBracket(size_t open) {
        const auto known = m_unclosed.find(open);
        if (known != m_unclosed.end())
            return known->second;
        if (const size_t close = closing_bracket(m_text, open); close != std::string::npos)
            return close;
        std::vector<std::pair<size_t, size_t>> closes;
        closing_brackets(m_text, open, closes);
        m_unclosed.insert(closes.begin(), closes.end());
        return std::string::npos;
    }

    const std::string& m_text;
    /// The brackets of readings that found no ']' for theirs, with their ']' or npos.
    std::unordered_map<size_t, size_t> m_unclosed;
};

[[noreturn]] void refuseGroup(const std::string& field, const CMessage& reason) {
    raise<CParseException>(TAV_STATIC_SITE("CJSON::split"), CMessage("Cannot parse text '%1'.") << field,
                           reason);
}

/// Refuses a field that is more than one group: a '}' that no '{' of the field opens, or text after the
/// '}' that closes the '{' the field begins with. Left alone, a sub-option after a missing comma would be
/// read as part of the value before it, a string taking it in without a word.
void checkGroup(const std::string& field) {
    GroupReader reader(field);
    if (field.empty() || field.front() != '{') {
        const size_t stray = reader.unopenedBrace(0);
        if (stray != std::string::npos)
            refuseGroup(field, CMessage("Missing an opening brace before '%1'.") << field.substr(stray));
        return;
    }
    const size_t close = reader.closingBrace(0);
    if (close == std::string::npos)
        refuseGroup(field, CMessage("Missing a closing brace."));
    const size_t next = field.find_first_not_of(kBlanks, close + 1);
    if (next == std::string::npos)
        return;
    const std::string group = field.substr(0, close + 1);
    if (field[next] == '}') {
        const std::string stray = field.substr(next);
        // Braces too many at the end name no group of their own: the group before them is named.
        if (stray.find_first_not_of(std::string("}") + kBlanks) == std::string::npos)
            refuseGroup(field, CMessage("Missing an opening brace before '%1' after '%2'.")
                                   << stray << group);
        refuseGroup(field, CMessage("Missing an opening brace before '%1'.") << stray);
    }
    if (field[next] != '{')
        refuseGroup(field, CMessage("'%1' stands outside the braces of '%2'.")
                               << field.substr(next) << group);
    const size_t nextClose = reader.closingBrace(next);
    const size_t nextEnd = nextClose == std::string::npos ? field.size() : nextClose + 1;
    refuseGroup(field, CMessage("Missing a comma between '%1' and '%2'.")
                           << group << field.substr(next, nextEnd - next));
}

} // namespace

CJSON& CJSON::operator=(const std::string& text) {
    m_text = text;
    m_at = 0;
    return *this;
}

namespace {

/// Cuts what the reader read off the front of the text, all of it when the reader throws. The text first
/// loses the blanks at both of its ends, so what is left after a field holds none at its end.
template <typename Reader> bool cutFront(std::string& text, Reader read) {
    trim_right_set(text, kBlanks);
    trim_left_set(text, kBlanks);
    size_t at = 0;
    try {
        const bool found = read(at);
        text.erase(0, at);
        return found;
    } catch (...) {
        text.clear();
        throw;
    }
}

} // namespace

bool CJSON::_extractField(std::string& text, std::string& field, char open, char close) {
    return cutFront(text, [&](size_t& at) { return nextField(text, at, field, open, close); });
}

bool CJSON::_extractObject(std::string& text, std::string& field) {
    return cutFront(text, [&](size_t& at) { return nextObjectField(text, at, field); });
}

bool CJSON::_extractAttribute(std::string& text, std::string& field) {
    return _extractField(text, field, '[', ']');
}

bool CJSON::nextObject(CStringMap& map) {
    map.clear();
    std::string object;
    if (!nextObjectField(m_text, m_at, object))
        return false;
    std::string attribute;
    for (size_t at = 0; nextField(object, at, attribute, '[', ']');) {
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
    GroupReader reader(text);
    std::string field;
    for (size_t at = 0; reader.next(at, field);) {
        checkGroup(field);
        fields.push_back(field);
    }
}

} // namespace tav
