// ImportFuzzer.cpp - libFuzzer target: any bytes imported under a shipped profile, generated and imported
// again keep the file's bytes, the generated file verifies, the second import gives the same document,
// and the document saved as text and opened again generates the same file.
#include "docsis_base/CDocument.h"
#include "docsis_base/FileBody.h"
#include "docsis_base/FileChecks.h"
#include "docsis_base/ImportFile.h"
#include "docsis_base/ShippedWorld.h"
#include "standard/CException.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace tav;

/// Stops the run with what differs; libFuzzer keeps the input that made it.
[[noreturn]] void fail(const char* what, const std::string& first, const std::string& second) {
    std::fprintf(stderr, "%s\n--- first\n%s\n--- second\n%s\n", what, first.c_str(), second.c_str());
    std::abort();
}

std::string hexLines(const std::vector<std::vector<uint8_t>>& body) {
    std::string text;
    for (const std::vector<uint8_t>& tlv : body) {
        for (const uint8_t byte : tlv) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%02X ", byte);
            text += hex;
        }
        text += "\n";
    }
    return text;
}

/// True when the top-level TLV holds SNMP objects, which generate writes in the program's BER form.
bool holdsSnmp(const std::vector<uint8_t>& tlv) {
    return tlv[0] == 11 || tlv[0] == 64 || tlv[0] == 202;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const auto& [spec, profile] = test::ShippedWorld::instance().pick(data[0]);
    CDocsisContext& context = *profile;
    const CHexStore file(data + 1, size - 1, "-");
    const bool packetCable = spec.find("PacketCable") != std::string::npos;
    const test::FileLayout layout{packetCable};

    CBootfileImpl::ImportReport report;
    CGeneralPtr<COption> root = test::importFile(context, file, &report);
    const std::string text = root->string();
    // A document without options has nothing to generate, which the generator says.
    if (root->size() == 0)
        return 0;
    CBootfileImpl writer(&context);
    const std::string secret = "secret";
    const CHexStore key(secret.data(), secret.size(), "-");
    CHexStore generated;
    try {
        generated = writer.generateBootfile(root, key);
    } catch (CException& e) {
        // A file read whole must generate again; one read in part may hold what cannot.
        if (!report.partial())
            fail("generate refused an imported file", text, e.text());
        return 0;
    }
    const std::string fault = test::verifyFile(generated, layout, key);
    if (!fault.empty())
        fail("the generated file does not verify", fault,
             hexLines({std::vector<uint8_t>(generated.data(), generated.data() + generated.size())}));
    const std::string again = test::importFile(context, generated)->string();
    if (again != text)
        fail("second import differs", text, again);
    // Saved as text and opened again, the document is the same and generates the same file.
    CGeneralPtr<COption> reopened =
        context.mediator()->optionFactory()->createStore(CDocument::kStoreName, CDocument::kStorePrefix);
    try {
        reopened->string(text);
    } catch (CException& e) {
        fail("the saved document does not open", text, e.text());
    }
    if (reopened->string() != text)
        fail("the reopened document differs", text, reopened->string());
    CHexStore regenerated;
    try {
        regenerated = CBootfileImpl(&context).generateBootfile(reopened, key);
    } catch (CException& e) {
        fail("the reopened document does not generate", text, e.text());
    }
    if (regenerated.size() != generated.size() ||
        !std::equal(generated.data(), generated.data() + generated.size(), regenerated.data()))
        fail("the reopened document generates another file",
             hexLines({std::vector<uint8_t>(generated.data(), generated.data() + generated.size())}),
             hexLines({std::vector<uint8_t>(regenerated.data(), regenerated.data() + regenerated.size())}));
    if (report.partial())
        return 0;
    // SNMP objects may change their BER form, and with it the pieces they are split into: the second
    // import has shown them the same. Every other TLV comes back byte for byte.
    auto read = test::fileBody(file.data(), file.size(), layout);
    auto written = test::fileBody(generated.data(), generated.size(), layout);
    std::erase_if(read, holdsSnmp);
    std::erase_if(written, holdsSnmp);
    if (read != written)
        fail("bodies differ", hexLines(read), hexLines(written));
    return 0;
}
