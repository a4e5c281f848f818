// tav_text.cpp - stateless text helpers: escapes, tokens, quotes, trims, caseless compare, wildcards,
// paths, UTF-16.
#include "standard/tav_text.h"

#include "standard/CIntegerReader.h"
#include "standard/CThrowSite.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tav {

namespace {

/// Whether the pattern stands at the position of the text, compared by the one case rule (lower_ascii).
/// The caller makes sure that the text holds the whole pattern there.
bool equalsNocaseAt(const std::string& text, size_t at, const std::string& pattern) {
    // Only A-Z fold, so bytes of UTF-8 text compare exactly. replace_nocase checks that the text
    // has room for the whole pattern before calling this.
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (lower_ascii(text[at + i]) != lower_ascii(pattern[i]))
            return false;
    }
    return true;
}

// Malformed is kept apart from Mismatch so that wildcard_match can fail outright instead of
// retrying from a star.
enum class EStep { Match, Mismatch, Malformed };

/// Matches the set that starts at the '[' at p against c; next is set to the pattern after its ']'.
/// A set that the pattern's end cuts short is malformed, so nothing is ever read past the end.
EStep matchSet(const char* p, char c, const char*& next) {
    ++p;
    bool negate = false;
    // The '^' negates only when it stands right after the '['.
    if (*p == '^') {
        negate = true;
        ++p;
    }
    // Ranges compare as signed char, so a byte above 0x7F is negative. For example, 0xE9 reads as
    // -23 and lies outside 'a'-'z'.
    const signed char sc = static_cast<signed char>(c);
    bool found = false;
    bool haveLower = false;
    signed char lower = 0;
    // A ']' right after '[' or '^' closes the set at once: "[]" matches nothing, and "[^]" matches
    // any character.
    while (*p != ']') {
        if (*p == '\0')
            return EStep::Malformed;
        // Each range's upper end becomes the next lower end, so "[a-c-e]" chains a range from 'c'
        // to 'e'.
        if (*p == '-') {
            // The character after '-' is always the upper end, even ']'; a '-' with no member before it
            // has no lower end and matches nothing.
            if (p[1] == '\0')
                return EStep::Malformed;
            const signed char upper = static_cast<signed char>(p[1]);
            if (haveLower && sc >= lower && sc <= upper)
                found = true;
            lower = upper;
            haveLower = true;
            p += 2;
            continue;
        }
        // Single members compare case-sensitively, unlike the nocase helpers.
        if (*p == c)
            found = true;
        lower = static_cast<signed char>(*p);
        haveLower = true;
        ++p;
    }
    next = p + 1;
    // Comparing found with negate acts as exclusive-or: a found character in a negated set is a
    // mismatch.
    return found != negate ? EStep::Match : EStep::Mismatch;
}

/// Matches one pattern element other than '*' at p against c.
EStep matchElement(const char* p, char c, const char*& next) {
    switch (*p) {
    case '?':
        next = p + 1;
        return EStep::Match;
    case '[':
        return matchSet(p, c, next);
    // A backslash makes the next character literal, so "\*" matches a star and "\[" matches a
    // bracket.
    case '\\':
        // A backslash that ends the pattern stands for itself.
        if (p[1] == '\0') {
            next = p + 1;
            return c == '\\' ? EStep::Match : EStep::Mismatch;
        }
        next = p + 2;
        return p[1] == c ? EStep::Match : EStep::Mismatch;
    default:
        next = p + 1;
        return *p == c ? EStep::Match : EStep::Mismatch;
    }
}

// Encodes in 1 to 4 bytes by threshold. For example, U+00E9 gives 0xC0|3 = 0xC3 and 0x80|0x29 =
// 0xA9. narrow never passes a value above 0x10FFFF.
void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

constexpr char16_t kReplacement = 0xFFFD;

