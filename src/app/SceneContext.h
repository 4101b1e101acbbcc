#pragma once

#include <memory>

#include "platform/container/DependencyContainer.h"
#include "platform/scene/Component.h"

namespace tidora {

// Holds a scene's own dependency container, a child of the application container, for as long
// as the scene's root object lives.
class SceneContext : public Component {
public:
    explicit SceneContext(DependencyContainer& parent) : m_container(parent.CreateChild()) {}

    DependencyContainer& Container() { return *m_container; }

protected:
    void OnDestroyed() override { m_container->Dispose(); }

private:
    std::unique_ptr<DependencyContainer> m_container;
};

}  // namespace tidora
