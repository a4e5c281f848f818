// CSnmpOid.cpp - an SNMP object identifier: a numeric path of 32-bit sub-identifiers joined by '.'.
#include "standard/CSnmpOid.h"

#include "standard/CIntegerReader.h"
#include "standard/CThrowSite.h"
#include "standard/tav_text.h"

#include <cstdint>
#include <vector>

namespace tav {

CSnmpOid CSnmpOid::readExact(const std::string& text) {
    // Every refusal uses the same outer message with the offending text and a specific reason.
    const auto refuse = [&](const CMessage& reason) {
        raise(TAV_STATIC_SITE("CSnmpOid::readExact"), CMessage("Cannot read object identifier '%1'.") << text,
              reason);
    };
    // Every '.' starts a new arc, even after another '.'. So "1..3" gives three arcs with an empty
    // middle, which is refused below. An empty text gives one empty arc.
    std::vector<std::string> arcs(1);
    for (const char c : text) {
        if (c == '.')
            arcs.emplace_back();
        else
            arcs.back() += c;
    }
    for (std::string& arc : arcs) {
        // Blanks and tabs around an arc are dropped, so "1. 3" reads as 1.3.
        trim_left_set(arc, " \t");
        trim_right_set(arc, " \t");
    }
    // Reached when the text is empty or holds only blanks and tabs.
    if (arcs.size() == 1 && arcs.front().empty())
        refuse(CMessage("The object identifier is empty."));
    // The depth is checked before any arc is parsed.
    if (arcs.size() > kMaxDepth)
        refuse(CMessage("Object identifier '%1' has %2 arcs; at most %3 are written.")
               << text << arcs.size() << kMaxDepth);
    CSnmpOid oid;
    for (const std::string& arc : arcs) {
        if (arc.empty())
            refuse(CMessage("Object identifier '%1' has an empty arc.") << text);
        CIntegerReader::Reading reading;
        const CIntegerReader::Fault fault = CIntegerReader::readWhole(arc, CIntegerReader::kOidArc, reading);
        // Digits beyond 32 bits are too large whatever follows them.
        if (reading.overflow)
            refuse(CMessage("Arc %1 of object identifier '%2' is beyond 4294967295.") << arc << text);
        if (fault != CIntegerReader::Fault::None)
            refuse(CMessage("Arc '%1' of object identifier '%2' is not a number.") << arc << text);
        // The magnitude fits 32 bits here because overflow was refused above.
        oid.push_back(static_cast<uint32_t>(reading.magnitude));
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
    // Under arc 2 BER writes 80 + the second arc in 32 bits, so the second arc is at most
    // 4294967295 - 80 = 4294967215.
    if (oid[0] == 2 && oid[1] > 0xFFFFFFFFu - 80)
        refuse(CMessage("Object identifier '%1' has arc %2 under arc 2, which takes 0 to %3.")
               << text << oid[1] << 0xFFFFFFFFu - 80);
    return oid;
}

} // namespace tav
