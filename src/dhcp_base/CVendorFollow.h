// CVendorFollow.h - the vendor follow step: after the vendor of a container's children changed, they are
// read again under the vendor now in force, as the reader of the file's bytes reads them.
#pragma once

#include "dhcp_base/COption.h"
#include "dhcp_base/COptionAttributes.h"
#include "dhcp_base/CTagPath.h"
#include "dhcp_base/CVendorID.h"
#include "standard/CGeneralPtr.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace tav {

class CDocumentRules;

/// An edit of a vendor identifier (a change, a deletion, an insert, a paste) moves the children of the
/// containers it names to another vendor. The file's bytes do not change; what the document shows of them
/// must be what a reader of those bytes makes of them under the vendor now in force, or the text would not
/// open again as the same options.
///
/// - A child whose tag keeps its definition stays as it is (an expression included), and so does a raw
///   child made under the vendor in force: it is what the user or the file gave. The step goes down into
///   what stays.
/// - Any other child is read from its bytes under the definition of its tag there, where that definition
///   holds them exactly, as an import decides; otherwise it is kept as a raw option of the same bytes, in
///   its place.
/// - A raw child the step made earlier of a typed option (a memory) gives that very option back where all
///   of it, at every depth, reads as itself under the vendors now in force: an edit and its reverse then
///   give the document back, even where the bytes alone could not (an expression, a string without a
///   value). The option comes back as the user typed it; what a vendor change made inside it is read from
///   its bytes again, as any other child.
///
/// Made for one question on the rules of the document; it changes nothing but the container it follows.
class CVendorFollow {
public:
    /// A raw option that following a vendor made of a typed one, and the typed one. It holds while the raw
    /// option holds the bytes it was made with, whatever an expression among them reads now: bytes the user
    /// typed over are no longer what the typed option was.
    struct Memory {
        CGeneralPtr<COption> raw;
        CGeneralPtr<COption> typed;
        /// The raw option's value bytes when it was made: while it holds them, it stands for the typed one.
        std::vector<uint8_t> bytes;
    };
    /// The memories of a document by their raw option. The document keeps it, and forgets a memory when its
    /// raw option leaves the document; the step only reads it.
    using Remembered = std::unordered_map<const COption*, Memory>;

    /// What following the vendor in force did to a container's children, by tag path.
    struct VendorChange {
        /// Options kept as raw bytes: no definition under the vendor now in force holds them, children and
        /// what a child read again holds, at any depth. What a memory brings back is what the user typed,
        /// not bytes this change kept.
        std::vector<CTagPath> kept;
        /// Children read again as the definition of their tag under the vendor now in force, and the ones
        /// a memory brought back.
        std::vector<CTagPath> read;
        /// The memories of the raw options the step made, to be kept once the edit stands.
        std::vector<Memory> remember;
        /// The raw options the step took out of the document (read again, or inside a child kept as
        /// bytes): their memories go once the edit stands.
        std::vector<const COption*> forget;
    };

    /// How far an edit moves options to another vendor: nowhere; the children of the container it edits,
    /// where it touched one of the container's vendor identifiers; or, besides, every container of the
    /// document whose vendor an identifier the edit touched (the option edited, anything inside what it
    /// takes, makes or replaces) names from outside it.
    enum class Reach { None, Container, Document };

    /// Neither is owned; both must outlive the step. The memories may be null.
    CVendorFollow(const CDocumentRules& rules, const Remembered* remembered)
        : m_rules(rules), m_remembered(remembered) {}

    /// Lets the container's children follow the vendor now in force, at every depth below it. Every
    /// replacement is made before any is put in place: throws, changing nothing, where the vendor of a
    /// container cannot be told (the resolver's failure), where a child cannot be written (an expression
    /// that does not evaluate), where a child without a value would have to be kept as bytes, which
    /// would add to the file an option it does not hold, or where a child kept as bytes would be written
    /// otherwise than the option writes it now (a value of the largest length a field holds, which the
    /// option writes in two pieces).
    VendorChange follow(COption* container) const;

    /// The reach of an edit of the option in the container (the document's root for the top level);
    /// `fresh` is the option that replaces it, where one does.
    Reach reach(const COption* container, const COption& edited, const COption* fresh = nullptr) const;
    /// The containers of the document whose definitions name a vendor identifier outside them, in document
    /// order, none inside another (its follow step goes down into what it holds): those an edit of
    /// Reach::Document makes follow, besides the container it edits.
    std::vector<COption*> namedFromOutside() const;

    /// The raw options of the option's subtree, the option included: what leaves the document with it.
    static void rawInside(const COption& option, std::vector<const COption*>& found);

private:
    using Children = std::vector<CGeneralPtr<COption>>;

    /// A child that following the vendor replaces; `broughtBack` where a memory gives it back.
    struct Planned {
        Children* children;
        size_t index;
        CGeneralPtr<COption> option;
        bool broughtBack;
    };
    /// The replacements following the vendor makes below the container, in the order they are put in place.
    void _plan(COption* container, std::vector<Planned>& plan) const;
    /// Calls visit(children, index, vendor, definition) for each child of the container, with the vendor it
    /// is defined under there and the definition of its tag under that vendor (null where none is), until a
    /// visit answers false; answers whether none did. An empty container answers true.
    template <typename Visit> bool _eachChild(COption* container, Visit visit) const;
    /// Whether the child keeps its place as it is under the vendor and the definition now in force there.
    bool _stays(const COption& child, const CVendorID& vendor,
                const CGeneralPtr<COptionAttributes>& now) const;
    /// Whether the option stays as it is under the vendor and the definition now in force where it stands,
    /// and so does everything it holds, at every depth, under the vendors in force there: its text opens
    /// there as the same options. Raw bytes inside it read as themselves anywhere, as Open reads the bytes
    /// of a tag number as bytes.
    bool _readsAsItself(COption& option, const CVendorID& vendor,
                        const CGeneralPtr<COptionAttributes>& now) const;
    /// A copy, standing in the container, of the option the remembered raw child was made of, where all of
    /// it reads as itself there; null otherwise. The memory itself is not touched.
    CGeneralPtr<COption> _broughtBack(COption* container, COption& raw, const CVendorID& vendor,
                                      const CGeneralPtr<COptionAttributes>& now) const;
    /// The option's bytes as the definition of its tag under the vendor reads them in the container, as an
    /// import reads a TLV: null where that definition does not hold them exactly (they do not decode, or
    /// would be written back otherwise), as the step then keeps them as bytes.
    CGeneralPtr<COption> _readExactly(COption* container, COption& option, const CVendorID& vendor) const;
    /// The child read from its bytes under the vendor, where the definition there holds them exactly;
    /// otherwise the child itself when it is raw, else a raw option of its bytes.
    CGeneralPtr<COption> _readUnder(COption* container, const CGeneralPtr<COption>& child,
                                    const CVendorID& vendor, const CGeneralPtr<COptionAttributes>& now) const;

    /// Whether the option, or anything it holds, stands where the definitions name a vendor identifier of a
    /// container it does not stand in.
    bool _holdsOutsideIdentifier(const COption& option) const;
    /// Adds the containers below the holder that namedFromOutside() lists.
    static void _namedFromOutside(COption& holder, std::vector<COption*>& found);

    const CDocumentRules& m_rules;
    const Remembered* m_remembered;
};

} // namespace tav
