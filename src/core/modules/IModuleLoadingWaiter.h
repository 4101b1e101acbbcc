#pragma once

namespace tidora {

// A module that can hold the start-up loading screen until it is ready.
class IModuleLoadingWaiter {
public:
    virtual ~IModuleLoadingWaiter() = default;
    virtual bool NeedWaitLoadingScreen() const = 0;
};

}  // namespace tidora
