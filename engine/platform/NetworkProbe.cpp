/*
 * Turns the system's interface list into plain records and derives from them whether a network is
 * reachable.
 */
#include "engine/platform/NetworkProbe.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace engine {

std::vector<NetworkInterfaceInfo> NetworkProbe::ListInterfaces() {
    std::vector<NetworkInterfaceInfo> result;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        // A failed query gives an empty list, which ReachabilityOf reads as NotReachable.
        return result;
    }
    for (ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        NetworkInterfaceInfo info;
        info.name = entry->ifa_name != nullptr ? entry->ifa_name : "";
        info.flags = entry->ifa_flags;
        // An entry may come without an address; family 0 then matches neither IP family.
        info.family = entry->ifa_addr != nullptr ? entry->ifa_addr->sa_family : 0;
        result.push_back(std::move(info));
    }
    freeifaddrs(list);
    return result;
}

NetworkReachability NetworkProbe::ReachabilityOf(const std::vector<NetworkInterfaceInfo>& interfaces) {
    for (const NetworkInterfaceInfo& info : interfaces) {
        const bool usable =
            (info.flags & IFF_UP) != 0 && (info.flags & IFF_RUNNING) != 0 && (info.flags & IFF_LOOPBACK) == 0;
        // An interface appears once per address, so a running one may first show a non-IP entry,
        // which is passed over until its IPv4 or IPv6 entry comes.
        if (usable && (info.family == AF_INET || info.family == AF_INET6)) {
            return NetworkReachability::ReachableViaLocalAreaNetwork;
        }
    }
    return NetworkReachability::NotReachable;
}

} // namespace engine
