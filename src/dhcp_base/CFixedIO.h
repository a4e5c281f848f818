// CFixedIO.h - codec of the fixed-offset kind: children packed at fixed byte positions of one value.
#pragma once

#include "dhcp_base/CEncodedIO.h"

#include <cstdint>
#include <vector>

namespace tav {

class CFixedRawOffset;

/// Some options pack several fields into one value at fixed byte positions instead of carrying
/// sub-TLVs. Such a value is a container whose children are the fields: each child is an ordinary
/// option of the tree, but on the wire it has no header; its value bytes sit at the offset and length
/// that the container's "fixed_offsets" assigns to the child's tag (length 0: the rest of the value).
///
/// Text and JSON forms, the children's parent, their tag paths and their vendor are those of a nested
/// container, so this codec is one; the binary form differs, and so does one rule of the text form: a
/// field's value in square brackets is no expression here, every child keeps its definition's kind.
///
/// Output never leaves a byte of the value to chance: the value runs to the end of the furthest field
/// that is written, every field keeps its declared length, and the bytes no child writes (gaps, the
/// unused tail of a field) are zero. A field that does not lie inside the space given is refused rather
/// than written past it. With "arrayed" set the layout repeats: on input record after record, on output
/// a child whose tag the current record already holds starts the next record, so a decoded value is
/// written back as it was read.
class CFixedIO : public CSubEncodedIO {
public:
    explicit CFixedIO(CDHCPContext* context) : CSubEncodedIO(context) {}
    CFixedIO(const CFixedIO&) = default;
    ~CFixedIO() override = default;

    /// Reads the header with the widths of the option's parent (its own length width where its definition
    /// sets one); the caller goes on after the length the header announced, whatever the fields covered.
    const uint8_t* fullInput(const uint8_t* source, uint32_t available, uint32_t& tag, Values& values,
                             COption* option, COptionInputContext* context) override;
    /// Appends one child per "fixed_offsets" entry (per record when arrayed), in ascending tag order,
    /// and returns the position after the furthest field. A field beyond the value, or a child that
    /// fails, fails the whole value and appends nothing.
    const uint8_t* valueInput(const uint8_t* source, uint32_t length, Values& values, COption* option,
                              COptionInputContext* context) override;
    uint8_t* valueOutput(uint8_t* destination, uint32_t available, Values& values, COption* option,
                         COptionOutputContext* context) override;
    /// Nothing at all when no field writes anything: unlike an empty container, a fixed-offset value of
    /// no bytes could not be read back, its fields lying beyond its end.
    uint8_t* fullOutput(uint8_t* destination, uint32_t available, uint32_t tag, Values& values,
                        COption* option, COptionOutputContext* context) override;
    /// The bytes the value occupies: the end of the furthest field whose child writes something.
    uint32_t valueLength(const Values& values, const COption* option) const override;
    /// Fields may overlap, leave gaps or lie beyond what was read: only writing the value again tells.
    const char* notHeldReason(COption& option, const COption::ReadTlv& read) const override {
        return CAbstractIO::notHeldReason(option, read);
    }
    /// The nested container's JSON form; in the text form every child takes its definition's kind, so a
    /// bracketed value is handed to the field's own codec instead of making an expression child.
    bool set(std::string text, Values& values, COption* option, COptionInputContext* context,
             bool json) override;

private:
    /// Where one child goes, relative to the start of the value.
    struct Placement {
        COption* child;
        const CFixedRawOffset* entry; ///< null when the child's tag has no entry
        uint64_t start;
        uint64_t end; ///< the field's end when its child writes something, else its start
    };
    /// The placement of every child in vector order, and the end of the furthest field.
    std::vector<Placement> _layout(const Values& values, const COption* option, uint64_t& extent) const;
};

using CFixedOffsetOption = CStorageOption<CGeneralPtr<COption>, CFixedIO, OPTION_FIXED_OFFSET>;

} // namespace tav
