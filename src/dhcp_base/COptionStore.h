// COptionStore.h - the root of a document's option tree, with the document's text and JSON forms.
#pragma once

#include "dhcp_base/CEncodedIO.h"
#include "dhcp_base/CStorageOption.h"
#include "standard/CGeneralPtr.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace tav {

class COptionInputContext;
class CStringMap;

/// A document is a store of top-level options. Its binary form is the top-level container's; its text
/// form is one line per option, "<prefix><name> = <value>", and its JSON form an object with the
/// protocol family and one object per option. Reading either form appends to what the store holds, and
/// a failure leaves the options of the lines before it in place.
///
/// In the text form a line "-<prefix><name>" removes every option of that name read so far and blocks
/// every later line with the same name part as written, so that an operator can switch an option off
/// below a block of lines that a tool generated. Blocking compares the name part exactly; the lookup by
/// name ignores letter case.
class COptionStore : public CStorageOption<CGeneralPtr<COption>, CTopEncodedIO, OPTION_TOPENCODED> {
public:
    using Base = CStorageOption<CGeneralPtr<COption>, CTopEncodedIO, OPTION_TOPENCODED>;

    /// An empty store with the tag of stores; its definition is installed by whoever makes it.
    COptionStore(CDHCPContext* context, const std::string& name, const std::string& prefix);
    ~COptionStore() override = default;

    /// Reads the text form; lines may end in LF or CR LF.
    bool string(const std::string& text) override;
    /// Reads the text form of a document file whose body starts at the given line of the file. Every
    /// line is read; the lines that cannot be read are left out, and then a failure says how many there
    /// are and lists them, one a line as "Line N: <option>: <reason>", up to 10 lines, and "... and N
    /// more." for the rest ("Cannot read 2 lines of the document:\nLine 5: 'Nothing': No option with this
    /// name/id exists.\nLine 6: MaxCPE: 'x' is not a number."), without a reason of its own. The option
    /// is the one whose value was refused (a sub-option's name where it is that), else the name the line
    /// gives, as typed and in quotes where it names no option; a line that holds a NUL byte is refused naming
    /// the byte and its column. `unread`, when given, receives the number of lines left out (before the
    /// failure is thrown).
    bool readDocument(const std::string& text, uint32_t firstLine, size_t* unread = nullptr);
    std::string string() const override;
    /// Like string(text), but a failure goes to the controller's log instead of the caller: false then.
    bool operator=(const std::string& text) override;
    using Base::json;
    using Base::string;
    bool json(const std::string& text) override;
    std::string json() const override;

    /// A new store with this name and prefix and a clone of every child; the parent is not used.
    CGeneralPtr<COption> clone(CDHCPContext* context, COption* parent) const override;
    virtual CGeneralPtr<COption> clone(CDHCPContext* context) const { return clone(context, nullptr); }

    /// The line of the text form that holds the child, without its line end.
    std::string line(const COption& child) const;
    /// The option of one line of the text form, read as a document's line is where the child `inPlaceOf`
    /// of the store stands (after every child where it is null): what names a vendor counts only in the
    /// lines before it. Throws the reader's refusal. The store does not take it.
    CGeneralPtr<COption> readLine(const std::string& line, const COption* inPlaceOf = nullptr);

    std::string storeName() const override { return m_name; }
    const std::string& prefix() const { return m_prefix; }

private:
    /// The name a line of the text form gives the child.
    std::string _childName(const COption& child) const;
    /// Reads the lines of the text form; failedLine receives the index of the line being read, so that
    /// a failure can be placed.
    void _readLines(const std::vector<std::string>& lines, size_t& failedLine);
    /// Refuses the option of a line, named so, where it names the vendor of a container and is not one value
    /// (CVendorIDResolver::checkIdentifier).
    static void _checkIdentifier(const COption& option, const std::string& name);
    /// The option of one line of the text form, or null when the line erases instead.
    CGeneralPtr<COption> _readLine(const std::string& line, std::set<std::string>& blocked,
                                   COptionInputContext& input);
    /// A raw top-level option of the tag. One the generator writes itself is taken as any other: the
    /// generator leaves it out and names it.
    CGeneralPtr<COption> _createRaw(uint32_t tag);
    /// The option of one object of the JSON form's "data".
    CGeneralPtr<COption> _readRecord(const CStringMap& object, COptionInputContext& input);
    /// The object of the JSON form that holds the child.
    std::string _childJson(const COption& child) const;

    std::string m_prefix;
    std::string m_name;
};

} // namespace tav
