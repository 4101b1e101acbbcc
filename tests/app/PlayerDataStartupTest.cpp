/*
 * Starts the whole application twice on one in-memory preference store and checks what the data
 * models loaded and what was stored. StartOnce runs one start-up and copies the facts into a
 * Started, because its application is destroyed when it returns; only the shared preferences carry
 * over to the next call. The first start therefore meets an empty store, and the second meets the
 * player text that the test puts there in between.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/Application.h"
#include "data/StorageKeys.h"
#include "data/gamedata/GameDataModel.h"
#include "data/items/CoinsCurrency.h"
#include "data/user/User.h"
#include "gamecore/GameCoreModule.h"
#include "gamecore/result/ResultScreenData.h"
#include "platform/storage/MemoryPreferences.h"
#include "platform/types/JsonDocument.h"

namespace tidora {
namespace {

struct Started {
    std::vector<std::string> modelOrder;
    bool userJustCreated = false;
    int levelNumber = 0;
    // Stays at -1 when no User can be resolved, which tells a missing player model from a player
    // with no coins.
    double coins = -1;
    bool gameDataJustCreated = false;
};

// One real start-up on `preferences`, until the loading screen is hidden.
Started StartOnce(const std::shared_ptr<IPreferences>& preferences) {
    ApplicationSettings settings;
    settings.preferences = preferences;
    settings.startScene.useVantrelLoadings = false;
    Application app(settings);
    app.Start();
    // A non-fatal check, because gtest's ASSERT macros can only be used in functions that return
    // void. After a time-out the models are still read, so the caller's own checks run as well.
    EXPECT_TRUE(app.Loop().RunUntil([&] { return app.IsStartupFinished(); }, 600));
    Started started;
    for (const std::shared_ptr<DataModel>& model : app.ProjectContainer().ResolveAll<DataModel>()) {
        const DataModel& object = *model;
        // The exact dynamic type is compared, so an object of a class derived from User would be
        // listed as "other".
        if (typeid(object) == typeid(User)) {
            started.modelOrder.push_back("User");
        } else if (typeid(object) == typeid(GameDataModel)) {
            started.modelOrder.push_back("GameDataModel");
        } else if (typeid(object) == typeid(GameCoreDataModel)) {
            started.modelOrder.push_back("GameCoreDataModel");
        } else if (typeid(object) == typeid(ResultScreenData)) {
            started.modelOrder.push_back("ResultScreenData");
        } else {
            started.modelOrder.push_back("other");
        }
    }
    if (auto user = app.ProjectContainer().TryResolve<User>()) {
        started.userJustCreated = user->JustCreate();
        started.levelNumber = user->Data()->CurrentLevelNumber;
        started.coins = user->CoinsCount();
    }
    if (auto gameData = app.ProjectContainer().TryResolve<GameDataModel>()) {
        started.gameDataJustCreated = gameData->JustCreate();
    }
    return started;
}

TEST(PlayerDataStartupTest, PlayerAndProgressAreBoundInOrderAndLoadedBeforeTheGameShows) {
    Log::SetConsoleEnabled(false);
    auto preferences = std::make_shared<MemoryPreferences>();

    const Started first = StartOnce(preferences);
    // The player's model comes before every auto-bound one (the game core's model is auto-bound
    // too until its module installer binds it), and so is the result screen's.
    ASSERT_EQ(first.modelOrder.size(), 4u);
    EXPECT_EQ(first.modelOrder.front(), "User");
    // With four models in all and User in front, one of each of these three fills the list: no
    // duplicate and no "other" can hide in it.
    EXPECT_EQ(std::count(first.modelOrder.begin(), first.modelOrder.end(), "GameDataModel"), 1);
    EXPECT_EQ(std::count(first.modelOrder.begin(), first.modelOrder.end(), "GameCoreDataModel"), 1);
    EXPECT_EQ(std::count(first.modelOrder.begin(), first.modelOrder.end(), "ResultScreenData"), 1);
    EXPECT_TRUE(first.userJustCreated);
    EXPECT_TRUE(first.gameDataJustCreated);
    // Read from the store and not from the model, so these checks show that start-up itself saved
    // the new player.
    const Json user = Json::parse(preferences->GetString(StorageKeys::USER, "{}"));
    EXPECT_EQ(user["CurrentLevelNumber"], 1);
    EXPECT_EQ(user["AttemptsLevel"], -1);
    EXPECT_FALSE(user.contains("Id"));
    ASSERT_EQ(user["Items"].size(), 1u);
    EXPECT_EQ(user["Items"][0]["$type"],
              "Modules.Core.Modules.Scripts.Model.Item.Currency.CoinsCurrency, Orvel.Core.Modules");
    EXPECT_EQ(user["Items"][0]["Id"], CoinsCurrency::ID);
    EXPECT_FALSE(preferences->GetString(StorageKeys::GAME_DATA, "").empty());

    // A later start reads what another program left, and does not write it back.
    const std::string written =
        R"({"Items": [{"Id": "Coins", "Value": 75.0, "$type": "Modules.Core.Modules.Scripts.Model.Item.Currency.CoinsCurrency, Orvel.Core.Modules"}], "CurrentLevelNumber": 4})";
    preferences->SetString(StorageKeys::USER, written);
    const Started second = StartOnce(preferences);
    EXPECT_FALSE(second.userJustCreated);
    // Only the player's text was replaced; the game data is still what the first start stored, so
    // this model too is loaded and not created.
    EXPECT_FALSE(second.gameDataJustCreated);
    EXPECT_EQ(second.levelNumber, 4);
    EXPECT_EQ(second.coins, 75.0);
    // The exact text is compared, so writing back the same values with other spacing or key order
    // would fail here too.
    EXPECT_EQ(preferences->GetString(StorageKeys::USER, ""), written);
    Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace tidora
