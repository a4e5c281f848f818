// CDocsisContext.h - the protocol context of one spec file: its name, boot-file generator and key need.
#pragma once

#include "dhcp_base/CDHCPContext.h"
#include "standard/CStringMap.h"

#include <memory>
#include <string>

namespace tav {

class CDocsisAttributes;
class CDocsisMediator;

/// One context per spec file of the definitions directory. Creating it reads the spec at once, so a
/// context that exists has its definitions loaded and its header applied; a spec that cannot be read
/// leaves the constructor by the exception and no context is made.
class CDocsisContext : public CDHCPContext {
public:
    /// The attributes are shared by every context and are not owned. The name is the spec file's name
    /// inside the directory.
    CDocsisContext(CMasterController* controller, CDocsisAttributes* attributes, const std::string& name,
                   const std::string& specDirectory);
    ~CDocsisContext() override;

    /// Applies a spec header: "spec_name" and "spec_generator" must be present; "requires_secret" is
    /// true unless present with a value other than "true", "TRUE" or "True".
    void set(const CStringMap& header);

    CDHCPMediator* mediator() const override;
    CDocsisMediator* docsisMediator() const { return m_mediator.get(); }

    std::string specName() const { return m_specName; }
    std::string specDirectory() const { return m_specDirectory; }
    const std::string& specGenerator() const { return m_specGenerator; }
    bool requiresSecret() const { return m_requiresSecret; }

private:
    std::unique_ptr<CDocsisMediator> m_mediator;
    std::string m_specDirectory;
    std::string m_specName;
    std::string m_specGenerator;
    bool m_requiresSecret = true;
};

} // namespace tav
