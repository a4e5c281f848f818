// CEncodedIO.h - codec of the container kinds: children as complete TLVs, as brace groups, as JSON.
#pragma once

#include "dhcp_base/CAbstractIO.h"
#include "dhcp_base/CFindHelper.h"
#include "dhcp_base/COption.h"
#include "dhcp_base/CStorageOption.h"
#include "dhcp_base/CTagPath.h"
#include "dhcp_base/CVendorID.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tav {

class CChildVendors;
class COptionFactory;
class CStringMap;

/// The value of a container is its children. In binary each child is a whole TLV (after an optional
/// length prefix of "len_prefix_width" bytes); in text each is a group "{ Name = value }"; in JSON an
/// object with tag path, name, type, arrayed, vendor id and value. The codec works on the vector and
/// option its caller passes and keeps nothing between calls.
///
/// Reading keeps every byte of a child that its header frames: a child whose tag has no definition is
/// kept as a raw option (its tag and bytes), and so is one that its definition cannot hold exactly (it
/// does not decode, it would be written back differently, or part of it would be skipped), which is also
/// logged and noted in the input context with its tag path. A length that reaches past the container
/// fails the container (its parent then keeps it raw). Only the framed top level of a cable modem file
/// knows pads (tag 0) and the end tag; inside a container both are children like any other. Whatever a
/// child consumed, the next sibling starts where the child's announced length ends. A child whose TLV
/// has the largest length is joined with the TLVs of its tag that directly follow it as the pieces of one
/// value, unless it stands as an option of its own and its definition allows more than one; what it was
/// read as, joined or apart, is noted in the input context (COptionInputContext::PieceNote). In text a
/// child named by a number is a raw option of that tag. Where the input or output context carries a
/// record of places (COptionPlaces), reading notes there the bytes each child kept takes, from its header
/// to where the next sibling starts, and writing the bytes each child wrote, both counted from the start
/// of the container's value.
///
/// The two concrete forms differ in where the children live (their tag paths and parent) and in the
/// vendor they are created under.
class CEncodedIO : public CAbstractIO {
public:
    using Values = COptionChildren;

    explicit CEncodedIO(CDHCPContext* context) : CAbstractIO(context) {}
    CEncodedIO(const CEncodedIO&) = default;
    ~CEncodedIO() override = default;

    virtual const uint8_t* fullInput(const uint8_t* source, uint32_t available, uint32_t& tag, Values& values,
                                     COption* option, COptionInputContext* context);
    /// Appends the decoded children; returns the position after the last TLV consumed.
    virtual const uint8_t* valueInput(const uint8_t* source, uint32_t length, Values& values, COption* option,
                                      COptionInputContext* context);
    /// The header is written even when the children write nothing: an empty container is its tag with
    /// length 0. SNMP objects among the children, at any depth, keep their long form only while the
    /// container fits one piece (COptionOutputContext::shortestSnmpForms).
    virtual uint8_t* fullOutput(uint8_t* destination, uint32_t available, uint32_t tag, Values& values,
                                COption* option, COptionOutputContext* context);
    virtual uint8_t* valueOutput(uint8_t* destination, uint32_t available, Values& values, COption* option,
                                 COptionOutputContext* context);
    /// The children's value lengths; headers and prefix are not counted, except the tag (and zero
    /// length) of a control child, which is all it writes. Decides whether anything is written, and
    /// serves as a first space check.
    virtual uint32_t valueLength(const Values& values, const COption* option) const;
    /// Each child has answered for itself, in its own place, as it was read: what is left is whether the
    /// value was read to its end. Writing the container again would repeat every child's answer at every
    /// level above it.
    const char* notHeldReason(COption& option, const COption::ReadTlv& read) const override;
    virtual std::string string(const Values& values, const COption* option, bool json) const;
    /// Appends the children the text (or JSON) describes; children before a failing group stay.
    virtual bool set(std::string text, Values& values, COption* option, COptionInputContext* context,
                     bool json);

