// CStorageOption.h - the one implementation of an option kind: a value vector and the codec over it.
#pragma once

#include "dhcp_base/CDHCPContext.h"
#include "dhcp_base/CDHCPMediator.h"
#include "dhcp_base/CFindHelper.h"
#include "dhcp_base/COption.h"
#include "dhcp_base/COptionFactory.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tav {

/// An option of kind N whose values are T, coded by IO. The option is at the same time its value
/// vector, so typed access (COption::storage<std::vector<T>>) works for every kind that stores T; the
/// codec is a field, made with the context. Every operation either works on the vector itself or hands
/// the vector, the option and a context to the codec or to the path helper over T. The failures of
/// codec, helper and context reach the caller unchanged, but for reading the text or JSON form, whose
/// failure is made to name this option.
template <class T, class IO, int32_t N> class CStorageOption : public COption, public std::vector<T> {
public:
    using Values = std::vector<T>;
    using Codec = IO;
    static constexpr int32_t kType = N;
    /// The room every option is made with: five values, so that the common options of one to five
    /// values never reallocate, as long as five of them fit in 160 bytes. A larger value (an SNMP
    /// binding, a byte string, an endpoint) is the one value of its option nearly always, and room for
    /// five of them, in every pooled option, cost several times the option itself.
    static constexpr size_t kReserved = sizeof(T) <= 32 ? 5 : 1;

    /// An empty option with the definition {tag} of type N; the factory installs the real definition and
    /// the parent afterwards.
    CStorageOption(CDHCPContext* context, uint32_t tag) : COption(context, tag, nullptr, N), m_io(context) {
        Values::reserve(kReserved);
    }
    CStorageOption(const CStorageOption&) = delete;
    CStorageOption& operator=(const CStorageOption&) = delete;
    using COption::operator=;
    ~CStorageOption() override = default;

    using COption::json;
    using COption::string;

    std::string string() const override { return m_io.string(_values(), this, false); }

    void setContext(CDHCPContext* context) override {
        COption::setContext(context);
        m_io.setContext(context);
    }

    void assignValues(const COption& other) override {
        const Values& source = other.storage<Values>();
        _values() = source;
        _copyTypedForm(other);
    }
    void clear() override {
        Values::clear();
        m_io.forgetTypedForm();
    }

    /// A deep copy made through the factory of the given context: the copy keeps this option's
    /// definition and context, gets the given parent, and its values (for containers: clones of the
    /// children, in order) are its own, typed as this option's were.
    CGeneralPtr<COption> clone(CDHCPContext* context, COption* parent) const override {
        if (context == nullptr)
            return COption::clone(context, parent);
        CGeneralPtr<COptionFactory> factory = context->mediator()->optionFactory();
        const COptionAttributes& definition = attributes();
        CGeneralPtr<COption> copy = factory->create(definition.tag(), definition.vendorId(),
                                                    definition.type().type(), this->parent());
        COption& target = *copy.get();
        target = *this;
        target.clear();
        target.setParent(parent);
        CFindHelper<T>().copyValues(context, &target, _values(), target.storage<Values>());
        if (auto* same = dynamic_cast<CStorageOption*>(&target))
            same->m_io.copyTypedForm(m_io);
        return copy;
    }

    const uint8_t* fullInput(const uint8_t* data, uint32_t length, COptionInputContext* context) override {
        uint32_t tag = 0xFFFFFFFFu;
        return m_io.fullInput(data, length, tag, _values(), this, context);
    }
    uint8_t* fullOutput(uint8_t* out, uint32_t available, COptionOutputContext* context) override {
        if (!_isWritten(context))
            return out;
        return m_io.fullOutput(out, available, tag(), _values(), this, context);
    }
    const uint8_t* valueInput(const uint8_t* data, uint32_t length, COptionInputContext* context) override {
        return m_io.valueInput(data, length, _values(), this, context);
    }
    uint8_t* valueOutput(uint8_t* out, uint32_t available, COptionOutputContext* context) override {
        if (!_isWritten(context))
            return out;
        return m_io.valueOutput(out, available, _values(), this, context);
    }
    const char* notHeldReason(const ReadTlv& read) override { return m_io.notHeldReason(*this, read); }
    uint32_t length() const override { return m_io.valueLength(_values(), this); }
    uint32_t size() const override { return static_cast<uint32_t>(Values::size()); }
    void setChildParents() override { CFindHelper<T>().setChildParents(*this); }

    bool defined(const CTagPath& path, int32_t type, uint32_t level) const override {
        return CFindHelper<T>().defined(*this, path, type, level);
    }
    uint32_t instanceCount(const CTagPath& path, int32_t type) const override {
        return CFindHelper<T>().instanceCount(*this, path, type);
    }
    void erase(const CTagPath& path, uint32_t level) override { CFindHelper<T>().erase(*this, path, level); }
    CGeneralPtr<COption> append(CGeneralPtr<COption> option, const CTagPath& path) override {
        return CFindHelper<T>().append(*this, option, path);
    }
    CGeneralPtr<COption> overwrite(CGeneralPtr<COption> option, const CTagPath& path) override {
        return CFindHelper<T>().overwrite(*this, option, path);
    }
    int32_t findInstance(const CTagPath& path, CGeneralPtr<COption>& out, int32_t start,
                         int32_t type) const override {
        return CFindHelper<T>().findInstance(*this, path, out, start, type);
    }
    CGeneralPtr<COption> find(const CTagPath& path, int32_t type, uint32_t level) const override {
        return CFindHelper<T>().find(*this, path, type, level);
    }
    bool find(const CTagPath& path, CGeneralPtr<COption>& out, int32_t type, uint32_t level) const override {
        return CFindHelper<T>().find(*this, path, out, type, level);
    }

    /// The codec appends what it parses; nothing is cleared first. A failure leaves naming this option
    /// (CAbstractIO::refuseText), whichever reader below the codec refused the text.
    bool string(const std::string& text, COptionInputContext* context) override {
        try {
            return m_io.set(text, _values(), this, context, false);
        } catch (const CException& failure) {
            m_io.refuseText(failure, this, text);
        }
    }
    bool json(const std::string& text, COptionInputContext* context) override {
        try {
            return m_io.set(text, _values(), this, context, true);
        } catch (const CException& failure) {
            m_io.refuseText(failure, this, text);
        }
    }
    std::string json() const override { return m_io.string(_values(), this, true); }

    IO& codec() { return m_io; }
    const IO& codec() const { return m_io; }

private:
    Values& _values() { return *this; }
    const Values& _values() const { return *this; }
    /// How the other's values were typed, where it is an option of this very kind; else nothing.
    void _copyTypedForm(const COption& other) {
        if (const auto* same = dynamic_cast<const CStorageOption*>(&other))
            m_io.copyTypedForm(same->m_io);
        else
            m_io.forgetTypedForm();
    }

    IO m_io;
};

} // namespace tav
