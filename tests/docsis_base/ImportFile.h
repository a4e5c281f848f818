// ImportFile.h - a boot file read into a fresh document the way the window's import reads it.
#pragma once

#include "dhcp_base/CDHCPMediator.h"
#include "dhcp_base/COption.h"
#include "dhcp_base/COptionFactory.h"
#include "docsis_base/CBootfileImpl.h"
#include "docsis_base/CDocsisContext.h"
#include "docsis_base/CDocument.h"
#include "standard/CGeneralPtr.h"
#include "standard/CHexStore.h"

namespace tav::test {

/// The whole file through a new root option of the context, then without the markers, integrity checks
/// and configuration hashes that generating makes afresh; the report, where asked for, says what was not
/// read as defined.
inline CGeneralPtr<COption> importFile(CDocsisContext& context, const CHexStore& file,
                                       CBootfileImpl::ImportReport* report = nullptr) {
    CGeneralPtr<COption> root =
        context.mediator()->optionFactory()->createStore(CDocument::kStoreName, CDocument::kStorePrefix);
    const CBootfileImpl::ImportReport made =
        CBootfileImpl(&context).importBootfile(root, file.data(), static_cast<uint32_t>(file.size()));
    if (report != nullptr)
        *report = made;
    return root;
}

} // namespace tav::test
