/*
 * Exercises the reward catalogues from their JSON text to the player's saved items. The fixture
 * registers the types, reads two catalogues and lists them in one manager with a missing one
 * between them. The lookup tests depend on that order, because both catalogues hold the id
 * "crystals" under different reward classes. The last test takes rewards found by the manager,
 * applies them to a player wired through a container and reads the player back from storage.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/StorageInstaller.h"
#include "data/StorageKeys.h"
#include "data/items/CrystalsCurrency.h"
#include "data/items/ItemTypes.h"
#include "data/rewards/GetReward.h"
#include "data/rewards/RewardConfig.h"
#include "data/rewards/RewardTypes.h"
#include "data/rewards/RewardsResources.h"
#include "data/user/User.h"
#include "data/user/UserTypes.h"
#include "platform/container/DependencyContainer.h"
#include "platform/content/ComponentTypes.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/MemoryPreferences.h"
#include "platform/types/JsonDocument.h"
#include "platform/types/TypeBuilder.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

// A reward of another kind than coins.
class CrystalsRewardConfig : public RewardConfig {
public:
    // Builds a new item on each call, so a caller may keep or change it without affecting the
    // config. The amount of 3 is what the saving test expects to find.
    std::shared_ptr<IItem> GetRewardItem() const override {
        auto crystals = std::make_shared<CrystalsCurrency>();
        crystals->SetValue(3);
        return crystals;
    }
};

// Two catalogues as content writes them; the manager lists a missing one between them.
constexpr const char* FIRST = R"({"m_rewardsResourcesGroups": [
  {"m_rewardResourcesDatas": [
    {"m_rewardConfig": {"$type": "Modules.Core.Modules.Scripts.Rewards.CoinsRewardConfig", "m_name": "coins_small", "m_value": 50},
     "m_rewardIconSprite": "coins_small_icon", "m_rewardSmallIconSprite": "coins_small_dot"},
    {"m_rewardConfig": {"$type": "Tests.CrystalsRewardConfig", "m_name": "crystals"},
     "m_rewardIconSprite": "crystals_icon"}]}]})";
// Repeats the id "crystals" as a coins reward, so a lookup shows which catalogue won. "coins_big"
// sits in the second group, so finding it requires a search beyond the first group.
constexpr const char* SECOND = R"({"m_rewardsResourcesGroups": [
  {"m_rewardResourcesDatas": [
    {"m_rewardConfig": {"$type": "Modules.Core.Modules.Scripts.Rewards.CoinsRewardConfig", "m_name": "crystals", "m_value": 7},
     "m_rewardIconSprite": "shadowed_icon"}]},
  {"m_rewardResourcesDatas": [
    {"m_rewardConfig": {"$type": "Modules.Core.Modules.Scripts.Rewards.CoinsRewardConfig", "m_name": "coins_big", "m_value": 500},
     "m_rewardIconSprite": "coins_big_icon"}]}]})";

class RewardsResourcesTest : public test::EngineTest {
protected:
    RewardsResourcesTest() {
        // Types are registered before the first Read, since the "$type" names in the catalogues
        // are resolved through this registry.
        RegisterItemTypes(*registry);
        RegisterUserTypes(*registry);
        RegisterRewardTypes(*registry, components);
        registry->Register<CrystalsRewardConfig>("Tests.CrystalsRewardConfig", "Tests").Base<RewardConfig>();
        manager.AddRewardsResources("Rewards/First", Read(FIRST));
        manager.AddRewardsResources("Rewards/Missing", nullptr);
        manager.AddRewardsResources("Rewards/Second", Read(SECOND));
    }
    std::shared_ptr<RewardsResources> Read(const char* text) {
        auto resources = std::make_shared<RewardsResources>();
        const JsonResult result = JsonDocument::Read(text, *resources, *registry);
        // A fatal ASSERT cannot be used in a function that returns a value, so a failed read is
        // recorded here and the test goes on with whatever was filled in.
        EXPECT_TRUE(result.Ok()) << result.error;
        return resources;
    }

    std::shared_ptr<TypeRegistry> registry = std::make_shared<TypeRegistry>();
    ComponentTypes components;
    RewardsResourcesManager manager;
};

TEST_F(RewardsResourcesTest, LookupsTakeTheFirstCatalogueInListOrderAndSkipMissingOnes) {
    const auto crystals = manager.GetGiftConfig("crystals");
    ASSERT_NE(crystals, nullptr);
    EXPECT_NE(dynamic_cast<CrystalsRewardConfig*>(crystals.get()), nullptr) << "the first catalogue's";
    // The second catalogue does hold a coins reward with this id, yet the result is null: the
    // first entry with the id decides, and its class is checked afterwards.
    EXPECT_EQ(manager.GetGiftConfig<CoinsRewardConfig>("crystals"), nullptr) << "not a coins reward";
    ASSERT_NE(manager.GetGiftConfig<CoinsRewardConfig>("coins_big"), nullptr);
    EXPECT_EQ(manager.GetGiftConfig<CoinsRewardConfig>("coins_big")->m_value, 500);
    EXPECT_EQ(manager.GetGiftConfig("unknown"), nullptr);

    std::vector<std::string> coins;
    for (const auto& config : manager.GetGiftConfigs<CoinsRewardConfig>()) {
        coins.push_back(config->Id());
    }
    // Listing by class does not drop repeated ids, so the "crystals" entry that a lookup by id
    // passes over still appears, in catalogue order.
    EXPECT_EQ(coins, (std::vector<std::string>{"coins_small", "crystals", "coins_big"}));

    EXPECT_EQ(manager.GetItemIconSprite("crystals"), "crystals_icon");
    EXPECT_EQ(manager.GetItemSmallIconSprite("coins_small"), "coins_small_dot");
    // A blank id and an unknown one both give an empty sprite name instead of failing.
    EXPECT_EQ(manager.GetItemIconSprite("  "), "");
    EXPECT_EQ(manager.GetItemIconSprite("unknown"), "");
}

TEST_F(RewardsResourcesTest, PathsAreListedOnceAndOnlyListedOnesAreRemoved) {
    manager.AddRewardsResources("Rewards/First", Read(SECOND));
    // The count is still three: the repeated path added nothing, and the missing catalogue keeps
    // its place in the list.
    EXPECT_EQ(manager.m_rewardsResourcesPathes.size(), 3u);
    EXPECT_EQ(manager.GetItemIconSprite("crystals"), "crystals_icon") << "a known path keeps its catalogue";
    EXPECT_FALSE(manager.RemoveRewardsResources("Rewards/Other"));
    EXPECT_TRUE(manager.RemoveRewardsResources("Rewards/First"));
    // With the first catalogue gone, the same id now resolves to the entry it had been hiding in
    // the second.
    EXPECT_EQ(manager.GetItemIconSprite("crystals"), "shadowed_icon");
    // Paths and configs are parallel lists, so a removal has to take the entry out of both.
    EXPECT_EQ(manager.m_rewardsResourcesConfigs.size(), manager.m_rewardsResourcesPathes.size());
}

TEST_F(RewardsResourcesTest, ModelPathsAndTextForms) {
    EXPECT_EQ(ItemModelPath("hat"), "Models/hat");
    EXPECT_EQ(ItemUiModelPath("hat"), "Gifts/ui_hat");
    EXPECT_EQ(ItemUiModelPath("coins_big"), "Gifts/ui_Coins") << "every coin id shares the coins' model";
    EXPECT_EQ(ItemUiModelPath("Coin_x"), "Gifts/ui_Coin_x") << "compared ordinally";
    EXPECT_EQ(ItemModelPath("hat", RewardsResources::TEMPLATE_EXTENSION), "Models/hat.json");

    const auto big = manager.GetGiftConfig("coins_big");
    const std::string text = big->ToString(*registry);
    EXPECT_TRUE(text.starts_with("[CoinsRewardConfig: {")) << text;
    EXPECT_NE(text.find("\"m_value\": 500"), std::string::npos) << text;
    EXPECT_EQ(big->GetAnalyticsParams(), (std::map<std::string, std::string>{{"gift_id", "coins_big"}}));
}

TEST_F(RewardsResourcesTest, GetRewardAddsTheItemAndSavesThePlayer) {
    auto preferences = std::make_shared<MemoryPreferences>();
    DependencyContainer container;
    container.Bind<TypeRegistry>().FromInstance(registry);
    container.Bind<IPreferences>().FromInstance(preferences);
    // The loop belongs to the fixture, so the shared pointer gets a deleter that does nothing; the
    // default one would delete an object it does not own.
    container.Bind<FrameLoop>().FromInstance(std::shared_ptr<FrameLoop>(&loop, [](FrameLoop*) {}));
    InstallStorage(container);
    const auto user = DataModel::BindData<User>(container);
    container.Build();
    user->SetCoinsCount(40);

    GetReward& reward = scenes.CreateObject("Reward").AddComponent<GetReward>();
    reward.Inject(container);
    ASSERT_TRUE(reward.Apply(*manager.GetGiftConfig("coins_small")));
    // 40 coins to start with plus the 50 of "coins_small".
    EXPECT_EQ(user->CoinsCount(), 90);
    ASSERT_TRUE(reward.Apply(*manager.GetGiftConfig("crystals"), "win_screen"));
    ASSERT_NE(user->GetItem<CrystalsCurrency>(), nullptr);
    EXPECT_EQ(user->GetItem<CrystalsCurrency>()->Value(), 3);

    // A second User with the same preferences starts without the first one's memory, so what it
    // shows after Load can only have come from storage.
    auto stored = std::make_shared<User>();
    container.Inject(*stored);
    stored->Load();
    EXPECT_EQ(stored->CoinsCount(), 90) << "saved";
    ASSERT_NE(stored->GetItem<CrystalsCurrency>(), nullptr);
}

}  // namespace
}  // namespace tidora
