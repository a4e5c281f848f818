// CFixedIO.cpp - codec of the fixed-offset kind: children packed at fixed byte positions of one value.
#include "dhcp_base/CFixedIO.h"

#include "dhcp_base/CDHCPContext.h"
#include "dhcp_base/CDHCPMediator.h"
#include "dhcp_base/CFixedOffsetStorage.h"
#include "dhcp_base/COptionFactory.h"
#include "dhcp_base/COptionInputContext.h"
#include "dhcp_base/COptionLookup.h"
#include "standard/CJSON.h"
#include "standard/CStringMap.h"
#include "standard/tav_text.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace tav {

// Arrayed with field 1 at offset 0 length 2 and field 2 at offset 2 length 4, children 1, 2, 1, 2
// lay out as 0-2 and 2-6, then the repeated 1 opens a record at 6: 6-8 and 8-12, extent 12. A
// child whose tag has no entry gets a null entry and no room; valueOutput refuses it.
std::vector<CFixedIO::Placement> CFixedIO::_layout(const Values& values, const COption* option,
                                                   uint64_t& extent) const {
    const CFixedOffsetStorage& offsets = option->definition().fixedOffsets();
    const bool arrayed = option->definition().elementAttributes().isArrayed();
    std::vector<Placement> placements;
    placements.reserve(values.size());
    std::set<uint32_t> inRecord;
    uint64_t recordStart = 0;
    extent = 0;
    for (const CGeneralPtr<COption>& child : values) {
        const uint32_t tag = child.get()->tag();
        const auto found = offsets.find(tag);
        if (found == offsets.end()) {
            placements.push_back({child.get(), nullptr, 0, 0});
            continue;
        }
        // A repeated tag opens the next record only where records repeat; otherwise the later child
        // takes the same field.
        if (arrayed && !inRecord.insert(tag).second) {
            // The next record begins at the furthest end so far, not at a fixed record size, so
            // fields that write nothing add no length.
            recordStart = extent;
            inRecord = {tag};
        }
        const CFixedRawOffset& entry = found->second;
        const uint64_t start = recordStart + static_cast<uint64_t>(entry.offset());
        const uint32_t written = child->length();
        uint64_t end = start;
        // A child that writes nothing ends at its start and so does not stretch the extent; a
        // field of declared length 0 takes exactly what its child writes.
        if (written > 0)
            end = start + (entry.length() != 0 ? static_cast<uint64_t>(entry.length()) : written);
        placements.push_back({child.get(), &entry, start, end});
        extent = std::max(extent, end);
    }
    return placements;
}

uint32_t CFixedIO::valueLength(const Values& values, const COption* option) const {
    uint64_t extent = 0;
    _layout(values, option, extent);
    // A 64-bit extent is clamped to the largest 32-bit length.
    return extent > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(extent);
}

uint8_t* CFixedIO::valueOutput(uint8_t* destination, uint32_t available, Values& values, COption* option,
                               COptionOutputContext* context) {
    uint64_t extent = 0;
    const std::vector<Placement> placements = _layout(values, option, extent);
    if (extent > available)
        _throwOutputTooSmall("CFixedIO::valueOutput", option, destination);
    // Every field is checked before a byte is written: a refused value leaves the buffer as it was.
    for (const Placement& placement : placements) {
        if (placement.entry == nullptr)
            CPktIOException::raise(_site(__FILE__, __LINE__, "CFixedIO::valueOutput"),
                                   CMessage("Cannot output option %1.")
                                       << COption::tagPath(placement.child).string(),
                                   CMessage("No fixed offset for this option is defined."), destination, 0);
        // A field of length 0 has declared 0, so only its start is checked here; its child checks
        // its own room while writing.
        const uint64_t declared = static_cast<uint64_t>(placement.entry->length());
        if (placement.start + declared > available)
            _throwOutputTooSmall("CFixedIO::valueOutput", option, destination);
    }
    // Gaps and the unused tails of fields read as zero because the whole extent is cleared before
    // any child writes.
    std::memset(destination, 0, static_cast<size_t>(extent));
    uint8_t* end = destination;
    for (const Placement& placement : placements) {
        const uint32_t start = static_cast<uint32_t>(placement.start);
        const uint32_t declared = static_cast<uint32_t>(placement.entry->length());
        // A field of length 0 may use all the space from its start to the end of what is
        // available.
        const uint32_t space = declared != 0 ? declared : available - start;
        uint8_t* field = destination + start;
        uint8_t* written = nullptr;
        try {
            written = placement.child->valueOutput(field, space, context);
        } catch (CPktIOException& e) {
            // A value longer than its declared field is refused by the field, whatever room follows.
            if (declared != 0)
                e.setShortOfRoom(false);
            throw;
        }
        // A child that wrote nothing does not move the end, even where its field has a declared
        // length.
        if (written == field)
            continue;
        // A declared field counts in full: a 4-byte field at 2 whose child writes 1 byte still
        // ends the value no earlier than 6.
        end = std::max(end, declared != 0 ? field + declared : written);
    }
    return end;
}

