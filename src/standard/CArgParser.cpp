// CArgParser.cpp - reads a program's command line into name=value pairs and renders its usage text.
#include "standard/CArgParser.h"

#include "standard/CThrowSite.h"

#include <utility>

namespace tav {

namespace {

// Pads with spaces up to width and never cuts: "ab" at width 5 becomes "ab   ", while a text of 7
// characters stays 7.
std::string padded(std::string text, size_t width) {
    if (text.size() < width)
        text.append(width - text.size(), ' ');
    return text;
}

} // namespace

// The true argument makes the map's lookups case-insensitive, while parameter names still match
// exactly in _findParam.
CArgParser::CArgParser() : CStringMap(true) {}

void CArgParser::addParam(const std::string& description, const std::string& name, char shortLetter,
                          int32_t kind, int32_t position) {
    // A positional argument is itself the value, so a positional parameter that refuses arguments
    // could never be filled.
    if (position != -1 && kind == NO_ARGUMENT)
        raise(TAV_SITE("CArgParser::addParam"), CMessage("Cannot register parameter '%1'.") << name,
              CMessage("Parameter has contradictory properties."));
    // try_emplace leaves an existing entry untouched, which is why a repeated name keeps its first
    // registration.
    m_params.try_emplace(name, description, name, shortLetter, kind, position);
}

void CArgParser::addParam(const std::string& description, const std::string& name, int32_t kind,
                          int32_t position) {
    addParam(description, name, ' ', kind, position);
}

void CArgParser::parse(int argc, const char* const argv[]) {
    // Reset on each parse, so joinedShortForm reports only the latest command line.
    m_joinedShortForm.clear();
    int32_t positional = 0;
    for (int i = 1; i < argc; ++i) {
        // A null entry in argv is read as an empty argument instead of being dereferenced.
        const std::string argument = argv[i] != nullptr ? argv[i] : "";
        const CParam* param = nullptr;
        const size_t equals = argument.find('=');
        if (equals != std::string::npos) {
            const std::string namePart = argument.substr(0, equals);
            std::string value = argument.substr(equals + 1);
            param = _findParam(namePart);
            if (param != nullptr)
                _noteJoinedShortForm(namePart);
            // When the part before '=' names no parameter, the whole argument, '=' included,
            // becomes the value of the next positional parameter: "a=b" fills it with "a=b".
            if (param == nullptr) {
                param = _findPositional(positional);
                value = argument;
            }
            if (param == nullptr)
                _fail(TAV_SITE("CArgParser::parse"), CMessage("Unrecognized parameter '%1'.") << namePart);
            // "-q=x" is refused for a flag rather than silently dropping x.
            if (param->kind == NO_ARGUMENT)
                _fail(TAV_SITE("CArgParser::parse"), CMessage("Parameter '%1' does not accept arguments.")
                                                         << namePart);
            (*this)[param->name] = value;
        } else {
            param = _findParam(argument);
            std::string value;
            if (param != nullptr)
                _noteJoinedShortForm(argument);
            if (param == nullptr) {
                param = _findPositional(positional);
                if (param == nullptr)
                    _fail(TAV_SITE("CArgParser::parse"), CMessage("Unrecognized parameter '%1'.")
                                                             << argument);
                value = argument;
            } else if (param->kind != NO_ARGUMENT) {
                // The next argument is taken whatever it is. An optional parameter at the end of
                // the line stores an empty value, and a required one throws.
                if (i + 1 < argc)
                    value = argv[++i] != nullptr ? argv[i] : "";
                else if (param->kind == REQUIRES_ARGUMENT)
                    _fail(TAV_SITE("CArgParser::parse"), CMessage("Missing argument for parameter '%1'.")
                                                             << argument);
            }
            add(param->name, value);
        }
        // Naming a positional parameter by "--name" still advances the positional counter, so a
        // later bare argument fills the following position.
        if (param->position != -1)
            ++positional;
    }
}

std::string CArgParser::usage() const {
    std::string text;
    for (const auto& [name, param] : m_params) {
        std::string names = "--" + name;
        if (param.shortLetter != ' ')
            names += std::string(", -") + param.shortLetter;
        text += padded(std::move(names), 20) + padded(param.description, 50) + "\n";
    }
    return text;
}

const CArgParser::CParam* CArgParser::_findParam(const std::string& argument) const {
    // A lone "-" or any text not starting with '-' never names a parameter and goes to the
    // positional parameters.
    if (argument.size() < 2 || argument[0] != '-')
        return nullptr;
    if (argument[1] == '-') {
        const auto found = m_params.find(argument.substr(2));
        // "--" alone looks up the empty name, which is refused even when registered.
        return found != m_params.end() && !found->first.empty() ? &found->second : nullptr;
    }
    // Only the second character is compared, so "-dx" finds the parameter with letter 'd'. When
    // two parameters share a letter, the first in name order wins.
    for (const auto& [name, param] : m_params)
        if (param.shortLetter != ' ' && param.shortLetter == argument[1])
            return &param;
    return nullptr;
}

void CArgParser::_noteJoinedShortForm(const std::string& name) {
    // More than two characters after a single dash means text joined to the letter. Only the first
    // such argument is kept.
    if (name.size() > 2 && name[1] != '-' && m_joinedShortForm.empty())
        m_joinedShortForm = name;
}

const CArgParser::CParam* CArgParser::_findPositional(int32_t index) const {
    for (const auto& [name, param] : m_params)
        if (param.position == index)
            return &param;
    return nullptr;
}

// Every parse failure carries the same heading, with the specific reason beneath it.
void CArgParser::_fail(const CThrowSite& site, const CMessage& reason) {
    raise(site, CMessage("Error parsing command line arguments."), reason);
}

} // namespace tav
