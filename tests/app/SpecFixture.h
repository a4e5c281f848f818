// SpecFixture.h - a spec of the editing tests (leaves, containers, limits, a forbidden and a wide tag)
// loaded into a context, and a document root of that spec filled from the text form.
#pragma once

#include "dhcp_base/COption.h"
#include "dhcp_base/COptionFactory.h"
#include "docsis_base/CDocsisAttributes.h"
#include "docsis_base/CDocsisContext.h"
#include "docsis_base/CDocsisController.h"
#include "docsis_base/CDocsisMediator.h"
#include "support/TempDir.h"

#include <memory>
#include <string>

namespace tav::test {

/// Tag 3 may appear once, the service flow 24 and the wide tags any number of times; 18 is the
/// generator's own, like the pad 0. The sub-options of 43 but its identifier belong to the vendor FF-FF-FF.
/// Tag 24's sub-options are defined out of numeric text order (10 after 2).
inline std::string editingSpec() {
    return "spec_name = Editing\nspec_generator = docsis-generic\n\n"
           "tagpath = 0\nname = Pad\ntype = control\nuser_definable = disallowed\n\n"
           "tagpath = 3\nname = NetworkAccess\ntype = 8bit\nmax_instances = 1\n"
           "description = Lets the modem <forward> traffic & more\n\n"
           "tagpath = 18\nname = MaxCpe\ntype = 8bit\nuser_definable = disallowed\n\n"
           "tagpath = 21\nname = Server\ntype = ipaddress\nmax_instances = 0\n\n"
           "tagpath = 24\nname = UpstreamFlow\ntype = subencoded\nmax_instances = 0\n\n"
           "tagpath = 24/1\nname = Reference\ntype = 16bit\n\n"
           "tagpath = 24/2\nname = FlowId\ntype = 32bit\n\n"
           "tagpath = 24/10\nname = Priority\ntype = 8bit\n\n"
           "tagpath = 43\nname = Vendor\ntype = subencoded\ncontext_vendor_id = <43/8,,>\nmax_instances = "
           "0\n\n"
           "tagpath = 43/1\nvendor_id = 0xffffff\nname = Policy\ntype = 32bit\n\n"
           "tagpath = 43/8\nname = VendorId\ntype = byte_sequence\nmin_value = 3\nmax_value = 3\n\n"
           "tagpath = 65535\nname = Wide\ntype = 8bit\nmax_instances = 0\n\n"
           "tagpath = 65536\nname = Wider\ntype = 8bit\nmax_instances = 0\n";
}

/// A controller, the shared attributes and the loaded editing spec.
class SpecWorld {
public:
    SpecWorld() : controller("vornalix", "1.1", "test") {
        directory.write("editing.spec", editingSpec());
        context =
            std::make_unique<CDocsisContext>(&controller, &attributes, "editing.spec", directory.path());
    }

    /// A document root of the spec that holds the options of the text form.
    CGeneralPtr<COption> document(const std::string& text) {
        CGeneralPtr<COption> root = context->docsisMediator()->optionFactory()->createStore("Editing", "");
        root->string(text);
        return root;
    }

    CDocsisController controller;
    CDocsisAttributes attributes;
    TempDir directory{"editing-spec"};
    std::unique_ptr<CDocsisContext> context;
};

} // namespace tav::test
