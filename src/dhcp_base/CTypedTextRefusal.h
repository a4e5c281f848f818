// CTypedTextRefusal.h - the one refusal of a text typed for an option, headed by the option it was typed for.
#pragma once

#include "dhcp_base/COptionTextException.h"
#include "dhcp_base/CTagPath.h"
#include "standard/CException.h"

#include <string>

namespace tav {

/// A text typed for an option (Insert, a value set in place, the value editor, Paste) takes one road in the
/// document, and every refusal on that road leaves as one of these. It carries what whoever tells it needs,
/// so that the refusal is worded in one place and nobody asks afterwards what kind of failure it was. Its
/// message and reason are the failure's own: its text reads as the failure's.
///
/// A refusal of the text is headed by the option it was typed for (its definition's name and tag path); what
/// follows the heading is the reason alone for a reader's refusal of that very option, as Open lists a line
/// of that value, and the failure whole for any other (a refusal of an option inside it, or of a rule of the
/// document). A refusal of a Paste that is not of its text (where the option goes, what follows the edit) has
/// no heading and is said whole.
class CTypedTextRefusal : public CException {
public:
    /// The failure, said whole without a heading.
    explicit CTypedTextRefusal(const CException& failure) : CException(failure) {}
    /// The refusal of the text typed for the option of the name at the tag path; `alone` when the failure
    /// is a reader's refusal of that very option, which says only why.
    CTypedTextRefusal(const CException& failure, std::string name, CTagPath path, bool alone);
    CTypedTextRefusal(const CTypedTextRefusal& other) = default;
    CTypedTextRefusal& operator=(const CTypedTextRefusal& other) = default;
    ~CTypedTextRefusal() override = default;

    CException* clone() const override { return new CTypedTextRefusal(*this); }

    /// Whether the refusal is headed by the option the text was typed for.
    bool headed() const { return m_headed; }
    const std::string& name() const { return m_name; }
    const CTagPath& path() const { return m_path; }
    /// What follows the heading, or all there is to say of a refusal without one.
    std::string why() const;

    /// Runs a step of the road of the text typed for the option of the name at the tag path: its failure
    /// leaves as the refusal of that text, a reader's refusal of that very option (named by the name or
    /// the tag path) saying only why. A refusal of this kind passes as it is.
    template <typename Step> static auto ofText(const std::string& name, const CTagPath& path, Step&& step) {
        try {
            return step();
        } catch (CTypedTextRefusal&) {
            throw;
        } catch (COptionTextException& e) {
            throw CTypedTextRefusal(e, name, path, e.option() == name || e.option() == path.string());
        } catch (CException& e) {
            throw CTypedTextRefusal(e, name, path, false);
        }
    }

    /// Runs a step of a Paste that is not of its text: its failure leaves as a refusal said whole. A
    /// refusal of this kind passes as it is.
    template <typename Step> static auto saidWhole(Step&& step) {
        try {
            return step();
        } catch (CTypedTextRefusal&) {
            throw;
        } catch (CException& e) {
            throw CTypedTextRefusal(e);
        }
    }

private:
    bool m_headed = false;
    bool m_alone = false;
    std::string m_name;
    CTagPath m_path;
};

} // namespace tav
