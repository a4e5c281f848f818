// CShortList.cpp - a list a message shows: its first entries, one a line, and how many more there are.
#include "standard/CShortList.h"

#include "standard/CMessage.h"

#include <algorithm>
#include <cstdint>

namespace tav {

std::string CShortList::text(size_t count, const std::function<std::string(size_t)>& entry) {
    std::string text;
    const size_t shown = std::min(count, kShown);
    for (size_t i = 0; i < shown; ++i)
        text += (i == 0 ? "" : "\n") + entry(i);
    if (count > shown)
        text += "\n" + (CMessage("... and %1 more.") << static_cast<uint64_t>(count - shown)).text();
    return text;
}

} // namespace tav