    /// The tag path under which the children's definitions are found.
    virtual CTagPath containerPath(const COption* option) const = 0;
    /// The parent the children get, which also decides their header widths.
    virtual COption* childParent(COption* option) const = 0;
    /// Pushes the vendor of the children and returns it.
    virtual CVendorID enterVendorContext(COption* option, COptionInputContext* context) = 0;
    /// Pops the vendor pushed by enterVendorContext; nothing on an empty stack.
    virtual void leaveVendorContext(COptionInputContext* context);

    /// Holds the vendor of a container's children for exactly as long as the children are parsed: the
    /// vendor is popped on every way out, a thrown exception included.
    class CVendorScope {
    public:
        CVendorScope(CEncodedIO& io, COption* option, COptionInputContext* context)
            : m_io(io), m_context(context), m_vendor(io.enterVendorContext(option, context)) {}
        CVendorScope(const CVendorScope&) = delete;
        CVendorScope& operator=(const CVendorScope&) = delete;
        ~CVendorScope() { m_io.leaveVendorContext(m_context); }

        const CVendorID& vendor() const { return m_vendor; }

    private:
        CEncodedIO& m_io;
        COptionInputContext* m_context;
        CVendorID m_vendor;
    };

    /// The group of a text child without its braces and without a pair of double quotes that encloses
    /// all of it; quotes that belong to the value stay.
    static std::string _ungroup(std::string group);

private:
    /// Enters the vendor scope of the option's children, once the vendor identifier read ahead has been
    /// seen by the resolver; the values from `held` on are taken out again either way.
    void _enterVendorScope(std::optional<CVendorScope>& scope, Values& values, size_t held, COption* option,
                           COptionInputContext* context);

    /// A further piece of a split child value: where it starts after the first piece's value, how long.
    struct Piece {
        uint32_t offset;
        uint32_t length;
    };
    /// Which vendor each child of the option is defined under, the vendor in force outside it read from
    /// the input context.
    CChildVendors _childVendors(COption* option, COptionInputContext* context) const;
    /// The bytes from the child's value on that belong to it: its value and every piece that continues
    /// it (a piece of the largest length directly followed by a non-empty TLV of the same tag, with only
    /// pads between them where skipPads), whose places are added to pieces. remaining counts the bytes
    /// from the value to the container's end; tagWidth and lengthWidth are the widths of the child's tag
    /// and length fields.
    uint32_t _continuation(const uint8_t* value, uint32_t length, uint32_t remaining, uint32_t tag,
                           uint32_t tagWidth, uint32_t lengthWidth, bool skipPads,
                           std::vector<Piece>& pieces) const;
    /// The value bytes of the pieces.
    static uint64_t _pieceBytes(const std::vector<Piece>& pieces);
    /// An upper bound of the number of TLVs in the bytes, read from their headers alone: the children
    /// vector is given its room once instead of growing by copies through the whole value.
    static uint32_t _countHeaders(const uint8_t* position, uint32_t remaining, uint32_t tagWidth,
                                  uint32_t lengthWidth, bool framed, uint32_t endTag);
    void _setText(const std::string& text, Values& values, COption* option, COptionInputContext* context);
    void _setJSON(const std::string& text, Values& values, COption* option, COptionInputContext* context);
    /// Creates, fills and appends one child named by its definition; the value text decides whether it
    /// is an expression.
    void _addChild(const COptionAttributes& definition, const CVendorID& vendor, const std::string& value,
                   bool json, Values& values, COption* option, COptionInputContext* context);
    /// Creates and appends the child that a text group names: a raw option for a tag written as a
    /// number, else the definition of the name under the vendor (a vendor identifier under the vendor
    /// outside). With identifiersOnly only a vendor identifier is made; false when the name is none.
    /// outerDefinition keeps the name's definition under the vendor outside once it is looked up, so that
    /// the identifiers' pass and the pass in order look each child up once.
    bool _addNamed(const std::string& name, const std::string& value, bool json, const CVendorID& vendor,
                   const CChildVendors& vendors, bool identifiersOnly, Values& values, COption* option,
                   COptionInputContext* context, CGeneralPtr<COptionAttributes>& outerDefinition);
    /// Creates, fills and appends the child that a JSON object describes, under the vendor.
    void _addObject(const CStringMap& object, const CVendorID& vendor, Values& values, COption* option,
                    COptionInputContext* context);
    /// Creates, fills and appends a raw child of the tag.
    void _addRaw(uint32_t tag, const CVendorID& vendor, const std::string& value, bool json, Values& values,
                 COption* option, COptionInputContext* context);
    /// The name of the definition the lookup holds for the child, found as the text form finds it.
    std::string _definitionName(const COption& child) const;
    /// A child at the path that failed to decode goes to the log of the context's controller, except in
    /// a trial; a context that tallies the log counts it instead.
    void _logDropped(CException& e, const CTagPath& path, COptionInputContext* input) const;

