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

using Children = std::vector<CGeneralPtr<COption>>;
using Found = std::vector<CReadOtherwiseCheck::ReadOtherwise>;

/// Where the writer and the reader put each option they made of the document's file.
struct Places {
    COptionPlaces written;
    COptionPlaces read;
};

/// An option and the bytes its TLVs take among those of its level.
struct Extent {
    COption* option;
    uint32_t begin;
    uint32_t end;
};

/// The options of one level that took bytes, where they took them, in order. An option without a place
/// wrote nothing: the generator left it out, or it has no bytes to write.
std::vector<Extent> extentsOf(const Children& options, const COptionPlaces& places) {
    std::vector<Extent> extents;
    extents.reserve(options.size());
    for (const CGeneralPtr<COption>& pointer : options) {
        COption* option = pointer.get();
        const COptionPlaces::Place* place = places.find(*option);
        if (place != nullptr && place->begin != place->end)
            extents.push_back(Extent{option, place->begin, place->end});
    }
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
void compareLevel(const Children& document, const Children& reader, const Places& places, Found& found) {
    const std::vector<Extent> written = extentsOf(document, places.written);
    const std::vector<Extent> read = extentsOf(reader, places.read);
    size_t first = 0;
    for (size_t i = 0; i < written.size(); ++i) {
        const Extent& option = written[i];
        while (first < read.size() && read[first].end <= option.begin)
            ++first;
        if (first == read.size() || read[first].begin >= option.end)
            continue;
        if (read[first].begin == option.begin && read[first].end == option.end) {
            COption& theirs = *read[first].option;
            if (isSubEncoded(*option.option) && isSubEncoded(theirs))
                compareLevel(option.option->storage<Children>(), theirs.storage<Children>(), places, found);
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
    compareLevel(root->storage<Children>(), read->storage<Children>(), places, found);
    return found;
}

} // namespace tav
