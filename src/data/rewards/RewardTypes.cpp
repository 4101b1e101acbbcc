#include "data/rewards/RewardTypes.h"

#include "data/rewards/CoinsPanel.h"
#include "data/rewards/FlyItemLogic.h"
#include "data/rewards/FlyMultipleItemLogic.h"

namespace tidora {

void RegisterRewardTypes(TypeRegistry& registry, ComponentTypes& components) {
    FlyItemLogic::RegisterType(registry);
    FlyMultipleItemLogic::RegisterType(registry);
    CoinsPanel::RegisterType(registry, components);
}

}  // namespace tidora
