#pragma once

#include "engine/platform/NetworkReachability.h"

#include <string>
#include <vector>

namespace engine {

// One network interface address as the OS lists it (getifaddrs).
struct NetworkInterfaceInfo {
    std::string name;
    unsigned flags = 0; // IFF_* flags
    int family = 0;     // AF_* of the address, 0 when the entry has none
};

// The desktop's reachability test, split so the rule can be checked on made-up interface lists.
class NetworkProbe {
public:
    static std::vector<NetworkInterfaceInfo> ListInterfaces();
    // LocalAreaNetwork when an interface that is up, running and not loopback has an IPv4 or IPv6
    // address; NotReachable otherwise.
    static NetworkReachability ReachabilityOf(const std::vector<NetworkInterfaceInfo>& interfaces);
};

} // namespace engine
