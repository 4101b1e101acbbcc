/*
 * Keeps factories by name and calls one on request, so every Create runs the factory again. A
 * failed request is logged and gives null, which callers must expect.
 */
#include "platform/animation/AnimatorBehaviourRegistry.h"

#include "platform/log/Log.h"

namespace tidora {

void AnimatorBehaviourRegistry::Register(std::string name, Factory factory) {
    m_factories[std::move(name)] = std::move(factory);
}

bool AnimatorBehaviourRegistry::Contains(std::string_view name) const {
    return m_factories.find(name) != m_factories.end();
}

std::shared_ptr<AnimatorStateBehaviour> AnimatorBehaviourRegistry::Create(std::string_view name) const {
    auto it = m_factories.find(name);
    // An empty std::function can be registered but would throw when called, so it counts as
    // missing.
    if (it == m_factories.end() || !it->second) {
        Log::ErrorFormat("No state behaviour is registered as '{0}'", std::string(name));
        return nullptr;
    }
    auto behaviour = it->second();
    if (!behaviour) {
        Log::ErrorFormat("The state behaviour factory '{0}' made nothing", std::string(name));
    }
    return behaviour;
}

}  // namespace tidora
