// CReadBackCheck.cpp - Generate's check of the options the file's own reader would read otherwise: joined
// with the option after them, or read as several.
#include "docsis_base/CReadBackCheck.h"

#include "dhcp_base/CDHCPMediator.h"
#include "dhcp_base/COption.h"
#include "dhcp_base/COptionFactory.h"
#include "dhcp_base/COptionInputContext.h"
#include "dhcp_base/COptionOutputContext.h"
#include "dhcp_base/COptionType.h"
#include "dhcp_base/CPktIOException.h"
#include "docsis_base/CBootfileImpl.h"
#include "docsis_base/CDocsisContext.h"
#include "standard/CException.h"
#include "standard/CHexStore.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace tav {

namespace {

using Children = std::vector<CGeneralPtr<COption>>;

/// The bytes an option's TLVs take among those of its level, every piece of a split value included.
struct Extent {
    COption* option;
    uint32_t begin;
    uint32_t end;
};
using Extents = std::vector<Extent>;

/// Writes the options one after the other under the output context, as their container writes them, as
/// long as each writes the expected bytes in its place; where the TLVs of each option that did lie.
Extents placedAsExpected(const Children& options, COptionOutputContext* context, const uint8_t* expected,
                         uint32_t size) {
    Extents extents;
    // One byte more than is left: an option that would write more shows it.
    std::vector<uint8_t> scratch(size + 1);
    uint32_t at = 0;
    for (const CGeneralPtr<COption>& pointer : options) {
        COption* option = pointer.get();
        uint32_t length = 0;
        try {
            length = static_cast<uint32_t>(option->fullOutput(scratch.data(), size - at + 1, context) -
                                           scratch.data());
        } catch (CException&) {
            break;
        }
        if (length > size - at || std::memcmp(scratch.data(), expected + at, length) != 0)
            break;
        extents.push_back(Extent{option, at, at + length});
        at += length;
    }
    return extents;
}

/// The bytes of a level that the reader's options make, each written alone and in the long form of SNMP
/// objects where a piece holds it, and where each one's TLVs lie. The room grows as the bytes need it: the
/// file may hold the shortest forms, which take less. False where an option cannot be written.
bool writtenAlone(const Children& options, uint32_t room, std::vector<uint8_t>& bytes, Extents& extents) {
    for (;;) {
        bytes.assign(room, 0);
        extents.clear();
        uint32_t at = 0;
        try {
            for (const CGeneralPtr<COption>& pointer : options) {
                COption* option = pointer.get();
                const uint8_t* end = option->fullOutput(bytes.data() + at, room - at, nullptr);
                const uint32_t length = static_cast<uint32_t>(end - (bytes.data() + at));
                extents.push_back(Extent{option, at, at + length});
                at += length;
            }
            bytes.resize(at);
            return true;
        } catch (const CPktIOException& e) {
            if (!e.shortOfRoom() || room > CBootfileImpl::kMeasuringSize)
                return false;
            room *= 2;
        } catch (const CException&) {
            return false;
        }
    }
}

bool isSubEncoded(const COption& option) {
    return option.definition().type().type() == OPTION_SUBENCODED;
}

void compareLevel(const Extents& written, const Extents& read, std::vector<CReadBackCheck::Parted>& found);

/// The children of a container of the document against those the reader made of its TLVs, which took
/// the same bytes (room of them in the file). Both are written again in one form: the reader's each alone,
/// the document's as their container writes them, SNMP objects in their long form, or in their shortest
/// where only that gives the reader's bytes. The same options write the same bytes in either form, and
/// options the reader joined or split write other lengths in both.
void compareChildren(COption& document, COption& read, uint32_t room,
                     std::vector<CReadBackCheck::Parted>& found) {
    if (!isSubEncoded(document) || !isSubEncoded(read))
        return;
    std::vector<uint8_t> value;
    Extents readExtents;
    if (!writtenAlone(read.storage<Children>(), room, value, readExtents))
        return;
    const Children& children = document.storage<Children>();
    for (const bool shortest : {false, true}) {
        COptionOutputContext context;
        context.setShortestSnmpForms(shortest);
        const Extents written =
            placedAsExpected(children, &context, value.data(), static_cast<uint32_t>(value.size()));
        const uint32_t end = written.empty() ? 0 : written.back().end;
        if (written.size() == children.size() && end == value.size()) {
            compareLevel(written, readExtents, found);
            return;
        }
    }
}

/// Where the bytes of an option of the document are not the bytes of one option of the reader, names
/// it: read together with the option after it, where one of the reader's options reaches past its end; as
/// several, where one begins inside it. Where both took the same bytes, their children are compared. An
/// option beyond what the reader's options are known to cover is not named.
void compareLevel(const Extents& written, const Extents& read, std::vector<CReadBackCheck::Parted>& found) {
    size_t first = 0;
    for (const Extent& option : written) {
        // An option that wrote nothing is none the reader can take for another.
        if (option.begin == option.end)
            continue;
        while (first < read.size() && read[first].end <= option.begin)
            ++first;
        if (first < read.size() && read[first].begin == option.begin && read[first].end == option.end) {
            compareChildren(*option.option, *read[first].option, option.end - option.begin, found);
            continue;
        }
        CReadBackCheck::Parted parted;
        bool known = false;
        for (size_t i = first; i < read.size() && read[i].begin < option.end; ++i) {
            parted.split = parted.split || read[i].begin > option.begin;
            parted.joined = parted.joined || read[i].end > option.end;
            known = known || read[i].end >= option.end;
        }
        if (!known)
            return;
        // Joined with the option before it alone, it is named as that option's neighbour.
        if (!parted.split && !parted.joined)
            continue;
        parted.path = COption::tagPath(option.option);
        parted.name = option.option->definition().name();
        found.push_back(parted);
    }
}

} // namespace

std::vector<CReadBackCheck::Parted> CReadBackCheck::parted(const CGeneralPtr<COption>& root) const {
    std::vector<Parted> found;
    // The key changes the bytes of an integrity check, never where an option's TLVs lie.
    CBootfileImpl writer(&m_profile);
    CHexStore file;
    try {
        file = writer.generateBootfile(root, CHexStore(0, "-"));
    } catch (CException&) {
        return found;
    }
    const uint32_t size = static_cast<uint32_t>(file.size());
    CGeneralPtr<COption> read = m_profile.mediator()->optionFactory()->createStore(root->storeName(), "");
    COptionInputContext input(file.data(), read.get());
    input.setTrial(true);
    try {
        writer.readBootfile(read, file.data(), size, input);
    } catch (CException&) {
        // What was read before the failure is compared; the options after it are not known.
    }
    Extents written;
    for (const CBootfileImpl::Placed& placed : writer.placed())
        written.push_back(Extent{placed.option, placed.start, placed.start + placed.length});
    // The file's options lie one after the other from its first byte: the generator writes no pads
    // between them. A file too large for the long forms of SNMP objects holds them all in the shortest.
    const uint32_t end = written.empty() ? 0 : written.back().end;
    Extents readExtents;
    for (const bool shortest : {false, true}) {
        COptionOutputContext context;
        context.setShortestSnmpForms(shortest);
        readExtents = placedAsExpected(read->storage<Children>(), &context, file.data(), size);
        if (!readExtents.empty() && readExtents.back().end >= end)
            break;
    }
    compareLevel(written, readExtents, found);
    return found;
}

} // namespace tav
