// CReadOtherwiseCheck.h - Generate's check of the options the file's own reader would read otherwise:
// joined with the option after them, or read as several.
#pragma once

#include "dhcp_base/CTagPath.h"
#include "standard/CGeneralPtr.h"

#include <string>
#include <vector>

namespace tav {

class CDocsisContext;
class COption;

/// A value longer than one length field holds is written as pieces of the largest length under repeated
/// headers of its tag, and the import joins a TLV of the largest length with the TLVs of its tag that
/// directly follow it, unless the first stands as an option of its own and its definition allows more
/// than one. The bytes do not say which was meant, so a document can make a file its own import reads
/// otherwise: an option whose value ends in a full piece comes back joined with a following option of its
/// tag; one whose value is split where a sub-option ends comes back as several.
///
/// Rather than keep a second copy of the reader's rule, the check asks the reader: it writes the document
/// as Generate writes it and reads the file with the import's own reading in trial (nothing is logged),
/// both noting where each option's TLVs lie (COptionPlaces). Level by level down the containers, it
/// compares the bytes each option of the document took with those each option of the reader took: nothing
/// is written again, so an option the reader makes of other bytes, however it would be written, is named
/// and the comparison goes on after it. It runs once per Generate, not per edit: one generation, one
/// reading.
class CReadOtherwiseCheck {
public:
    /// An option of the document that the file's reader reads otherwise.
    struct ReadOtherwise {
        CTagPath path;
        std::string name;
        /// Its TLVs are read together with those of the option after it.
        bool joined = false;
        /// Its TLVs are read as several options.
        bool split = false;
    };

    /// The profile is not owned and must outlive the check.
    explicit CReadOtherwiseCheck(CDocsisContext& profile) : m_profile(profile) {}

    /// The options below the document's root store, at any depth and in document order, that the import
    /// of the file Generate writes of it reads otherwise; inside an option so named nothing is looked at,
    /// nor is an option the reading did not reach, failing before it. None where the document cannot be
    /// generated: Generate says why itself.
    std::vector<ReadOtherwise> readOtherwise(const CGeneralPtr<COption>& root) const;

private:
    CDocsisContext& m_profile;
};

} // namespace tav
