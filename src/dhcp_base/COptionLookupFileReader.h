// COptionLookupFileReader.h - reads a spec file tree's definition records into an option lookup.
#pragma once

#include "dhcp_base/COptionLookup.h"
#include "extended/CSpecFileReader.h"
#include "standard/CGeneralPtr.h"

#include <string>

namespace tav {

/// Turns every definition record of a spec file and of the files it includes into a definition, and
/// hands them to the lookup only once the whole tree has been read: a spec that fails anywhere leaves
/// the lookup with its built-ins, never with half a spec. A later record replaces an earlier one with
/// the same tag path and vendor id, whichever file either came from.
class COptionLookupFileReader : public CSpecFileReader {
public:
    /// Included directories contribute their "*.inc" files.
    explicit COptionLookupFileReader(CGeneralPtr<COptionLookup> lookup);
    ~COptionLookupFileReader() override = default;

    /// Reads the spec file tree, then merges the collected definitions into the lookup. On failure the
    /// collected definitions are dropped and the exception passes on.
    void execute(std::string directory, std::string fileName) override;

protected:
    /// Reads one record as a definition and collects it under its (tag path, vendor id).
    void _processRecord(const std::string& text, unsigned line) override;

private:
    CGeneralPtr<COptionLookup> m_lookup;
    COptionLookup::Definitions m_definitions;
};

} // namespace tav
