// CIMessageTranslator.h - the one operation an exception needs of a message catalogue: translate a message.
#pragma once

#include <string>

namespace tav {

class CMessage;

/// Lets an exception render its texts in a locale without knowing the catalogue behind them, so that
/// messages, throw sites and exceptions stay below the catalogue reader and everything it pulls in.
class CIMessageTranslator {
public:
    virtual ~CIMessageTranslator() = default;

    /// Gives the message the identifier of its English text (-1 when unknown) and, where a text for the
    /// locale exists, puts that in as its format text.
    virtual void translate(CMessage& message, const std::string& locale) const = 0;
};

} // namespace tav
