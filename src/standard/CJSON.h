// CJSON.h - reader of the flat JSON objects that the option framework writes, into maps of texts.
#pragma once

#include "standard/CStringMap.h"

#include <string>
#include <vector>

namespace tav {

/// Reads a sequence of flat objects, each a list of "name": value pairs, into CStringMaps. Values stay
/// texts: a string keeps its double quotes, an array loses only its outer brackets, numbers and booleans
/// are their texts. Inside double quotes a backslash escapes the next character, so a quote written as
/// \" neither ends the string while scanning nor survives as a backslash in the value.
class CJSON {
public:
    explicit CJSON(const std::string& text) : m_text(text) {}
    virtual ~CJSON() = default;

    /// Replaces the text still to be read.
    CJSON& operator=(const std::string& text);

    /// Cuts the next object off the text and fills the map with its pairs (a name given twice keeps the
    /// later value). Escapes are resolved in values that are no arrays; an array keeps them for the
    /// reader of its elements. False when no object is left.
    bool nextObject(CStringMap& map);

    /// Appends the texts between the top-level commas (outside braces and quotes): objects keep their
    /// braces, strings their quotes.
    static void split(const std::string& text, std::vector<std::string>& fields);

private:
    std::string m_text;
    /// Where the text still to be read begins: objects are read past, never cut off the front.
    size_t m_at = 0;
};

} // namespace tav
