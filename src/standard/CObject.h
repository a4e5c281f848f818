// CObject.h - common base of the value classes that have a text form and can be set from text.
#pragma once

#include <string>

namespace tav {

/// The text interface that generic code (message arguments, option storage, configuration, logging)
/// uses to print any value and to assign one from text without knowing its class.
class CObject {
public:
    CObject() = default;
    CObject(const CObject&) = default;
    virtual ~CObject() = default;

    /// Copies nothing: the base has no state. Deriving classes call it first from their own assignment.
    CObject& operator=(const CObject&) { return *this; }

    /// The run-time type name of a pointer to a constant CObject: the same text for every object.
    std::string className() const;

    /// Sets the value from its text form; each deriving class says what it accepts and how it fails.
    virtual bool string(const std::string& text) = 0;

    /// The text form of the value.
    virtual std::string string() const = 0;

    /// Assigns from text through the deriving class's reader and hands back its result.
    virtual bool operator=(const std::string& text) { return string(text); }

    /// The text form, through the deriving class.
    virtual operator std::string() const { return string(); }
};

} // namespace tav
