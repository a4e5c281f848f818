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

    /// Appends the texts between the top-level commas (outside braces, quotes and expressions): objects
    /// keep their braces, strings their quotes. A field is one group: a '}' that no '{' of the field opens,
    /// or text after the '}' that closes the '{' it begins with, throws a CParseException ("Missing a comma
    /// between '{ A = 1 }' and '{ B = 2 }'.", "'x' stands outside the braces of '{ A = 1 }'.", "Missing an
    /// opening brace before '} { B = 2'.", "Missing an opening brace before '}' after '{ A = 1 }'."), as the
    /// sub-option after a missing comma would otherwise be read into the value before it; so does a '{'
    /// that no '}' closes ("Missing a closing brace."). Braces and commas in double quotes do not count, nor
    /// those of an expression: the value of a group's own '=' (its first, whatever commas its value holds)
    /// that begins, past blanks, tabs and line ends, with a '[' closed later in the text, up to that ']'
    /// (quotes in it hide brackets, as closing_bracket() reads it), as an option's value at the top level is
    /// one.
    static void split(const std::string& text, std::vector<std::string>& fields);

    /// Cuts the next field at depth 0 of the delimiters, and the comma after it, off the front of the
    /// text, which first loses its blanks (" \n\t") at both ends; the field is trimmed of blanks and of
    /// trailing commas. False, with the text emptied, when nothing but blanks is left. A comma or a
    /// delimiter inside double quotes does not count. Delimiters that do not pair up by the end of the
    /// text throw a CParseException ("Missing an opening brace." or "Missing a closing brace."), the text
    /// used up. nextObject() reads its fields in the same way, without cutting the text.
    static bool _extractField(std::string& text, std::string& field, char open, char close);
    /// _extractField with braces; true only when the field is an object (begins with '{' and ends with
    /// '}'). Every leading '{' and trailing '}' is then taken off the field, whatever it was.
    static bool _extractObject(std::string& text, std::string& field);
    /// _extractField with brackets: a comma inside an array or a string does not end an attribute, a
    /// comma inside braces does.
    static bool _extractAttribute(std::string& text, std::string& field);

private:
    std::string m_text;
    /// Where the text still to be read begins: objects are read past, never cut off the front.
    size_t m_at = 0;
};

} // namespace tav
