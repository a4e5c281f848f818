// CSpecGuess.h - the profile proposed for an imported boot file: the oldest of its family that defines
// every TLV of the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tav {

class CDocsisContext;

/// Chooses the profile the import dialog offers first. A file is read with the definitions of the
/// profile the user picks, and whatever that profile does not define cannot become an option of its own
/// kind, so the proposal must not be a profile that misses part of the file: among the profiles of the
/// file's family (PacketCable when a top-level delimiter is present, else DOCSIS) the oldest one that
/// defines every TLV of the file, nested ones included, is proposed; when none does, the newest.
///
/// Nested TLVs are walked as the definitions describe them: a container's value is read as TLVs with the
/// container's sub-tag and sub-length widths and after its length prefix, a container value longer than
/// one length field may be split into pieces, pad bytes are skipped and the end-of-data tag ends a level.
/// The sub-options of a vendor-specific container (43 at any depth) whose vendor identifier (its
/// sub-option 8) names a vendor other than the DOCSIS general extension FF-FF-FF belong to that vendor
/// and count for no profile. A malformed container counts as not defined (no profile reads it as one); a
/// malformed top level ends the walk, as it ends the reading.
class CSpecGuess {
public:
    /// Spec name -> the context loaded for it; only names of the families are looked at.
    using Profiles = std::map<std::string, CDocsisContext*>;

    /// The DOCSIS profile names, oldest first.
    static const std::vector<std::string>& docsisFamily();
    /// The PacketCable profile names, oldest first.
    static const std::vector<std::string>& packetCableFamily();

    /// The types of the top level of the file, read as one-byte types and one-byte lengths up to the
    /// end-of-data tag (255) or up to a length that points past the end.
    static std::set<uint8_t> topLevelTypes(const uint8_t* bytes, size_t length);
    /// A PacketCable file starts and ends with the delimiter (254).
    static bool hasPacketCableTags(const std::set<uint8_t>& types);

    /// The name to propose: of the file's family, the oldest loaded profile that covers the file, else
    /// the newest loaded one, else the family's newest name.
    static std::string propose(const uint8_t* bytes, size_t length, const Profiles& profiles);

    /// True when the context defines every TLV path of the file (vendor identifier 0).
    static bool covers(CDocsisContext& context, const uint8_t* bytes, size_t length);
};

} // namespace tav
