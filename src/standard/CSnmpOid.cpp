// CSnmpOid.cpp - an SNMP object identifier: a numeric path of 32-bit sub-identifiers joined by '.'.
#include "standard/CSnmpOid.h"

#include "standard/CThrowSite.h"
#include "standard/tav_text.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tav {

namespace {

/// The arc in one of its notations, or none when it is no whole number of at most 32 bits.
std::optional<uint64_t> readArc(const std::string& arc) {
    unsigned base = 10;
    size_t at = 0;
    if (arc.size() > 2 && arc[0] == '0' && (arc[1] == 'x' || arc[1] == 'X')) {
        base = 16;
        at = 2;
    } else if (arc.size() > 1 && arc[0] == '0') {
        base = 8;
        at = 1;
    }
    if (at == arc.size())
        return std::nullopt;
    uint64_t value = 0;
    for (; at < arc.size(); ++at) {
        const char c = arc[at];
        unsigned digit = 99;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<unsigned>(c - 'A' + 10);
        if (digit >= base)
            return std::nullopt;
        value = value * base + digit;
        // One past the limit is enough to tell; the digits after it cannot bring the value back.
        if (value > 0xFFFFFFFFu)
            return value;
    }
    return value;
}

} // namespace

CSnmpOid CSnmpOid::readExact(const std::string& text) {
    const auto refuse = [&](const CMessage& reason) {
        raise(TAV_STATIC_SITE("CSnmpOid::readExact"), CMessage("Cannot read object identifier '%1'.") << text,
              reason);
    };
    std::vector<std::string> arcs(1);
    for (const char c : text) {
        if (c == '.')
            arcs.emplace_back();
        else
            arcs.back() += c;
    }
    for (std::string& arc : arcs) {
        trim_left_set(arc, " \t");
        trim_right_set(arc, " \t");
    }
    if (arcs.size() == 1 && arcs.front().empty())
        refuse(CMessage("The object identifier is empty."));
    if (arcs.size() > kMaxDepth)
        refuse(CMessage("Object identifier '%1' has %2 arcs; at most %3 are written.")
               << text << arcs.size() << kMaxDepth);
    CSnmpOid oid;
    for (const std::string& arc : arcs) {
        if (arc.empty())
            refuse(CMessage("Object identifier '%1' has an empty arc.") << text);
        const std::optional<uint64_t> value = readArc(arc);
        if (!value)
            refuse(CMessage("Arc '%1' of object identifier '%2' is not a number.") << arc << text);
        if (*value > 0xFFFFFFFFu)
            refuse(CMessage("Arc %1 of object identifier '%2' is beyond 4294967295.") << arc << text);
        oid.push_back(static_cast<uint32_t>(*value));
    }
    if (oid.size() < 2)
        refuse(CMessage("Object identifier '%1' has one arc; BER writes two at least.") << text);
    if (oid[0] > 2)
        refuse(CMessage("Object identifier '%1' starts with arc %2; the first arc is 0, 1 or 2.")
               << text << oid[0]);
    // BER joins the first two arcs into one sub-identifier of 40 times the first plus the second.
    if (oid[0] < 2 && oid[1] > 39)
        refuse(CMessage("Object identifier '%1' has arc %2 under arc %3, which takes 0 to 39.")
               << text << oid[1] << oid[0]);
    if (oid[0] == 2 && oid[1] > 0xFFFFFFFFu - 80)
        refuse(CMessage("Object identifier '%1' has arc %2 under arc 2, which takes 0 to %3.")
               << text << oid[1] << 0xFFFFFFFFu - 80);
    return oid;
}

} // namespace tav
