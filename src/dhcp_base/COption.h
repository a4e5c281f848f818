// COption.h - the node of the option tree: definition, parent, protocol context and typed values.
#pragma once

#include "dhcp_base/COptionAttributes.h"
#include "dhcp_base/COptionOutputContext.h"
#include "dhcp_base/CTagPath.h"
#include "standard/CGeneralPtr.h"
#include "standard/CModuleName.h"
#include "standard/CObject.h"
#include "standard/CResettable.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tav {

class COption;

/// Failures of the pointers that own options carry this module's name.
template <> struct CModuleName<COption> { static constexpr const char* value = "dhcp_base"; };

class CDHCPContext;
class COptionInputContext;

/// One TLV option of a document. Every option object is a storage kind (CStorageOption) that is at the
/// same time a vector of its values and owns the codec of those values; everything outside the kinds
/// (codecs, store, generators, user interface) works through the virtual operations declared here and
/// through the typed access `storage`. Type tests use the definition's type, not the storage kind: an
/// expression option stands for the type its definition names.
///
/// Options are held by CGeneralPtr<COption>; the parent and context pointers never own. A pooled
/// option is blanked by reset() before it is handed out again.
///
/// Every option has a definition of its own by value, but a document holds thousands of options of a
/// few definitions: an option made by the factory shares the lookup's definition (shareDefinition) and
/// reads it through the const attributes(); only the non-const attributes() gives the option its own
/// copy, on first use, so a change never reaches the lookup or another option. The fresh definition of
/// the constructor is made only when it is asked for. Readers that do not change the definition use
/// definition().
class COption : public CObject, public CResettable {
public:
    /// A fresh definition for the one-tag path {tag} (type unknown until a kind or the factory sets it).
    COption(CDHCPContext* context, uint32_t tag, COption* parent);
    /// A fresh definition for the one-tag path {tag} of the given type: the option kinds name their own.
    COption(CDHCPContext* context, uint32_t tag, COption* parent, int32_t type);
    /// Copies definition, parent and context; values belong to the kinds and are not copied.
    COption(const COption& other);
    /// Copies definition, parent and context, then the values through assignValues, which fails when
    /// the two options store different value types.
    COption& operator=(const COption& other);
    using CObject::operator=;
    ~COption() override = default;

    /// Orders by tag, as unsigned numbers.
    bool operator<(const COption& other) const { return attributes().tag() < other.attributes().tag(); }

    COption* parent() const { return m_parent; }
    void setParent(COption* parent) { m_parent = parent; }

    /// The option's own definition, copied from the shared one first when the option has none yet.
    COptionAttributes& attributes();
    /// The definition as the option reads it, shared or its own.
    [[gnu::always_inline]] const COptionAttributes& attributes() const {
        // The shared definition is what nearly every read finds: it is tested first, wholly inline.
        if (m_ownDefinition == nullptr && m_sharedDefinition.isValid() && !m_blanked)
            return *m_sharedDefinition.get();
        return _unsharedDefinition();
    }
    /// The definition for reading, whatever the constness of the option: never copies the shared one.
    [[gnu::always_inline]] const COptionAttributes& definition() const { return attributes(); }
    /// Makes the option read the given definition, which nothing changes afterwards (a definition of the
    /// option lookup), instead of a copy of it; a changed definition of the option's own is dropped.
    void shareDefinition(const CGeneralPtr<COptionAttributes>& definition);

    /// The tag of the option's definition: the last of its tag path.
    [[gnu::always_inline]] uint32_t tag() const { return definition().tag(); }
    /// Whether the option is a TLV kept as its bytes: it stands where a container may be defined, and
    /// nothing lies below it.
    bool isRaw() const { return definition().type().type() == OPTION_RAW; }
    /// Whether the option holds others: it is of a container type, whose children are its values.
    bool holdsOthers() const { return definition().type().isContainer(); }

    /// True for subencoded and fixed-offset containers: they are the parent of their children, so they
    /// appear in their children's tag paths; topencoded containers and the store do not.
    bool isSubContainer() const;

    /// The tags from the top-most ancestor down to the option itself; {tag} without a parent. A null
    /// option gives the empty path.
    static CTagPath tagPath(const COption* option);

    /// The option's value vector V (std::vector<T>). Kinds that share a value type share the access;
    /// another value type throws "Cannot access storage for option %1.".
    template <class V> V& storage() {
        V* values = dynamic_cast<V*>(this);
        if (values == nullptr)
            _throwStorage();
        return *values;
    }
    template <class V> const V& storage() const {
        const V* values = dynamic_cast<const V*>(this);
        if (values == nullptr)
            _throwStorage();
        return *values;
    }

    /// Adds the values of the text form after the values already held.
    bool string(const std::string& text) override;
    /// The text form of the values.
    std::string string() const override = 0;

    /// Stores the context; the kinds also hand it to their codec.
    virtual void setContext(CDHCPContext* context) { m_context = context; }
    virtual CDHCPContext* context() const { return m_context; }

