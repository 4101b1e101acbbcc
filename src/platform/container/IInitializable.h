#pragma once

namespace tidora {

// Called once after the whole build (step 3 of DependencyContainer.h), or right after creation
// later on.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

}  // namespace tidora
