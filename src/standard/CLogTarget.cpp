// CLogTarget.cpp - the line format shared by the text targets.
#include "standard/CLogTarget.h"

#include "standard/CException.h"
#include "standard/CTimeT.h"

#include <cstdio>

namespace tav {

std::string CLogTarget::formatLine(int level, const std::string& threadName, uint32_t threadId,
                                   const std::string& moduleName, const std::string& text) {
    char id[16];
    // With "%#x", id 0 prints "0" and other ids print with "0x", up to "0xffffffff"; 16 bytes hold
    // that and the terminator.
    std::snprintf(id, sizeof id, "%#x", threadId);
    CMessage line("[%1] [%2] [%3] [%4] [%5] %6");
    // The arguments fill %1 to %6 in push order, and the time is read when the line is formatted,
    // not when it was logged.
    line << CException::severityNames(level) << CTimeT::now().formatLocal("%x %X") << threadName
         << std::string(id) << moduleName << text;
    return line.text();
}

} // namespace tav
