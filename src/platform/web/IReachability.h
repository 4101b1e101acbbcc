#pragma once

namespace tidora {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

// What the device says about its network. It only tells whether some network is up, not whether
// a given address answers: that takes a request.
class IReachability {
public:
    virtual ~IReachability() = default;
    virtual NetworkReachability Reachability() const = 0;
    bool IsReachable() const { return Reachability() != NetworkReachability::NotReachable; }
};

}  // namespace tidora
