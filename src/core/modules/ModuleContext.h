#pragma once

#include <memory>

#include "platform/container/DependencyContainer.h"
#include "platform/scene/Component.h"

namespace tidora {

// Holds a module's own dependency container, a child of the application container, for as long
// as its object lives: the scene container of a module scene (on the scene's context object) or
// the object container of an instantiated module template (on the instance's root). Destroying
// the object disposes the container, which takes the module out of the registry.
class ModuleContext : public Component {
public:
    enum class Kind { Scene, Object };

    ModuleContext(std::unique_ptr<DependencyContainer> container, Kind kind)
        : m_container(std::move(container)), m_kind(kind) {}

    DependencyContainer& Container() { return *m_container; }
    Kind GetKind() const { return m_kind; }
    bool IsSceneContext() const { return m_kind == Kind::Scene; }

protected:
    void OnDestroyed() override { m_container->Dispose(); }

private:
    std::unique_ptr<DependencyContainer> m_container;
    Kind m_kind;
};

}  // namespace tidora
