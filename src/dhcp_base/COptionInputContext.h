// COptionInputContext.h - the state carried through one parse of an option tree, binary or text.
#pragma once

#include "dhcp_base/CVendorID.h"

#include <deque>

namespace tav {

class COption;

/// One parse (an import, or the text or JSON of one option) carries where it started and which vendor
/// is in force. Every container pushes the vendor of its children before it parses them and pops it
/// when it is done, on every path, so that after any parse the stack holds its one initial vendor 0
/// again and a failed child never leaves a sibling under the wrong vendor.
class COptionInputContext {
public:
    using VendorStack = std::deque<CVendorID>;

    /// Neither pointer is owned. rawInput is the imported buffer (null for text and JSON); the current
    /// option is where the parse started, the root of resolver searches.
    COptionInputContext(const void* rawInput, COption* currentOption)
        : m_rawInput(rawInput), m_currentOption(currentOption), m_vendorStack{CVendorID(0)} {}
    COptionInputContext(const COptionInputContext&) = delete;
    COptionInputContext& operator=(const COptionInputContext&) = delete;
    virtual ~COptionInputContext() = default;

    const void* rawInput() const { return m_rawInput; }
    COption* currentOption() const { return m_currentOption; }
    /// The back element is the vendor in force.
    VendorStack& vendorStack() { return m_vendorStack; }
    const VendorStack& vendorStack() const { return m_vendorStack; }

private:
    const void* m_rawInput;
    COption* m_currentOption;
    VendorStack m_vendorStack;
};

} // namespace tav
