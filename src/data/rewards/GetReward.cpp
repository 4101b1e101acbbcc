/*
 * Turns a reward config into an item, hands it to the injected User and saves that user. Inject
 * has to run before Apply, because a grant without a User is refused with a warning and leaves the
 * record unchanged.
 */
#include "data/rewards/GetReward.h"

#include "data/rewards/RewardConfig.h"
#include "data/user/User.h"
#include "platform/container/DependencyContainer.h"
#include "platform/content/ComponentTypes.h"
#include "platform/log/Log.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

void GetReward::Inject(DependencyContainer& container) {
    m_user = container.TryResolve<User>();
}

bool GetReward::Apply(const RewardConfig& config) {
    if (!m_user) {
        Log::WarningFormat("Reward {0} not granted: there is no User", config.Id());
        return false;
    }
    const std::shared_ptr<IItem> item = config.GetRewardItem();
    if (!item) {
        Log::WarningFormat("Reward {0} not granted: it gives no item", config.Id());
        return false;
    }
    // AddItem merges by Id, so a repeated coins reward raises the owned amount instead of adding a
    // second entry. It does not save, hence the Save after it.
    m_user->AddItem(item, true, true);
    m_user->Save();
    return true;
}

bool GetReward::Apply(const RewardConfig& config, std::string_view) {
    return Apply(config);
}

void GetReward::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<GetReward>("Modules.Core.Modules.Scripts.Rewards.GetReward", "Modules.Core");
    components.Add<GetReward>(registry);
}

}  // namespace tidora
