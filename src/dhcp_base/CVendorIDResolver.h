// CVendorIDResolver.h - turns a container's "context_vendor_id" setting into the vendor of its children.
#pragma once

#include "dhcp_base/COption.h"
#include "dhcp_base/CTagPath.h"
#include "dhcp_base/CVendorID.h"
#include "standard/CGeneralPtr.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tav {

class CDHCPContext;
class COptionInputContext;

/// The same tag path means different options for different vendors, so before a subencoded or
/// fixed-offset container creates its children it must know under which vendor they are defined. Its
/// definition says so in one of four forms: nothing (keep the vendor in force), a list of tag paths in
/// angle brackets naming an option of the tree that holds the vendor (the first one found wins), an
/// expression in square brackets, or a number. Made on the stack for one resolution; it never changes
/// the tree nor the input context, the caller pushes what it returns.
///
/// It answers as a reader of the whole tree, reading from its first option on, answers when it reaches
/// the container's children: an option named in the list counts only where that reader has read it by
/// then, before the container, or as the first sub-option of the container that names the vendor, which is
/// read ahead of the others. Whether the tree is being read (an import, Open) or stands whole (an edit
/// asks), the answer is the same, and so it is the one a file's reader gives.
class CVendorIDResolver {
public:
    /// None is owned. The search root is where the whole parse started (the document root on an import);
    /// either may be null. `inPlaceOf` is the option of the tree that the one being read replaces, where
    /// one is read to take another's place (COptionInputContext::inPlaceOf).
    CVendorIDResolver(COption* container, COption* searchRoot, const COption* inPlaceOf = nullptr)
        : m_container(container), m_searchRoot(searchRoot), m_inPlaceOf(inPlaceOf) {}
    virtual ~CVendorIDResolver() = default;

    /// The vendor for the container's children; current is the vendor in force.
    CVendorID find(const CVendorID& current) const;

    /// The option a reader makes of the value bytes of a TLV of the tag that names the vendor of its
    /// siblings, read ahead of them: the option of the tag's definition under the vendor (raw bytes where
    /// none is defined) with the bytes read in, or null where they do not read. An import reads the
    /// identifier of a container so, and a raw identifier of a document is read so for the same answer.
    /// The parent is null at the top level.
    static CGeneralPtr<COption> readAhead(CDHCPContext* context, COption* parent, uint32_t tag,
                                          const CVendorID& vendor, const uint8_t* value, uint32_t length,
                                          COptionInputContext& trial);

    /// Refuses the option that names the vendor of its siblings unless it holds one value as the line is
    /// read: typed as an expression (_refuseExpression()) or as a list (_refuseList()). Open, the edits and
    /// the reading of the file all ask this one check.
    static void refuseUnlessOneValue(const COption& option);
    /// Refuses the option, as refuseUnlessOneValue() does, where the definitions name its tag path as a
    /// vendor identifier (COptionLookup::isVendorIdentifier), wherever it stands; raw bytes are refused where
    /// the file's reader reads them as a list. Open, every edit and the import read every identifier of a
    /// container so, not only the one the resolver reads: the bytes of an identifier are one value, or
    /// refused, alike on each road.
    static void checkIdentifier(const COption& option);

private:
    /// Refuses the option, typed as an expression, as the option that names the vendor of its siblings:
    /// "Value [0xFFFFFF] is an expression, which VendorIdentifier does not take." / "VendorIdentifier is
    /// needed when the line is read, to know the vendor of the options beside it; an expression is worked
    /// out only later.". Its siblings are read under that vendor as the line is read, and an expression,
    /// which may read other options, has its value only once the whole document is.
    [[noreturn]] static void _refuseExpression(const COption& option);
    /// Refuses the option, typed as a list of values ("FF-FF, FF"), as the option that names the vendor of
    /// its siblings: "Value FF-FF, FF is a list, which VendorIdentifier does not take." / "VendorIdentifier
    /// names the vendor of the options beside it by one value; of a list only the first would name it,
    /// while the file holds them all.". A list of bytes measured together may be as long as one
    /// identifier, and its siblings would be read under another vendor than the file's reader finds.
    [[noreturn]] static void _refuseList(const COption& option);
    /// False when the setting is no list of tag paths; otherwise resolves it or throws.
    bool _isTagpath(CVendorID& result, const CVendorID& current) const;
    /// False when the text is not bracketed; otherwise the low 32 bits of the first result.
    bool _evaluateVendorID(const std::string& text, CVendorID& result) const;
    /// False when the text is no number in the C library's base-0 notation, is 0 written any other way
    /// than "0", or is larger than a 32-bit vendor number can be.
    bool _parseVendorID(const std::string& text, CVendorID& result) const;
    /// The vendor that the first value of a resolver option stands for.
    CVendorID _resolveVendorID(CGeneralPtr<COption> resolverOption) const;
    /// The vendor number that a byte-sequence resolver option (a vendor identifier such as 00-10-95)
    /// holds, or the vendor of the class its hex text names in the vendor lookup.
    CVendorID _vendorOfBytes(CGeneralPtr<COption> resolverOption) const;
    /// The option that the token's path names, searched relative to the nearest container of the chain
    /// that the path lies below, else from the search root, where a reader has read it when it reaches the
    /// container's children; false when there is none.
    bool _findResolver(const CTagPath& path, CGeneralPtr<COption>& found) const;
    /// Whether a reader of the whole tree has read the option when it reaches the container's children.
    bool _readBefore(const COption& option) const;
    /// The first child of the container that names the vendor of its siblings: the one a reader reads ahead.
    const COption* _firstIdentifier() const;
    /// The place of the child among the holder's children; where it is not among them (it is being read),
    /// the place of the option it replaces, else after all of them.
    size_t _place(const COption& holder, const COption* child) const;
    /// A raw identifier read as a reader reads its bytes (readAhead()); null where they do not read.
    static CGeneralPtr<COption> _asRead(const COption& raw);
    [[noreturn]] void _throwMissing(const std::string& what) const;

    COption* m_container;
    COption* m_searchRoot;
    const COption* m_inPlaceOf;
};

} // namespace tav
