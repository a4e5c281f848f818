// CArgParser.h - reads a program's command line into name=value pairs and renders its usage text.
#pragma once

#include "standard/CStringMap.h"
#include "standard/CThrowSite.h"

#include <cstdint>
#include <map>
#include <string>

namespace tav {

/// A command-line parser that is itself the map of what it parsed. The program registers its
/// parameters, calls parse, and reads the values back with the map's lookups. Arguments name a
/// parameter by "--name" or "-s" (its short letter), with the value after '=' or as the next argument;
/// arguments that name nothing fill the positional parameters in turn.
///
/// Argument names match case-sensitively, while the map's lookups ignore case. A parameter that takes an
/// argument consumes the next argument whatever it looks like, even one starting with '-'. The "name=value"
/// form replaces an earlier value; the separate-argument form adds one more entry under the name.
class CArgParser : public CStringMap {
public:
    /// How a parameter takes its argument.
    enum EKind : int32_t {
        REQUIRES_ARGUMENT = 0,
        OPTIONAL_ARGUMENT = 1,
        NO_ARGUMENT = 2,
    };

    /// One registered parameter.
    class CParam {
    public:
        CParam(const std::string& description, const std::string& name, char shortLetter, int32_t kind,
               int32_t position)
            : description(description), name(name), shortLetter(shortLetter), kind(kind), position(position) {
        }
        virtual ~CParam() = default;

        std::string description;
        /// The long form after two dashes and the key of the value.
        std::string name;
        /// ' ' when the parameter has no short form.
        char shortLetter;
        int32_t kind;
        /// Index among the positional parameters, or -1 when given only by name.
        int32_t position;
    };

    /// An empty parser over a case-insensitive map.
    CArgParser();
    ~CArgParser() override = default;

    /// Registers a parameter; a name already registered keeps its first registration. A positional
    /// parameter that takes no argument is contradictory and throws.
    void addParam(const std::string& description, const std::string& name, char shortLetter, int32_t kind,
                  int32_t position);

    /// Registers a parameter without a short form.
    void addParam(const std::string& description, const std::string& name, int32_t kind, int32_t position);

    /// Stores the values of the arguments from the second on (the first is the program); throws on the
    /// first argument it cannot use, keeping the values stored before it.
    void parse(int argc, const char* const argv[]);

    /// The first argument of the last parse that named a parameter by its short letter with more text
    /// joined to the letter ("-dx", or "-dx" of "-dx=y"), which the parser reads as the letter alone;
    /// empty when there was none. A program that will not guess whether the text was meant as the value
    /// refuses the command line by this name.
    const std::string& joinedShortForm() const { return m_joinedShortForm; }

    /// One line per parameter in name order: "--name, -s" padded to 20 columns, the description padded
    /// to 50, a line end. Longer texts are not cut.
    std::string usage() const;

private:
    /// The parameter an argument names ("--name" or "-s..."), or null.
    const CParam* _findParam(const std::string& argument) const;

    /// Keeps the name that found a parameter when it is the first short letter with text joined to it.
    void _noteJoinedShortForm(const std::string& name);

    /// The first parameter in name order at the positional index, or null.
    const CParam* _findPositional(int32_t index) const;

    [[noreturn]] static void _fail(const CThrowSite& site, const CMessage& reason);

    std::map<std::string, CParam> m_params;
    std::string m_joinedShortForm;
};

} // namespace tav