    /// Replaces the values by a copy of the other's (containers share the children).
    virtual void assignValues(const COption& other) = 0;
    /// Removes all values; containers drop their child pointers.
    virtual void clear() = 0;
    /// Blanks a recycled option: no values, tag path {0xFFFFFFFF}, type unknown. Codec and context stay.
    void reset() override;
    /// A deep copy made through the option factory of the context.
    virtual CGeneralPtr<COption> clone(CDHCPContext* context, COption* parent) const;

    /// Decodes one whole TLV and returns the position after it.
    virtual const uint8_t* fullInput(const uint8_t* data, uint32_t length, COptionInputContext* context);
    /// Encodes the option as a TLV (nothing when the output context leaves it out); returns the
    /// position after what was written.
    virtual uint8_t* fullOutput(uint8_t* out, uint32_t available, COptionOutputContext* context);
    /// Decodes value bytes whose header was read by the caller; appends the values.
    virtual const uint8_t* valueInput(const uint8_t* data, uint32_t length, COptionInputContext* context);
    /// Encodes the value bytes alone.
    virtual uint8_t* valueOutput(uint8_t* out, uint32_t available, COptionOutputContext* context);
    /// The number of value bytes the option encodes to.
    virtual uint32_t length() const { return 0; }
    /// The number of values (children for containers, bits for booleans).
    virtual uint32_t size() const { return 0; }
    /// Containers set their children's parent; value kinds do nothing.
    virtual void setChildParents() {}

    /// The path operations: only containers have sub-options; value kinds refuse every one.
    virtual bool defined(const CTagPath& path, int32_t type, uint32_t level) const = 0;
    virtual uint32_t instanceCount(const CTagPath& path, int32_t type) const = 0;
    virtual void erase(const CTagPath& path, uint32_t level) = 0;
    virtual CGeneralPtr<COption> append(CGeneralPtr<COption> option, const CTagPath& path) = 0;
    virtual CGeneralPtr<COption> overwrite(CGeneralPtr<COption> option, const CTagPath& path) = 0;
    virtual int32_t findInstance(const CTagPath& path, CGeneralPtr<COption>& out, int32_t start,
                                 int32_t type) const = 0;
    virtual CGeneralPtr<COption> find(const CTagPath& path, int32_t type, uint32_t level) const = 0;
    virtual bool find(const CTagPath& path, CGeneralPtr<COption>& out, int32_t type,
                      uint32_t level) const = 0;

    /// Adds the values of the text form, parsed within the given input context.
    virtual bool string(const std::string& text, COptionInputContext* context) = 0;
    /// Adds the values of the JSON value text, parsed within the given input context.
    virtual bool json(const std::string& text, COptionInputContext* context) = 0;
    virtual bool json(const std::string& text);
    /// The JSON value text of the values.
    virtual std::string json() const = 0;

    /// The name of a store; empty for every other option.
    virtual std::string storeName() const { return std::string(); }

    /// What the reading of one TLV took from a file: the whole TLV (its header and every piece of a split
    /// value), and the value bytes read (the pieces joined where they were read as one value).
    struct ReadTlv {
        const uint8_t* tlv;
        uint32_t size;
        const uint8_t* value;
        uint32_t length;
        /// Whether the reading took the value to its end.
        bool whole;
    };
    /// Why the option, just read from the TLV, would not be written back as those bytes; null when it
    /// would. The codec of the kind answers: only it knows whether its reading keeps every byte.
    virtual const char* notHeldReason(const ReadTlv& read) = 0;

protected:
    /// False when the output context leaves this option out: a server control option while those are
    /// not included, or an excluded tag.
    [[gnu::always_inline]] bool _isWritten(const COptionOutputContext* context) const {
        // Asked once per option written: the common answer, everything is written, costs no call.
        return context == nullptr || (context->includeServerControl() && !context->excludesAny()) ||
               _isWrittenUnder(*context);
    }

private:
    /// _isWritten for an output context that leaves something out.
    bool _isWrittenUnder(const COptionOutputContext& context) const;

    [[noreturn]] void _throwStorage();
    [[noreturn]] void _throwStorage() const;

    /// Makes the option's own definition when it has none to read: the shared one as reset() left it
    /// (tag path {0xFFFFFFFF}, type unknown), or the constructor's, the path {tag} with its type.
    const COptionAttributes& _freshDefinition() const;
    /// attributes() when the shared definition is not the one read: the option's own, else the fresh one.
    const COptionAttributes& _unsharedDefinition() const;

    // The definition is the first of: the option's own, the shared one, the fresh one of the
    // constructor (made on first access from tag and type). A pooled option is reset before every
    // reuse and given a new shared definition right after; reset() only marks the shared one blanked
    // (m_blanked), and the blanked copy is made only if something reads it in between.
    mutable std::unique_ptr<COptionAttributes> m_ownDefinition;
    CGeneralPtr<COptionAttributes> m_sharedDefinition;
    mutable bool m_blanked = false;
    uint32_t m_freshTag;
    int32_t m_freshType = OPTION_UNKNOWN;
    COption* m_parent;
    CDHCPContext* m_context;
};

} // namespace tav
