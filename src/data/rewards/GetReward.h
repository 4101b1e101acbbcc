#pragma once

#include <memory>
#include <string_view>

#include "platform/scene/Component.h"

namespace tidora {

class ComponentTypes;
class DependencyContainer;
class RewardConfig;
class TypeRegistry;
class User;

// Grants configured rewards to the player and saves the player's record.
class GetReward : public Component {
public:
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    void Inject(DependencyContainer& container);

    // Adds the config's reward item to the User (equipping it when it can be) and saves; false,
    // with a warning, when there is no config, no item or no User.
    bool Apply(const RewardConfig& config);
    // The same; the placement names where the reward was earned.
    bool Apply(const RewardConfig& config, std::string_view placement);

private:
    std::shared_ptr<User> m_user;
};

}  // namespace tidora