/// Decodes the well-formed UTF-8 sequence at text[i]; returns its length, or 0 when the bytes there do
/// not form one (overlong forms, surrogates and values above U+10FFFF included).
size_t decodeUtf8(const std::string& text, size_t i, uint32_t& cp) {
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
    const uint8_t b0 = byte(i);
    size_t length = 0;
    // The second byte's bounds narrow by lead byte. E0 needs A0 or more (no overlong forms), ED
    // stops at 9F (no surrogates), F0 needs 90 or more, and F4 stops at 8F (nothing above
    // U+10FFFF).
    uint8_t low = 0x80;
    uint8_t high = 0xBF;
    // C0 and C1 would only start overlong forms, and continuation bytes 80..BF cannot lead, so all
    // of these return 0.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        cp = b0 & 0x0F;
        if (b0 == 0xE0)
            low = 0xA0;
        if (b0 == 0xED)
            high = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        cp = b0 & 0x07;
        if (b0 == 0xF0)
            low = 0x90;
        if (b0 == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    // A sequence that the end of the text cuts short is refused; the caller keeps i inside the
    // text, so the subtraction cannot wrap.
    if (length > text.size() - i)
        return 0;
    for (size_t k = 1; k < length; ++k) {
        const uint8_t b = byte(i + k);
        if (b < (k == 1 ? low : 0x80) || b > (k == 1 ? high : 0xBF))
            return 0;
        // Each continuation byte adds its low 6 bits.
        cp = (cp << 6) | (b & 0x3F);
    }
    return length;
}

} // namespace

std::string process_control_chars(const std::string& input) {
    // Building from c_str() drops everything from the first NUL byte on, so "a\0b" is handled as
    // "a".
    const std::string text(input.c_str());
    std::string out;
    size_t pos = 0;
    while (pos < text.size()) {
        // Only \n, \r and \x are translated; any other escaped character stands for itself, so
        // "\\" gives one backslash and "\t" gives 't'.
        const size_t backslash = text.find('\\', pos);
        if (backslash == std::string::npos) {
            out.append(text, pos, std::string::npos);
            break;
        }
        out.append(text, pos, backslash - pos);
        if (backslash + 1 == text.size())
            break; // a lone backslash at the end escapes nothing and is dropped
        const char c = text[backslash + 1];
        pos = backslash + 2;
        if (c == 'n') {
            out += '\n';
        } else if (c == 'r') {
            out += '\r';
        } else if (c == 'x') {
            if (text.size() - pos < 2)
                raise(TAV_STATIC_SITE("::process_control_chars"),
                      CMessage("Cannot process control characters in text '%1'.") << text,
                      CMessage("Insufficient digits for a hex escape sequence."));
            // Exactly two characters are read, as strtoul reads them in base 16: a blank or a sign may
            // stand first, and the number stops at the first non-hex digit.
            constexpr CIntegerNotation kEscape{.base = 16, .hexPrefix = true, .sign = true, .blanks = true};
            // The number is cut to its low 8 bits, and pos moves on by two whatever the reader
            // made of those characters.
            out += static_cast<char>(
                CIntegerReader::readLeading(std::string_view(text).substr(pos, 2), kEscape).twosComplement() &
                0xFF);
            pos += 2;
        } else {
            out += c;
        }
    }
    return out;
}

