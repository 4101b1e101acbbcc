/*
 * Gathers the registration of the reward types behind one call, so that a caller needs only the
 * two registries and none of the reward headers. A new reward type read from content files gets
 * its call here.
 */
#include "data/rewards/RewardTypes.h"

#include "data/rewards/CoinsPanel.h"
#include "data/rewards/FlyItemLogic.h"
#include "data/rewards/FlyItemToUI.h"
#include "data/rewards/FlyMultipleItemLogic.h"
#include "data/rewards/GetReward.h"
#include "data/rewards/RewardConfig.h"
#include "data/rewards/RewardsResources.h"

namespace tidora {

void RegisterRewardTypes(TypeRegistry& registry, ComponentTypes& components) {
    FlyItemLogic::RegisterType(registry);
    FlyMultipleItemLogic::RegisterType(registry);
    CoinsPanel::RegisterType(registry, components);
    RewardConfig::RegisterType(registry);
    RewardsResources::RegisterType(registry);
    RewardsResourcesManager::RegisterType(registry);
    GetReward::RegisterType(registry, components);
    FlyItemToUI::RegisterType(registry, components);
}

}  // namespace tidora
