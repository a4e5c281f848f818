// COptionLookupFileReader.cpp - reads a spec file tree's definition records into an option lookup.
#include "dhcp_base/COptionLookupFileReader.h"

#include "standard/CException.h"

namespace tav {

COptionLookupFileReader::COptionLookupFileReader(CGeneralPtr<COptionLookup> lookup)
    : CSpecFileReader(lookup->controller(), "*.inc"), m_lookup(lookup) {}

void COptionLookupFileReader::execute(std::string directory, std::string fileName) {
    m_definitions.clear();
    try {
        CSpecFileReader::execute(directory, fileName);
    } catch (const CException&) {
        // The records collected so far are dropped before the exception passes on, so the lookup
        // never receives half a spec.
        m_definitions.clear();
        throw;
    }
    // The merge runs only once the whole tree has been read; it replaces definitions stored under
    // the same keys.
    m_lookup->merge(m_definitions);
    m_definitions.clear();
}

void COptionLookupFileReader::_processRecord(const std::string& text, unsigned) {
    CGeneralPtr<COptionAttributes> definition(new COptionAttributes);
    definition->string(text);
    // insert_or_assign lets a later record with the same tag path and vendor id replace an earlier
    // one.
    m_definitions.insert_or_assign(COptionLookupHelper(definition->tagPath(), definition->vendorId()),
                                   definition);
}

} // namespace tav