// This is the strict reader: any escape outside the listed set throws. It reads back what
// escape_control_chars writes, such as "\x07" for a bell, since isxdigit accepts upper-case
// digits.
std::string read_escapes(const std::string& text) {
    const auto hexDigit = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    const auto refuse = [&](const CMessage& reason) {
        raise(TAV_STATIC_SITE("::read_escapes"), CMessage("Cannot read the escapes of text '%1'.") << text,
              reason);
    };
    std::string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size(); ++pos) {
        if (text[pos] != '\\') {
            out += text[pos];
            continue;
        }
        // Unlike process_control_chars, which drops a trailing backslash, this refuses it.
        if (pos + 1 == text.size())
            refuse(CMessage("A backslash at the end escapes nothing; a backslash is written \\\\."));
        const char c = text[++pos];
        switch (c) {
        case '\\':
        case '"':
            out += c;
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 'x': {
            const std::string digits = text.substr(pos + 1, 2);
            // substr gives fewer than two characters near the end, and both digits are checked
            // before reading, so "\x4g" is refused as a whole.
            if (digits.size() < 2 || !hexDigit(digits[0]) || !hexDigit(digits[1]))
                refuse(CMessage("Escape '\\x%1' is not valid: \\x takes two hex digits.") << digits);
            out += static_cast<char>(
                CIntegerReader::readLeading(digits, CIntegerNotation{.base = 16}).magnitude);
            // This skips the two digits; the loop's ++pos then moves past the second.
            pos += 2;
            break;
        }
        default:
            refuse(
                CMessage("Escape '\\%1' is not valid; the escapes are \\\\, \\\", \\n, \\r and \\x with two "
                         "hex digits.")
                << std::string(1, c));
        }
    }
    return out;
}

// Bytes from 0x80 up are escaped as well, so UTF-8 "é" comes out as "\xC3\xA9". 0x7F is left as it
// is. The buffer of 5 holds backslash, 'x', two digits and NUL.
std::string escape_control_chars(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto b = static_cast<uint8_t>(c);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '"') {
            out += "\\\"";
        } else if (c == '\\') {
            out += "\\\\";
        } else if (b < 0x20 || b >= 0x80) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

// Quote characters toggle a quoted state and stay in the token. With ',' and '"', the text
// a,"b,c",d gives a, then "b,c", then d. A trailing separator yields no empty last token, because
// the text is then empty and the next call returns false.
bool next_token(std::string& text, char separator, std::string& token, char quote) {
    if (text.empty())
        return false;
    bool inside = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quote != '\0' && c == quote) {
            inside = !inside;
            continue;
        }
        if (c == separator && !inside) {
            token = text.substr(0, i);
            text.erase(0, i + 1);
            return true;
        }
    }
    // The text is cleared after the move because a moved-from string's content is not specified.
    token = std::move(text);
    text.clear();
    return true;
}

// With a quote character set, a separator counts only at the very start or right after that quote
// character. So "x;y" stays whole, while "x";y splits after "x". The search then resumes one
// character further on.
bool next_token_str(std::string& text, const std::string& separator, std::string& token, char quote) {
    if (text.empty())
        return false;
    size_t from = 0;
    size_t at = std::string::npos;
    // An empty separator would split off empty tokens forever: it never occurs.
    while (!separator.empty() && (at = text.find(separator, from)) != std::string::npos) {
        if (quote == '\0' || at == 0 || text[at - 1] == quote) {
            token = text.substr(0, at);
            text.erase(0, at + separator.size());
            return true;
        }
        from = at + 1;
    }
    token = std::move(text);
    text.clear();
    return true;
}

bool last_token(std::string& text, char separator, std::string& token, char quote) {
    if (text.empty())
        return false;
    bool inside = false;
    // The loop stops at index 1 because a size_t counter cannot go below 0; index 0 is handled
    // after the loop.
    for (size_t i = text.size() - 1; i >= 1; --i) {
        const char c = text[i];
        if (quote != '\0' && c == quote) {
            inside = !inside;
            continue;
        }
        if (c == separator && !inside) {
            token = text.substr(i + 1);
            text.erase(i);
            return true;
        }
    }
    // A separator at index 0 outside quotes is dropped, so ",x" gives token "x"; otherwise the
    // whole remaining text becomes the token. For example, "a.b.c" with '.' gives "c" and leaves
    // "a.b".
    token = (text[0] == separator && !inside) ? text.substr(1) : std::move(text);
    text.clear();
    return true;
}

