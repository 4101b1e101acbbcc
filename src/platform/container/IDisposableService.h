#pragma once

namespace tidora {

// Called by DependencyContainer::Dispose() / the container's destructor, reverse creation order.
class IDisposableService {
public:
    virtual ~IDisposableService() = default;
    virtual void Dispose() = 0;
};

}  // namespace tidora
