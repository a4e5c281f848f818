// tav_text.h - stateless text helpers: escapes, tokens, quotes, trims, caseless compare, wildcards, paths,
// UTF-16.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

/// Texts are byte strings. A blank is the space character unless an operation names more; a quote
/// character of 0 means "no quote character". Functions that change a text in place take it by reference.
namespace tav {

// --- Escapes ----------------------------------------------------------------------------------------

/// Resolves backslash escapes in the text up to its first NUL byte: "\\" -> backslash, "\n" -> LF,
/// "\r" -> CR, "\xHH" -> the byte HH, "\c" -> c for any other c. A backslash at the very end is dropped.
/// Throws when fewer than two characters follow "\x".
std::string process_control_chars(const std::string& text);

/// Resolves exactly the escapes that escape_control_chars writes: "\\" -> backslash, "\"" -> double
/// quote, "\n" -> LF, "\r" -> CR, "\xHH" -> the byte HH. Every byte counts, NUL bytes included. Any
/// other escape, a "\x" without two hex digits and a backslash at the very end throw, naming the escape,
/// so that a typed text is taken as typed or refused, never quietly changed.
std::string read_escapes(const std::string& text);

/// The inverse of process_control_chars: LF, CR, double quote and backslash get their escapes, every
/// other byte below 0x20 or from 0x80 up becomes "\xHH" (upper-case hex); NUL bytes included.
std::string escape_control_chars(const std::string& text);

// --- Tokens -----------------------------------------------------------------------------------------

/// Cuts the token before the first separator outside quotes off the front of the text (the separator is
/// dropped, quote characters stay in the token). Without such a separator the token is the whole text.
/// False when the text is empty.
bool next_token(std::string& text, char separator, std::string& token, char quote = 0);

/// Like next_token with a separator text. With a quote character an occurrence of the separator splits
/// only when the quote character stands directly before it, or when it stands at the very start.
bool next_token_str(std::string& text, const std::string& separator, std::string& token, char quote = 0);

/// Cuts the token after the last separator outside quotes off the end of the text (the separator is
/// dropped). Without such a separator the token is the whole text (less a leading separator) and the
/// text becomes empty. False when the text is empty.
bool last_token(std::string& text, char separator, std::string& token, char quote = 0);

/// Appends every token of the text, empty ones included, to the list.
void split(std::string text, std::vector<std::string>& list, char separator, char quote = 0);

// --- Quotes and brackets ----------------------------------------------------------------------------

/// Strips surrounding spaces, LFs and TABs, then every leading and every trailing double quote.
std::string unquote(const std::string& text);

/// Strips every leading and trailing double quote, then encloses the text in one pair of them.
std::string quote(const std::string& text);

/// True when the text, less surrounding spaces, begins with '[' and ends with ']'.
bool is_bracketed(std::string text);

/// Where the ']' that closes the '[' at `open` stands, or npos when none does. Brackets pair up, and single
/// and double quotes hide them, as the expression evaluator reads a quoted text as one literal; where no
/// ']' closes it, `openQuote` (when given) takes the quote still open at the end of the text, or 0.
size_t closing_bracket(const std::string& text, size_t open, char* openQuote = nullptr);

/// closing_bracket() of the '[' at `open` and of every '[' met outside quotes on the way to its ']': each
/// is appended to `closes` with its ']' (npos where none closes it), the one at `open` last. Read from a '['
/// met outside quotes, the quotes and brackets after it pair up as they do here, so one reading answers
/// for all of them where a reading of each would read the rest of a long text once per bracket. Returns the
/// quote still open at the end of the text, or 0.
char closing_brackets(const std::string& text, size_t open, std::vector<std::pair<size_t, size_t>>& closes);

// --- Trims ------------------------------------------------------------------------------------------

/// Removes leading occurrences of the character, at most max of them (0 = all); returns how many.
size_t trim_left(std::string& text, char c = ' ', size_t max = 0);

/// Removes trailing occurrences of the character, at most max of them (0 = all); returns how many.
size_t trim_right(std::string& text, char c = ' ', size_t max = 0);

/// Removes leading characters while they belong to the set.
void trim_left_set(std::string& text, const std::string& set);

/// Removes trailing characters while they belong to the set.
void trim_right_set(std::string& text, const std::string& set);

/// True when the character occurs in the set.
bool contains_char(char c, const std::string& set);

/// The value of a "name = value" text as the reader of the text form takes it: without the blanks and
/// tabs around it. Whoever takes a value from the user reads it so too, or it would not open again as it
/// was taken.
std::string trim_value(std::string text);

/// The value of a text that stands for the rest of a line, as the reader of a file takes it: without the
/// line ends, blanks and tabs at its end (a run of them, CR CR LF included, as the reader drops them from a
/// line) and the blanks and tabs at its start. A value the user types or pastes is read so, or it would not
/// open again as it was taken.
std::string trim_line_value(std::string text);

// --- Comparison, search and replacement -------------------------------------------------------------

/// The letter in lower case when it is an ASCII capital, else the character itself: the one case rule of
/// every caseless comparison here, which indexes of names must follow too.
char lower_ascii(char c);

/// Equality ignoring the case of ASCII letters; a null pointer reads as the empty text.
bool equals_nocase(const char* a, const char* b);

/// Equality ignoring the case of ASCII letters, each text read up to its first NUL byte.
bool equals_nocase(const std::string& a, const std::string& b);

/// Replaces the first caseless occurrence of the pattern by the replacement; false when there is none.
/// No occurrence starts at a backslash or at the character it escapes. An empty pattern never occurs.
/// The pattern is taken by value, so that it may be the text itself.
bool replace_nocase(std::string& text, std::string pattern, const std::string& replacement);

/// A copy of the text with every occurrence of the character replaced by the replacement text.
std::string replace_char(const std::string& text, char c, const std::string& replacement);

/// Glob match of the whole text (each read up to its first NUL byte): '*' any run, '?' any one
/// character, "[...]" a set with ranges and '^' negation, '\' quotes the next character. A set that is
/// not closed before the end of the pattern matches nothing.
bool wildcard_match(const std::string& pattern, const std::string& text);

/// The matcher itself. Note the order: the TEXT comes first, then the pattern.
bool wildcard_match(const char* text, const char* pattern);

// --- Character tests --------------------------------------------------------------------------------

/// True when every byte is LF, CR or in 0x20-0x7F (so for the empty text too).
bool is_printable(const std::string& text);

/// True when some byte lies outside 0x20-0x7E.
bool has_control_chars(const std::string& text);

/// Strips leading, then trailing '.', '/' and '\' in place; true when something is left and it holds
/// no "..".
bool check_path(std::string& text);

// --- Paths and wide text ----------------------------------------------------------------------------

/// Splits at the last '/' or '\': the directory part precedes it, the file part follows it. Without a
/// separator the file part is the whole path.
void split_path(const std::string& path, std::string& directory, std::string& file);

/// UTF-8 form of a UTF-16 text; an unpaired surrogate becomes U+FFFD.
std::string narrow(const std::u16string& text);

/// UTF-16 form of a UTF-8 text; every byte that does not start a well-formed sequence becomes U+FFFD.
std::u16string widen(const std::string& text);

/// One wide character per byte, the byte taken as a signed 8-bit value (0x80 gives 0xFF80).
std::u16string widen_bytes(const std::string& text);

} // namespace tav