uint8_t* CFixedIO::fullOutput(uint8_t* destination, uint32_t available, uint32_t tag, Values& values,
                              COption* option, COptionOutputContext* context) {
    // With no field to write, the header is left out as well and destination comes back unchanged.
    if (valueLength(values, option) == 0)
        return destination;
    return CSubEncodedIO::fullOutput(destination, available, tag, values, option, context);
}

const uint8_t* CFixedIO::fullInput(const uint8_t* source, uint32_t available, uint32_t& tag, Values& values,
                                   COption* option, COptionInputContext* context) {
    return _fullInput(
        source, available, tag, option, false, "CFixedIO::fullInput",
        [&](const uint8_t* value, uint32_t length) { valueInput(value, length, values, option, context); });
}

const uint8_t* CFixedIO::valueInput(const uint8_t* source, uint32_t length, Values& values, COption* option,
                                    COptionInputContext* context) {
    // A caller without a context gets a local one for this option.
    COptionInputContext local(nullptr, option);
    context = context != nullptr ? context : &local;
    const CFixedOffsetStorage& offsets = option->definition().fixedOffsets();
    const bool arrayed = option->definition().elementAttributes().isArrayed();
    CGeneralPtr<COptionFactory> factory = this->context()->mediator()->optionFactory();

    CVendorScope scope(*this, option, context);
    Values decoded;
    uint32_t recordStart = 0;
    uint32_t recordEnd = 0;
    for (;;) {
        for (const auto& [tag, entry] : offsets) {
            // Space left from the current record's start; fields of later records are placed
            // relative to it.
            const uint32_t rest = length - recordStart;
            const auto offset = static_cast<uint32_t>(entry.offset());
            const auto declared = static_cast<uint32_t>(entry.length());
            // Ordered so no subtraction wraps: offset is checked against rest first. With length
            // 10, record start 6, offset 2 and declared 4, rest is 4 and 4 > 2, so it throws,
            // reporting 12 bytes needed.
            if (offset > rest || declared > rest - offset)
                _throwTooShort("CFixedIO::valueInput", option, uint64_t{recordStart} + offset + declared,
                               source, length);
            CGeneralPtr<COption> child = factory->create(tag, scope.vendor(), option, true);
            const uint8_t* field = source + recordStart + offset;
            const uint32_t space = declared != 0 ? declared : rest - offset;
            const uint8_t* read = child->valueInput(field, space, context);
            // For a field of length 0 the end is where the child stopped reading.
            const uint8_t* fieldEnd = declared != 0 ? field + declared : read;
            recordEnd = std::max(recordEnd, static_cast<uint32_t>(fieldEnd - source));
            decoded.push_back(child);
        }
        // Only arrayed values loop, and they stop once a record consumed no bytes, which would
        // otherwise repeat forever, or reached the end of the value.
        if (!arrayed || recordEnd <= recordStart || recordEnd >= length)
            break;
        recordStart = recordEnd;
    }
    // Children are added only after every record decoded, so a throw leaves values as they were.
    values.insert(values.end(), decoded.begin(), decoded.end());
    return source + recordEnd;
}

bool CFixedIO::set(std::string text, Values& values, COption* option, COptionInputContext* context,
                   bool json) {
    // The JSON form is the nested container's; only the text form differs.
    if (json)
        return CSubEncodedIO::set(text, values, option, context, json);
    COptionInputContext local(nullptr, option);
    context = context != nullptr ? context : &local;
    std::vector<std::string> groups;
    CJSON::split(text, groups);
    CVendorScope scope(*this, option, context);
    CGeneralPtr<COptionLookup> lookup = this->context()->mediator()->optionLookup();
    CGeneralPtr<COptionFactory> factory = this->context()->mediator()->optionFactory();
    const CTagPath path = COption::tagPath(option);
    for (const std::string& group : groups) {
        const std::string assignment = _ungroup(group);
        if (assignment.empty())
            continue;
        const size_t equals = assignment.find('=');
        std::string name = assignment.substr(0, equals);
        // An assignment without '=' gives the field an empty value text.
        std::string value = equals == std::string::npos ? std::string() : assignment.substr(equals + 1);
        trim_left_set(name, " \t");
        trim_right_set(name, " \t");
        trim_left_set(value, " \t");
        trim_right_set(value, " \t");
        // The name is looked up under this option's path and vendor, and the child takes the
        // definition's own type, so its text goes to that type's codec.
        CGeneralPtr<COptionAttributes> definition = lookup->locate(name, path, scope.vendor());
        CGeneralPtr<COption> child =
            factory->create(definition.get()->tag(), scope.vendor(), definition->type().type(), option);
        child->string(value, context);
        // Children are kept in text order; output places them by their tag's offset.
        values.push_back(child);
    }
    return true;
}

} // namespace tav
