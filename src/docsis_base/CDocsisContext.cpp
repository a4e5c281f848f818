// CDocsisContext.cpp - the protocol context of one spec file: its name, boot-file generator and key need.
#include "docsis_base/CDocsisContext.h"

#include "docsis_base/CDocsisMediator.h"
#include "standard/CThrowSite.h"

namespace tav {

namespace {

/// The first value of a key that may repeat; null when the key is absent.
const std::string* firstValue(const CStringMap& map, const std::string& key) {
    const auto found = map.lower_bound(key);
    if (found == map.end() || map.key_comp()(key, found->first))
        return nullptr;
    return &found->second;
}

} // namespace

CDocsisContext::CDocsisContext(CMasterController* controller, CDocsisAttributes* attributes,
                               const std::string& name, const std::string& specDirectory)
    : CDHCPContext(controller, name), m_specDirectory(specDirectory), m_specName(name) {
    // The mediator reads the spec while it is built and calls set() with its header, so every field it
    // may touch is initialised above.
    m_mediator = std::make_unique<CDocsisMediator>(this, name, attributes);
}

CDocsisContext::~CDocsisContext() = default;

CDHCPMediator* CDocsisContext::mediator() const {
    return m_mediator.get();
}

void CDocsisContext::set(const CStringMap& header) {
    const std::string* name = firstValue(header, "spec_name");
    if (name == nullptr)
        raise(TAV_SITE("CDocsisContext::set"), CMessage("Cannot deserialize Cablelabs context."),
              CMessage("Missing spec name."));
    m_specName = *name;

    const std::string* generator = firstValue(header, "spec_generator");
    if (generator == nullptr)
        raise(TAV_SITE("CDocsisContext::set"), CMessage("Cannot deserialize Cablelabs context."),
              CMessage("Missing spec generator."));
    m_specGenerator = *generator;

    const std::string* secret = firstValue(header, "requires_secret");
    if (secret == nullptr) {
        m_requiresSecret = true;
        return;
    }
    const std::string& value = *secret;
    m_requiresSecret = value == "true" || value == "TRUE" || value == "True";
}

} // namespace tav
