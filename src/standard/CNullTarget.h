// CNullTarget.h - the log target that discards every line.
#pragma once

#include "standard/CLogTarget.h"

namespace tav {

/// Lets a log run with no output at all: the desktop program's log has only this target of its own
/// beside the one that writes into its window.
class CNullTarget : public CLogTarget {
public:
    CNullTarget() : CLogTarget("null") {}

    void reconfigure(const std::string& /*setting*/) override {}
    void output(std::string, std::string, uint32_t, std::string, std::string, int, int, int, int,
                std::string) override {}
};

} // namespace tav
