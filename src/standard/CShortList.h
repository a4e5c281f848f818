// CShortList.h - a list a message shows: its first entries, one a line, and how many more there are.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace tav {

/// A message that lists what went wrong must stay short enough to be read and answered on one screen,
/// however many entries there are; every such list is cut the same way, here.
class CShortList {
public:
    /// The entries a list shows; the rest are counted.
    static constexpr size_t kShown = 10;

    /// The first kShown of `count` entries, each made by `entry` from its index, one a line, then
    /// "... and N more." on a line of its own when there are more; empty without entries. The entries
    /// not shown are never made.
    static std::string text(size_t count, const std::function<std::string(size_t)>& entry);
};

} // namespace tav
