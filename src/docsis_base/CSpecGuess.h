// CSpecGuess.h - the profile proposed for an imported boot file: the oldest of its family that defines
// every TLV of the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tav {

class CDocsisContext;

/// Chooses the profile the import dialog offers first. A file is read with the definitions of the
/// profile the user picks, and whatever that profile does not define cannot become an option of its own
/// kind, so the proposal must not be a profile that misses part of the file: among the profiles of the
/// file's family (PacketCable when the file starts with the start delimiter FE 01 01, else DOCSIS) the
/// oldest one that defines every TLV of the file, nested ones included, is proposed; when none does, the
/// newest.
///
/// Nested TLVs are walked as the definitions describe them: a container's value is read as TLVs with the
/// container's sub-tag and sub-length widths and after its length prefix, a container value longer than
/// one length field may be split into pieces. Only the top level of a DOCSIS file has pad bytes and ends
/// at the end-of-data tag; elsewhere tags 0 and 255 are TLVs like any other. The sub-options of a
/// vendor-specific container (43 at any depth) whose vendor identifier (its sub-option 8) names a vendor
/// other than the DOCSIS general extension FF-FF-FF belong to that vendor and count for no profile. A
/// container whose inside cannot be read is kept as its bytes by every profile that defines its tag: a
/// profile that reads every other TLV is taken only after one that reads the file whole. A malformed top
/// level ends the walk, as it ends the reading.
class CSpecGuess {
public:
    /// Spec name -> the context loaded for it; only names of the families are looked at.
    using Profiles = std::map<std::string, CDocsisContext*>;

    /// The DOCSIS profile names, oldest first.
    static const std::vector<std::string>& docsisFamily();
    /// The PacketCable profile names, oldest first.
    static const std::vector<std::string>& packetCableFamily();

    /// A PacketCable file starts with the start delimiter FE 01 01.
    static bool isPacketCable(const uint8_t* bytes, size_t length);

    /// The name to propose: of the file's family, the oldest loaded profile that covers the file, else
    /// the newest loaded one, else the family's newest name.
    static std::string propose(const uint8_t* bytes, size_t length, const Profiles& profiles);

    /// True when the context defines every TLV path of the file (vendor identifier 0), a container
    /// that cannot be read counting as defined by its tag.
    static bool covers(CDocsisContext& context, const uint8_t* bytes, size_t length);

private:
    enum class Fit { Whole, Damaged, None };
    static Fit _coverage(CDocsisContext& context, const uint8_t* bytes, size_t length, bool framed);
};

} // namespace tav