    /// Reads the first vendor identifier among the TLVs ahead and appends it, so that the vendor resolver
    /// finds it; nothing when there is none or it cannot be read.
    void _readIdentifier(const uint8_t* position, uint32_t remaining, const CChildVendors& vendors,
                         Values& values, COption* option, COptionInputContext* context);
    /// The child, made for its TLV, decoded from its value bytes: its pieces joined (into joined) where
    /// they cannot stand apart, pieces cleared where they stay apart (always for a raw child); the result
    /// is the child or, where its first piece stands alone, the option decoded from that piece. whole
    /// tells whether the child's reading took its value to the end.
    CGeneralPtr<COption> _decodeChild(COptionFactory& factory, CGeneralPtr<COption> child,
                                      const CVendorID& vendor, const uint8_t* value, uint32_t length,
                                      std::vector<Piece>& pieces, std::vector<uint8_t>& joined, bool& whole,
                                      COption* parent, COptionInputContext* context);
    /// The TLV's value kept as a raw option of its tag, with the length width the tag has there.
    CGeneralPtr<COption> _keepRaw(COptionFactory& factory, uint32_t tag, const CVendorID& vendor,
                                  uint32_t lengthWidth, const uint8_t* value, uint32_t length,
                                  COption* parent, COptionInputContext* context) const;
    /// True when the bytes decode into the child whole, without a failure anywhere inside; nothing is
    /// logged or noted.
    bool _decodesWhole(CGeneralPtr<COption> child, const uint8_t* value, uint32_t length,
                       COptionInputContext* context) const;
};

/// Children of the top-level container (the store among them) are top-level options: no parent, the
/// protocol's header widths, and always vendor 0.
class CTopEncodedIO : public CEncodedIO {
public:
    explicit CTopEncodedIO(CDHCPContext* context) : CEncodedIO(context) {}
    CTagPath containerPath(const COption* option) const override;
    COption* childParent(COption* option) const override;
    CVendorID enterVendorContext(COption* option, COptionInputContext* context) override;
};

/// Children of a nested container have it as their parent, use its sub-widths, and live under the vendor
/// that its definition's "context_vendor_id" resolves to.
class CSubEncodedIO : public CEncodedIO {
public:
    explicit CSubEncodedIO(CDHCPContext* context) : CEncodedIO(context) {}
    CTagPath containerPath(const COption* option) const override;
    COption* childParent(COption* option) const override;
    CVendorID enterVendorContext(COption* option, COptionInputContext* context) override;
};

using CSubEncodedOption = CStorageOption<CGeneralPtr<COption>, CSubEncodedIO, OPTION_SUBENCODED>;
using CTopEncodedOption = CStorageOption<CGeneralPtr<COption>, CTopEncodedIO, OPTION_TOPENCODED>;

} // namespace tav
