// CReadOtherwiseCheck.cpp - Generate's check of the options the file's own reader would read otherwise:
// joined with the option after them, or read as several.
#include "docsis_base/CReadOtherwiseCheck.h"

#include "dhcp_base/CDHCPMediator.h"
#include "dhcp_base/COption.h"
#include "dhcp_base/COptionFactory.h"
#include "dhcp_base/COptionInputContext.h"
#include "dhcp_base/COptionPlaces.h"
#include "dhcp_base/COptionType.h"
#include "docsis_base/CBootfileImpl.h"
#include "docsis_base/CDocsisContext.h"
#include "standard/CException.h"
#include "standard/CHexStore.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace tav {

namespace {

using Found = std::vector<CReadOtherwiseCheck::ReadOtherwise>;

/// Where the writer and the reader put each option they made of the document's file.
struct Places {
    COptionPlaces written;
    COptionPlaces read;
};

/// The children of the container that took bytes, where they took them, in order. A child that wrote
/// nothing (it has no bytes to write) or was not written (the generator left it out) takes none.
COptionPlaces::Level extentsOf(const COptionPlaces& places, const COption& container) {
    COptionPlaces::Level extents;
    const COptionPlaces::Level* level = places.find(container);
    if (level == nullptr)
        return extents;
    extents.reserve(level->size());
    for (const COptionPlaces::Place& place : *level)
        if (place.begin != place.end)
            extents.push_back(place);
    return extents;
}

bool isSubEncoded(const COption& option) {
    return option.definition().type().type() == OPTION_SUBENCODED;
}

/// Where an option of the document took the bytes of one option of the reader, names it: read together
/// with the option after it, where one of the reader's options reaches into that option; as several,
/// where one begins inside it. Read together only with the option before it, it is that option's
/// neighbour and not named. Where both took the same bytes and hold sub-options, theirs are compared in
/// turn. An option the reader's options do not reach (the reading failed before it) is looked past.
void compareLevel(const COption& document, const COption& reader, const Places& places, Found& found) {
    const COptionPlaces::Level written = extentsOf(places.written, document);
    const COptionPlaces::Level read = extentsOf(places.read, reader);
    size_t first = 0;
    for (size_t i = 0; i < written.size(); ++i) {
        const COptionPlaces::Place& option = written[i];
        while (first < read.size() && read[first].end <= option.begin)
            ++first;
        if (first == read.size() || read[first].begin >= option.end)
            continue;
        if (read[first].begin == option.begin && read[first].end == option.end) {
            if (isSubEncoded(*option.option) && isSubEncoded(*read[first].option))
                compareLevel(*option.option, *read[first].option, places, found);
            continue;
        }
        // After the document's last option of the file come the generator's own TLVs, which the import
        // takes out again: joined with them, the option comes back as it is.
        const uint32_t next =
            i + 1 < written.size() ? written[i + 1].begin : std::numeric_limits<uint32_t>::max();
        CReadOtherwiseCheck::ReadOtherwise named;
        for (size_t k = first; k < read.size() && read[k].begin < option.end; ++k) {
            named.split = named.split || read[k].begin > option.begin;
            named.joined = named.joined || read[k].end > next;
        }
        if (!named.split && !named.joined)
            continue;
        named.path = COption::tagPath(option.option);
        named.name = option.option->definition().name();
        found.push_back(named);
    }
}

} // namespace

std::vector<CReadOtherwiseCheck::ReadOtherwise>
CReadOtherwiseCheck::readOtherwise(const CGeneralPtr<COption>& root) const {
    Found found;
    Places places;
    // The key changes the bytes of an integrity check, never where an option's TLVs lie.
    CBootfileImpl writer(&m_profile);
    writer.setPlaces(&places.written);
    CHexStore file;
    try {
        file = writer.generateBootfile(root, CHexStore(0, "-"));
    } catch (CException&) {
        return found;
    }
    CGeneralPtr<COption> read = m_profile.mediator()->optionFactory()->createStore(root->storeName(), "");
    COptionInputContext input(file.data(), read.get());
    input.setTrial(true);
    input.setPlaces(&places.read);
    try {
        writer.readBootfile(read, file.data(), static_cast<uint32_t>(file.size()), input);
    } catch (CException&) {
        // What was read before the failure is compared; the options after it are looked past.
    }
    compareLevel(*root.get(), *read.get(), places, found);
    return found;
}

} // namespace tav