// The list is appended to, not cleared. Empty text adds nothing, "a,,b" gives "a", "", "b", and
// quote characters stay in the pieces.
void split(std::string text, std::vector<std::string>& list, char separator, char quote) {
    // The tokens next_token would cut off one after the other, found in one pass: cutting them off the
    // front moves the rest of the text each time, which a document of many lines cannot afford.
    const size_t end = text.size();
    size_t start = 0;
    while (start < end) {
        bool inside = false;
        size_t i = start;
        for (; i < end; ++i) {
            const char c = text[i];
            if (quote != '\0' && c == quote) {
                inside = !inside;
                continue;
            }
            if (c == separator && !inside)
                break;
        }
        list.push_back(text.substr(start, i - start));
        start = i + 1;
    }
}

// Blanks, tabs and line ends are trimmed before the quotes, so quotes inside surrounding
// whitespace are still found.
std::string unquote(const std::string& text) {
    std::string out = text;
    trim_right_set(out, " \n\t");
    trim_left_set(out, " \n\t");
    trim_left(out, '"');
    trim_right(out, '"');
    return out;
}

// Quotes at the ends are stripped before one pair is added, so quote(quote(x)) equals quote(x).
std::string quote(const std::string& text) {
    std::string out = text;
    trim_left(out, '"');
    trim_right(out, '"');
    return '"' + out + '"';
}

// Only spaces are trimmed here, so a tab before the '[' makes the text count as not bracketed.
bool is_bracketed(std::string text) {
    trim_left(text, ' ');
    trim_right(text, ' ');
    return !text.empty() && text.front() == '[' && text.back() == ']';
}

// Line ends are kept; trim_line_value removes them first.
std::string trim_value(std::string text) {
    trim_left_set(text, " \t");
    trim_right_set(text, " \t");
    return text;
}

namespace {

/// Reads from the '[' at `open` as the evaluator reads an expression: brackets pair up, and single and
/// double quotes hide them. `brackets` is told of each '[' and ']' outside quotes, and ends the reading
/// where it says so; returns the quote still open where the text ends, or 0.
template <typename Brackets> char readBrackets(const std::string& text, size_t open, Brackets& brackets) {
    // No escape is honoured: a backslash does not hide a quote. A quote opened by ' closes only at
    // the next ', and one opened by " only at the next ".
    char quote = 0;
    for (size_t i = open; i < text.size(); ++i) {
        const char c = text[i];
        if (quote != 0) {
            if (c == quote)
                quote = 0;
            continue;
        }
        if (c == '"' || c == '\'')
            quote = c;
        else if (c == '[')
            brackets.opened(i);
        else if (c == ']' && brackets.closed(i))
            return 0;
    }
    return quote;
}

/// The ']' of the first '[' only.
struct FirstClose {
    // A ']' met at depth 0 is ignored. The reading ends when depth falls back to 0. For example,
    // "[a[b]c]" read from 0 closes at 6, not 4.
    void opened(size_t) { ++depth; }
    bool closed(size_t at) {
        if (depth == 0 || --depth > 0)
            return false;
        close = at;
        return true;
    }
    size_t depth = 0;
    size_t close = std::string::npos;
};

/// The ']' of every '[', by the '[' met last.
struct EveryClose {
    // Pairs are recorded as they close, inner ones first, into the caller's vector, which is not
    // cleared. Reading ends once the stack empties.
    void opened(size_t at) { open.push_back(at); }
    bool closed(size_t at) {
        if (open.empty())
            return false;
        closes.emplace_back(open.back(), at);
        open.pop_back();
        return open.empty();
    }
    std::vector<size_t> open;
    std::vector<std::pair<size_t, size_t>>& closes;
};

} // namespace

// The open quote is reported only when no close was found. For example, [" a] ends inside the
// string, so the result is npos and *openQuote is '"'.
size_t closing_bracket(const std::string& text, size_t open, char* openQuote) {
    FirstClose first;
    const char quote = readBrackets(text, open, first);
    if (openQuote != nullptr && first.close == std::string::npos)
        *openQuote = quote;
    return first.close;
}

