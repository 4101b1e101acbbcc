/*
 * Looks up a maker by name and runs it against the caller's container.
 */
#include "core/modules/StateBehaviourTypes.h"

#include "platform/log/Log.h"

namespace tidora {

std::shared_ptr<AnimatorStateBehaviour> StateBehaviourTypes::Create(std::string_view name,
                                                                    DependencyContainer& container) const {
    // The map's std::less<> compares the string_view directly, so the lookup builds no
    // std::string.
    const auto found = m_makers.find(name);
    if (found == m_makers.end()) {
        Log::ErrorFormat("No state behaviour type is registered as '{0}'", std::string(name));
        return nullptr;
    }
    return found->second(container);
}

}  // namespace tidora
