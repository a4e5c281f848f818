// CDHCPPacket.h - the packet prototype of a protocol whose options travel in packets.
#pragma once

namespace tav {

/// A protocol whose options are carried in packets hands out an empty packet of its kind through its
/// protocol attributes; a protocol of files, such as the boot files of this program, hands out none.
class CDHCPPacket {
public:
    CDHCPPacket() = default;
    CDHCPPacket(const CDHCPPacket&) = default;
    CDHCPPacket& operator=(const CDHCPPacket&) = default;
    virtual ~CDHCPPacket() = default;
};

} // namespace tav
