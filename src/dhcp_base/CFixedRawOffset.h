// CFixedRawOffset.h - where one sub-option sits in the payload of a fixed-offset parent: tag, offset, length.
#pragma once

#include <cstdint>
#include <string>

namespace tav {

/// One entry of a definition's "fixed_offsets": the sub-option with this tag occupies length bytes
/// starting offset bytes into its parent's payload. The text form is "tag,offset,length".
class CFixedRawOffset {
public:
    CFixedRawOffset() = default;
    CFixedRawOffset(int32_t tag, int32_t offset, int32_t length)
        : m_tag(tag), m_offset(offset), m_length(length) {}
    CFixedRawOffset(const CFixedRawOffset&) = default;
    explicit CFixedRawOffset(const std::string& text) { string(text); }
    CFixedRawOffset& operator=(const CFixedRawOffset&) = default;
    virtual ~CFixedRawOffset() = default;

    /// Reads "tag,offset,length" after stripping blanks, double quotes and backslashes from both ends;
    /// each field is read as a leading decimal integer (no digits read as 0) and anything after a third
    /// comma is ignored. A missing field throws, and so does an offset or length outside 0..2147483647:
    /// the payload cannot be addressed backwards. Fields read before a failure keep their new values.
    virtual bool string(const std::string& text);

    /// The three fields in unsigned decimal joined by ",": a tag of -1 prints as 4294967295.
    virtual std::string string() const;

    int32_t tag() const { return m_tag; }
    int32_t offset() const { return m_offset; }
    int32_t length() const { return m_length; }
    void setTag(int32_t tag) { m_tag = tag; }
    void setOffset(int32_t offset) { m_offset = offset; }
    void setLength(int32_t length) { m_length = length; }

    bool operator==(const CFixedRawOffset& other) const {
        return m_tag == other.m_tag && m_offset == other.m_offset && m_length == other.m_length;
    }

private:
    int32_t m_tag = -1;
    int32_t m_offset = 0;
    int32_t m_length = 0;
};

} // namespace tav
