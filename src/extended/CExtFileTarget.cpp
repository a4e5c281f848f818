// CExtFileTarget.cpp - file names from expressions.
#include "extended/CExtFileTarget.h"

#include "standard/tav_text.h"

void CExtFileTarget::reconfigure(const std::string& setting) {
    // A plain name becomes a quoted constant, so that it evaluates to itself whatever it holds.
    const std::string text = tav::is_bracketed(setting) ? setting : tav::quote(setting);
    try {
        m_fileName = text;
    } catch (tav::CException& e) {
        e.setObject(this);
        throw;
    }
    CFileTarget::reconfigure(text);
}

std::string CExtFileTarget::fileName() {
    const tav::CMultiVariant& results = *m_fileName;
    if (results.empty())
        return std::string();
    return results.begin()->string();
}
