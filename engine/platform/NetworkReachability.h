#pragma once

namespace engine {

// What kind of network the device could reach; it says nothing about whether a server answers.
enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

} // namespace engine
