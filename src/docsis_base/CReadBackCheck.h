// CReadBackCheck.h - Generate's check of the options the file's own reader would read otherwise: joined
// with the option after them, or read as several.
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
/// as Generate writes it, reads the file with the import's own reading in trial (nothing is logged), and
/// compares, level by level down the containers, the bytes each option of the document wrote with the
/// bytes of each option the reader made of them. It runs once per Generate, not per edit: one generation,
/// one reading, and every level written again once or twice.
class CReadBackCheck {
public:
    /// An option of the document that the file's reader reads otherwise.
    struct Parted {
        CTagPath path;
        std::string name;
        /// Its TLVs are read together with those of the option after it.
        bool joined = false;
        /// Its TLVs are read as several options.
        bool split = false;
    };

    /// The profile is not owned and must outlive the check.
    explicit CReadBackCheck(CDocsisContext& profile) : m_profile(profile) {}

    /// The options below the document's root store, at any depth and in document order, that the import
    /// of the file Generate writes of it reads otherwise; inside an option that parts nothing is looked
    /// at. None where the document cannot be generated: Generate says why itself.
    std::vector<Parted> parted(const CGeneralPtr<COption>& root) const;

private:
    CDocsisContext& m_profile;
};

} // namespace tav