// For "[a[b" this appends (2, npos) and then (0, npos), and returns 0 because no quote is open.
char closing_brackets(const std::string& text, size_t open, std::vector<std::pair<size_t, size_t>>& closes) {
    EveryClose every{{}, closes};
    const char quote = readBrackets(text, open, every);
    // What is still open closes nowhere, the first '[' last.
    for (auto bracket = every.open.rbegin(); bracket != every.open.rend(); ++bracket)
        closes.emplace_back(*bracket, std::string::npos);
    return quote;
}

std::string trim_line_value(std::string text) {
    // The reader drops the whole run of line ends and blanks at a line's end, however it is mixed.
    trim_right_set(text, " \t\r\n");
    return trim_value(std::move(text));
}

// A max of 0 means no limit. The return value is how many characters went; for example, trimming
// 'x' from "xxxa" with max 2 leaves "xa" and returns 2.
size_t trim_left(std::string& text, char c, size_t max) {
    size_t n = 0;
    while (n < text.size() && text[n] == c && (max == 0 || n < max))
        ++n;
    text.erase(0, n);
    return n;
}

size_t trim_right(std::string& text, char c, size_t max) {
    size_t n = 0;
    while (n < text.size() && text[text.size() - 1 - n] == c && (max == 0 || n < max))
        ++n;
    text.erase(text.size() - n);
    return n;
}

void trim_left_set(std::string& text, const std::string& set) {
    size_t n = 0;
    while (n < text.size() && contains_char(text[n], set))
        ++n;
    text.erase(0, n);
}

void trim_right_set(std::string& text, const std::string& set) {
    size_t n = text.size();
    while (n > 0 && contains_char(text[n - 1], set))
        --n;
    text.erase(n);
}

bool contains_char(char c, const std::string& set) {
    return set.find(c) != std::string::npos;
}

// Only A-Z change; the locale and bytes above 0x7F play no part.
char lower_ascii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equals_nocase(const char* a, const char* b) {
    // A null pointer counts as the empty string, so a null compared with "" is equal.
    if (a == nullptr)
        a = "";
    if (b == nullptr)
        b = "";
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        if (lower_ascii(*a) != lower_ascii(*b))
            return false;
    }
    // The strings are equal only if both end together, so "ab" differs from "abc".
    return *a == *b;
}

bool equals_nocase(const std::string& a, const std::string& b) {
    return equals_nocase(a.c_str(), b.c_str());
}

// Only the first match is replaced. A backslash and the character after it are skipped, so a match
// cannot start on an escaped character. i may step past the end, which the loop condition catches.
bool replace_nocase(std::string& text, std::string pattern, const std::string& replacement) {
    if (pattern.empty())
        return false;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '\\') {
            i += 2;
            continue;
        }
        if (text.size() - i >= pattern.size() && equalsNocaseAt(text, i, pattern)) {
            text.replace(i, pattern.size(), std::string(replacement));
            return true;
        }
        ++i;
    }
    return false;
}

// Every occurrence is replaced; an empty replacement deletes them.
std::string replace_char(const std::string& text, char c, const std::string& replacement) {
    std::string out;
    out.reserve(text.size());
    for (const char x : text) {
        if (x == c)
            out += replacement;
        else
            out += x;
    }
    return out;
}

bool wildcard_match(const std::string& pattern, const std::string& text) {
    // This overload takes the pattern first, while the char* overload takes the text first.
    return wildcard_match(text.c_str(), pattern.c_str());
}

