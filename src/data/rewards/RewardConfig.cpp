/*
 * Produces what a reward config gives out: analytics parameters, a readable text built from the
 * type registry, and a fresh currency item for coins.
 */
#include "data/rewards/RewardConfig.h"

#include <typeindex>

#include "data/items/CoinsCurrency.h"
#include "platform/log/Log.h"
#include "platform/types/JsonDocument.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

namespace {
constexpr const char* ASSEMBLY = "Modules.Core";
}

std::map<std::string, std::string> RewardConfig::GetAnalyticsParams() const {
    return {{GIFT_ID_PARAMETER, m_name}};
}

std::string RewardConfig::ToString(const TypeRegistry& registry) const {
    // typeid of the object gives its dynamic class, so a CoinsRewardConfig is looked up as itself
    // and its m_value can be written too.
    const TypeInfo* type = registry.Find(std::type_index(typeid(*this)));
    if (type == nullptr) {
        return "[" + std::string(typeid(*this).name()) + ": ]";
    }
    const JsonWriteResult json = JsonDocument::Write(*type, this, registry);
    // A failed write is only logged; the result then carries whatever text the writer left.
    if (!json) {
        Log::WarningFormat("Reward {0} could not be written: {1}", m_name, json.error);
    }
    return Log::Format("[{0}: {1}]", type->ShortName(), json.text);
}

std::shared_ptr<IItem> CoinsRewardConfig::GetRewardItem() const {
    auto coins = std::make_shared<CoinsCurrency>();
    // User::AddItem matches items by Id, so this is what lets separate coin rewards add up in one
    // owned item.
    coins->SetId(CoinsCurrency::ID);
    coins->SetValue(m_value);
    return coins;
}

void RewardConfig::RegisterType(TypeRegistry& registry) {
    registry.Register<RewardConfig>("Modules.Core.Modules.Scripts.Rewards.RewardConfig", ASSEMBLY)
        .Field("m_name", &RewardConfig::m_name);
    registry.Register<CoinsRewardConfig>("Modules.Core.Modules.Scripts.Rewards.CoinsRewardConfig", ASSEMBLY)
        .Base<RewardConfig>()
        .Field("m_value", &CoinsRewardConfig::m_value);
}

}  // namespace tidora
