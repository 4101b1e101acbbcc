#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/animation/AnimatorStateBehaviour.h"

namespace tidora {

// Named factories of state behaviours; a controller's states name the behaviours they carry and
// each animator creates its own instances from here when it is given the controller.
class AnimatorBehaviourRegistry {
public:
    using Factory = std::function<std::shared_ptr<AnimatorStateBehaviour>()>;

    // Replaces an earlier factory of the same name.
    void Register(std::string name, Factory factory);
    template <typename T>
    void Register(std::string name) {
        Register(std::move(name), [] { return std::make_shared<T>(); });
    }
    bool Contains(std::string_view name) const;
    // A new instance, or null (logged) when no factory has that name or the factory gave none.
    std::shared_ptr<AnimatorStateBehaviour> Create(std::string_view name) const;

private:
    std::map<std::string, Factory, std::less<>> m_factories;
};

}  // namespace tidora
