#pragma once

#include "platform/web/IReachability.h"

namespace tidora {

// Answers whatever a test or the headless runner sets; reachable over a local network by default.
class FakeReachability : public IReachability {
public:
    FakeReachability() = default;
    explicit FakeReachability(NetworkReachability reachability) : m_reachability(reachability) {}

    NetworkReachability Reachability() const override { return m_reachability; }
    void SetReachability(NetworkReachability reachability) { m_reachability = reachability; }

private:
    NetworkReachability m_reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
};

}  // namespace tidora