bool wildcard_match(const char* text, const char* pattern) {
    if (text == nullptr)
        text = "";
    if (pattern == nullptr)
        pattern = "";
    const char* t = text;
    const char* p = pattern;
    // Backtracking goes to the last star only, which is enough for globs and keeps the match linear in
    // the number of star positions rather than exponential.
    const char* starPattern = nullptr;
    const char* starText = nullptr;
    for (;;) {
        if (*p == '*') {
            // A run of stars counts as one. A star that ends the pattern matches the rest, even if
            // empty; one followed by more pattern needs at least one character left.
            while (*p == '*')
                ++p;
            if (*p == '\0')
                return true;
            if (*t == '\0')
                return false;
            // The retry point: pattern just past the star, and the text where the star took
            // nothing.
            starPattern = p;
            starText = t;
            continue;
        }
        // If both ended, it is a match; if only the pattern ended, control falls through to the
        // retry at the last star.
        if (*p == '\0') {
            if (*t == '\0')
                return true;
        } else if (*t != '\0') {
            const char* next = p;
            const EStep step = matchElement(p, *t, next);
            // A malformed set fails the whole match without retrying from a star.
            if (step == EStep::Malformed)
                return false;
            if (step == EStep::Match) {
                p = next;
                ++t;
                continue;
            }
        }
        if (starPattern == nullptr)
            return false;
        // The star takes one more character and matching restarts. For example, "*c" against "abc"
        // fails at 'a' and 'b' and then matches at 'c'. Each element needs one character, so an
        // empty rest fails.
        ++starText;
        if (*starText == '\0')
            return false;
        p = starPattern;
        t = starText;
    }
}

bool is_printable(const std::string& text) {
    for (const char c : text) {
        const auto b = static_cast<uint8_t>(c);
        // Line ends and 0x7F count as printable, but tabs do not, so this is not the negation of
        // has_control_chars: "\n" passes both.
        if (b != '\n' && b != '\r' && (b < 0x20 || b > 0x7F))
            return false;
    }
    return true;
}

bool has_control_chars(const std::string& text) {
    for (const char c : text) {
        const auto b = static_cast<uint8_t>(c);
        // Tab, line ends and 0x7F all count as control characters here.
        if (b < 0x20 || b > 0x7E)
            return true;
    }
    return false;
}

// The path is changed in place. "./a/b/" becomes "a/b" and passes. Any "..", even inside "a..b",
// refuses it, and so does a text made only of dots and slashes.
bool check_path(std::string& text) {
    trim_left_set(text, "./\\");
    trim_right_set(text, "./\\");
    if (text.empty())
        return false;
    return text.find("..") == std::string::npos;
}

void split_path(const std::string& path, std::string& directory, std::string& file) {
    directory.clear();
    file.clear();
    // Both slash kinds split, at the last one. "/x" gives an empty directory, just as "x" does.
    const size_t at = path.find_last_of("/\\");
    if (at == std::string::npos) {
        file = path;
        return;
    }
    directory = path.substr(0, at);
    file = path.substr(at + 1);
}

// A valid pair combines: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A surrogate
// without its partner becomes U+FFFD.
std::string narrow(const std::u16string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const uint32_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
            continue;
        }
        if (unit >= 0xD800 && unit <= 0xDFFF) {
            appendUtf8(out, kReplacement);
            continue;
        }
        appendUtf8(out, unit);
    }
    return out;
}

std::u16string widen(const std::string& text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto b0 = static_cast<uint8_t>(text[i]);
        if (b0 < 0x80) {
            out += static_cast<char16_t>(b0);
            ++i;
            continue;
        }
        uint32_t cp = 0;
        const size_t length = decodeUtf8(text, i, cp);
        // An undecodable byte gives one U+FFFD and moves on by one byte. So a truncated E2 82 at
        // the end gives two replacements.
        if (length == 0) {
            out += kReplacement;
            ++i;
            continue;
        }
        i += length;
        if (cp < 0x10000) {
            out += static_cast<char16_t>(cp);
            continue;
        }
        // 0x1F600 - 0x10000 = 0xF600 splits into 0xD800 + 0x3D = D83D and 0xDC00 + 0x200 = DE00,
        // the reverse of narrow.
        cp -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (cp >> 10));
        out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
    return out;
}

// Each byte is sign-extended, not decoded: ASCII stays, and 0xE9 (-23) becomes 0xFFE9.
std::u16string widen_bytes(const std::string& text) {
    std::u16string out;
    out.reserve(text.size());
    for (const char c : text)
        out += static_cast<char16_t>(static_cast<int16_t>(static_cast<signed char>(c)));
    return out;
}

} // namespace tav
