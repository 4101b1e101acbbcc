#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/animation/AnimatorStateBehaviour.h"
#include "platform/container/DependencyContainer.h"

namespace tidora {

// The state behaviours that animator controllers may name, by name. A module makes the behaviours
// of the animators below its roots in its own container: each is registered there under its own
// type and its interfaces (`T::Interfaces`, when it lists them) and queued for injection, so a game
// state reaches its services through `Inject(DependencyContainer&)` once the container is built.
// Bound once in the application container.
class StateBehaviourTypes {
public:
    // Replaces an earlier type of the same name.
    template <typename T>
    void Register(std::string name) {
        static_assert(std::is_base_of_v<AnimatorStateBehaviour, T>, "only state behaviours");
        m_makers[std::move(name)] =
            [](DependencyContainer& container) -> std::shared_ptr<AnimatorStateBehaviour> {
            auto behaviour = std::make_shared<T>();
            container.BindInterfacesAndSelfTo<T>().FromInstance(behaviour);
            container.QueueForInject(behaviour);
            return behaviour;
        };
    }
    bool Contains(std::string_view name) const { return m_makers.find(name) != m_makers.end(); }

    // A new behaviour registered in `container`; null (logged) for a name no type is registered as.
    std::shared_ptr<AnimatorStateBehaviour> Create(std::string_view name,
                                                   DependencyContainer& container) const;

private:
    using Maker = std::function<std::shared_ptr<AnimatorStateBehaviour>(DependencyContainer&)>;
    std::map<std::string, Maker, std::less<>> m_makers;
};

}  // namespace tidora
