// ShippedWorld.h - the profiles of definitions/, each loaded once per test program into its context.
#pragma once

#include "docsis_base/CDocsisAttributes.h"
#include "docsis_base/CDocsisContext.h"
#include "docsis_base/CDocsisController.h"
#include "docsis_base/CSpecGuess.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace tav::test {

/// Every shipped spec file, loaded as the program loads it; reading the DOCSIS 3.0 catalogue takes a
/// while under the sanitizers, so the tests share one instance.
class ShippedWorld {
public:
    static ShippedWorld& instance() {
        static ShippedWorld world;
        return world;
    }

    CDocsisContext& context(const std::string& specName) { return *profiles.at(specName); }

    /// The profile a number picks, in the order of their names: a fuzz target's first byte chooses one.
    const CSpecGuess::Profiles::value_type& pick(uint8_t number) const {
        return *std::next(profiles.begin(), static_cast<std::ptrdiff_t>(number % profiles.size()));
    }

    /// Spec name -> context, as the start-up hands them to the window.
    CSpecGuess::Profiles profiles;

private:
    ShippedWorld() : controller("vornalix", "1.1", "test") {
        const std::string directory = std::string(VORNALIX_SOURCE_DIR) + "/definitions";
        for (const char* file :
             {"generic-docsis-1.0.spec", "generic-docsis-1.1.spec", "generic-docsis-2.0.spec",
              "generic-docsis-3.0.spec", "generic-packetcable-1.0.spec", "generic-packetcable-1.5.spec",
              "generic-packetcable-2.0.spec"}) {
            contexts.push_back(std::make_unique<CDocsisContext>(&controller, &attributes, file, directory));
            profiles[contexts.back()->specName()] = contexts.back().get();
        }
    }

    CDocsisController controller;
    CDocsisAttributes attributes;
    std::vector<std::unique_ptr<CDocsisContext>> contexts;
};

} // namespace tav::test
