#pragma once

#include <map>
#include <memory>
#include <string>

namespace tidora {

class IItem;
class TypeRegistry;

// One grantable reward of the catalogue; its Id is the name it is listed under.
class RewardConfig {
public:
    static constexpr const char* GIFT_ID_PARAMETER = "gift_id";

    static void RegisterType(TypeRegistry& registry);

    virtual ~RewardConfig() = default;

    const std::string& Id() const { return m_name; }
    // A new item that grants the reward.
    virtual std::shared_ptr<IItem> GetRewardItem() const = 0;
    // A new dictionary {"gift_id": Id}.
    virtual std::map<std::string, std::string> GetAnalyticsParams() const;
    // "[<class name>: <JSON form>]"; the class name is the registered one.
    std::string ToString(const TypeRegistry& registry) const;

    std::string m_name;
};

// Coins: the reward item is a new CoinsCurrency of `m_value`.
class CoinsRewardConfig : public RewardConfig {
public:
    std::shared_ptr<IItem> GetRewardItem() const override;

    double m_value = 0;
};

}  // namespace tidora
