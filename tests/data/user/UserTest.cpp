/*
 * Tests the player's model through its whole cycle: loading a JSON document, changing items,
 * levels and bonuses, and saving again. The fixture wires the model to in-memory preferences, so a
 * test can plant a document, load it with the load command and inspect the text written back. A
 * load replaces the model's record, and several tests keep hold of the old one to show that it no
 * longer has any effect. Time comes from a clock moved by hand, while timers advance with the
 * frames a test runs, so bonus tests have to move both.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "data/StorageInstaller.h"
#include "data/StorageKeys.h"
#include "data/items/CoinsCurrency.h"
#include "data/items/CrystalsCurrency.h"
#include "data/items/ItemTypes.h"
#include "data/user/User.h"
#include "data/user/UserExtension.h"
#include "data/user/UserTypes.h"
#include "platform/container/DependencyContainer.h"
#include "platform/storage/MemoryPreferences.h"
#include "platform/time/UtcClock.h"
#include "platform/types/JsonDocument.h"
#include "platform/types/TypeBuilder.h"
#include "support/FreshDocuments.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

// The full "$type" text as it stands in stored documents. Tests use it both to build input and to
// compare saved output, so a change in how the name is written shows up as a failure.
constexpr const char* COINS_TYPE =
    "Modules.Core.Modules.Scripts.Model.Item.Currency.CoinsCurrency, Orvel.Core.Modules";
constexpr const char* CRYSTALS_TYPE =
    "Modules.Core.Modules.Scripts.Model.Item.Currency.CrystalsCurrency, Orvel.Core.Modules";

// 2030-01-01 00:00 UTC.
constexpr int64_t NOW_TICKS = 640'528'416'000'000'000;

// An equipable item class of its own and a subclass of it, for matching by exact class.
class Hat : public CrystalsCurrency {
public:
    Hat() { SetIsEquipable(true); }
};
class WinterHat : public Hat {};
// Shares only the CrystalsCurrency base with Hat, so a scarf and a hat can be equipped at the same
// time.
class Scarf : public CrystalsCurrency {
public:
    Scarf() { SetIsEquipable(true); }
};

// Loads `model` as a start-up does and gives the command's result.
bool LoadModel(DataModel& model) {
    // The subscription is made before Execute because the command may complete inside that call,
    // and its handle is held until the function returns. The result starts as false, so a command
    // that has not completed by then counts as a failed load.
    std::shared_ptr<LoadDataCommand> command = model.GetLoader();
    bool result = false;
    Disposable subscription = command->SubscribeCompleted([&](ICommand&, bool ok) { result = ok; });
    command->Execute();
    return command->IsCompleted() && result;
}

// The class comes from T and the id from the caller, which lets a test create the same id under
// two different classes.
template <typename T>
std::shared_ptr<T> MakeItem(std::string id, double value) {
    auto item = std::make_shared<T>();
    item->SetId(std::move(id));
    item->SetValue(value);
    return item;
}

// The player's model wired as the application wires it: the types, preferences, the storage
// installer, the frame loop and a clock that shows a fixed instant.
class UserTest : public test::EngineTest {
protected:
    UserTest() {
        RegisterItemTypes(*registry);
        RegisterUserTypes(*registry);
        registry->Register<Hat>("Tests.Items.Hat", "Tests").Base<CrystalsCurrency>();
        registry->Register<WinterHat>("Tests.Items.WinterHat", "Tests").Base<Hat>();
        registry->Register<Scarf>("Tests.Items.Scarf", "Tests").Base<CrystalsCurrency>();
        container.Bind<TypeRegistry>().FromInstance(registry);
        container.Bind<IPreferences>().FromInstance(preferences);
        // The frame loop is a member of the base fixture, so this shared pointer must not delete
        // it; its deleter does nothing.
        container.Bind<FrameLoop>().FromInstance(std::shared_ptr<FrameLoop>(&loop, [](FrameLoop*) {}));
        container.Bind<IUtcClock>().FromInstance(clock);
        InstallStorage(container);
        // All bindings are made before Build, and the tests use the model only after it.
        user = DataModel::BindData<User>(container);
        container.Build();
    }

    // Reads the text held in preferences, so checks made on it see what was really saved and not
    // the state in memory.
    std::string Stored() const { return preferences->GetString(StorageKeys::USER, ""); }
    Json StoredJson() const { return Json::parse(Stored()); }

    // Stores `document` as another program left it and loads it as a start-up does.
    bool LoadDocument(const std::string& document) {
        preferences->SetString(StorageKeys::USER, document);
        return LoadModel(*user);
    }

    std::shared_ptr<TypeRegistry> registry = std::make_shared<TypeRegistry>();
    std::shared_ptr<MemoryPreferences> preferences = std::make_shared<MemoryPreferences>();
    // Stands still until a test advances it, so end times and remaining seconds can be compared
    // exactly.
    std::shared_ptr<ManualUtcClock> clock = std::make_shared<ManualUtcClock>(NOW_TICKS);
    DependencyContainer container;
    std::shared_ptr<User> user;
};

// Loads with nothing stored, which both creates the default record and writes it out at once: the
// text is already there before any call to Save.
TEST_F(UserTest, FreshInstallStoresTheDefaultDocumentMemberForMember) {
    ASSERT_TRUE(LoadModel(*user));
    EXPECT_TRUE(user->JustCreate());
    EXPECT_EQ(Stored(), test::FRESH_USER_DOCUMENT);
    EXPECT_FALSE(StoredJson().contains("Id"));

    // What came back through the reader owns exactly one coins item, mirrored for displays.
    ASSERT_EQ(user->Data()->Items.size(), 1u);
    // A default coins item and one read back from the document must not both end up in the list,
    // or the counter could follow a different object from the one that is saved.
    EXPECT_EQ(user->GetItems<CoinsCurrency>().size(), 1u);
    user->SetCoinsCount(40);
    EXPECT_EQ(user->CoinsCountReactive().Value(), 40.0);
    user->Save();
    EXPECT_EQ(StoredJson()["Items"][0]["Value"], 40.0);
}

// Both documents describe the same player, so one set of expectations serves for the two
// spellings.
TEST_F(UserTest, DocumentsOfAnotherWriterLoadAndKeepTheirItemClassesOnSave) {
    // Members in another order, "$type" after other members, numbers written as 1 or as 1.0, an
    // unknown member, and an equipped copy of an owned item.
    const std::string documents[] = {
        R"({"Items": [{"Value": 1250, "Id": "Coins", "$type": ")" + std::string(COINS_TYPE) +
            R"("}, {"$type": ")" + CRYSTALS_TYPE + R"(", "Id": "Gems", "Value": 3, "IsEquipable": true}],
            "EquippedItems": [{"$type": ")" +
            CRYSTALS_TYPE + R"(", "Id": "Gems", "Value": 3, "IsEquipable": true}],
            "AttemptsCount": 2, "AttemptsLevel": 4, "CurrentSubLevel": {"HasValue": true, "Value": 1},
            "CurrentLevelIndex": {"Value": 4}, "CurrentLevelNumber": 5, "SoundEnabled": false,
            "Extra": [1, 2], "PlayTime": 12, "FailsCount": 9, "Id": "player-7"})",
        R"({"CurrentLevelNumber": 5.0, "CurrentLevelIndex": {"Value": 4.0, "HasValue": true},
            "CurrentSubLevel": {"Value": 1.0, "HasValue": true}, "AttemptsLevel": 4.0, "AttemptsCount": 2.0,
            "Id": "player-7", "PlayTime": 12.0, "SoundEnabled": false, "FailsCount": 9.0,
            "Items": [{"$type": ")" +
            std::string(COINS_TYPE) + R"(", "Id": "Coins", "Value": 1250.0},
                      {"$type": ")" +
            CRYSTALS_TYPE + R"(", "Id": "Gems", "Value": 3.0, "IsEquipable": true}],
            "EquippedItems": [{"$type": ")" +
            CRYSTALS_TYPE + R"(", "Id": "Gems", "Value": 3.0, "IsEquipable": true}]})",
    };
    for (const std::string& document : documents) {
        SCOPED_TRACE(document);
        ASSERT_TRUE(LoadDocument(document));
        // The same User loads both documents in turn, so in the second round this also covers
        // replacing a record that is already loaded.
        EXPECT_FALSE(user->JustCreate());
        const UserModel& data = *user->Data();
        EXPECT_EQ(data.CurrentLevelNumber, 5);
        EXPECT_EQ(data.CurrentLevelIndex.Value(), 4);
        EXPECT_EQ(data.CurrentSubLevel.Value(), 1);
        EXPECT_EQ(data.AttemptsLevel, 4);
        EXPECT_EQ(data.AttemptsCount, 2);
        EXPECT_EQ(data.Id, "player-7");
        EXPECT_EQ(data.PlayTime, 12.0f);
        EXPECT_FALSE(data.SoundEnabled);
        EXPECT_TRUE(data.VibrationEnabled) << "a missing member keeps its default";
        EXPECT_EQ(data.FailsCount(), 0) << "written, never read";
        EXPECT_EQ(user->CoinsCount(), 1250.0);
        EXPECT_EQ(user->CoinsCountReactive().Value(), 1250.0);
        ASSERT_NE(user->GetItem<CrystalsCurrency>(), nullptr);
        EXPECT_TRUE(user->GetItem<CrystalsCurrency>()->IsEquipable());
        ASSERT_EQ(data.EquippedItems.size(), 1u);
        EXPECT_NE(data.EquippedItems[0], user->GetItem("Gems")) << "a separate object with the same id";
        // The equipped copy is a different object from the owned item, so this match cannot rest
        // on comparing pointers.
        EXPECT_TRUE(user->IsEquippedItem(*user->GetItem("Gems")));

        // Saving writes the record and not the text it was read from: item classes keep their
        // "$type", the unknown "Extra" is gone, and "FailsCount" goes from the stored 9 to 0.
        user->Save();
        const Json saved = StoredJson();
        ASSERT_EQ(saved["Items"].size(), 2u);
        EXPECT_EQ(saved["Items"][0]["$type"], COINS_TYPE);
        EXPECT_EQ(saved["Items"][1]["$type"], CRYSTALS_TYPE);
        EXPECT_EQ(saved["EquippedItems"][0]["$type"], CRYSTALS_TYPE);
        EXPECT_EQ(saved["Items"][0]["Value"], 1250.0);
        EXPECT_EQ(saved["Id"], "player-7");
        EXPECT_EQ(saved["FailsCount"], 0);
        EXPECT_FALSE(saved.contains("Extra"));
    }
}

TEST_F(UserTest, EveryRecordOwnsCoinsAndOnlyTheCurrentOneReachesTheCounter) {
    // A stored player without a coins item gets one; a document that cannot be read leaves the
    // default record, which has one as well.
    ASSERT_TRUE(LoadDocument(R"({"CurrentLevelNumber": 3, "Items": []})"));
    ASSERT_EQ(user->GetItems<CoinsCurrency>().size(), 1u);
    EXPECT_EQ(user->CoinsCount(), 0.0);

    // Kept across the next load so that the test can change the old record's coins after they have
    // been replaced.
    const std::shared_ptr<CoinsCurrency> oldCoins = user->GetItem<CoinsCurrency>();
    ASSERT_TRUE(LoadDocument(R"({"Items": [{"$type": ")" + std::string(COINS_TYPE) + R"(", "Value": 7}]})"));
    EXPECT_EQ(user->CoinsCountReactive().Value(), 7.0);
    // Had the counter still been subscribed to the old item, it would jump from 7 to 500 here.
    oldCoins->SetValue(500);
    EXPECT_EQ(user->CoinsCountReactive().Value(), 7.0)
        << "the replaced record's coins are no longer followed";
    user->SetCoinsCount(8);
    EXPECT_EQ(user->CoinsCountReactive().Value(), 8.0);

    // A separate User that has loaded nothing yet, so the record left after the failed load is the
    // default one and not an earlier player's.
    auto fresh = std::make_shared<User>();
    fresh->Inject(container);
    preferences->SetString(StorageKeys::USER, "{\"Items\": [{\"$type\": \"Shop.Unknown, Other\"}]}");
    // One item of an unregistered class makes the whole load fail; the item is not just skipped.
    // The model stays usable, with level number 1 and a coins item that the counter follows.
    EXPECT_FALSE(LoadModel(*fresh));
    EXPECT_EQ(fresh->Data()->CurrentLevelNumber, 1);
    EXPECT_EQ(fresh->GetItems<CoinsCurrency>().size(), 1u);
    fresh->SetCoinsCount(3);
    EXPECT_EQ(fresh->CoinsCountReactive().Value(), 3.0);
}

TEST_F(UserTest, ItemsAreAddedByIdAndDecreasedByIdAndExactClass) {
    user->AddItem(MakeItem<CrystalsCurrency>("Gems", 5), true, true);
    // Holds the owned object itself, so the checks below show that amounts change in place and the
    // item is not swapped for another.
    const auto gems = user->GetItem("Gems");
    ASSERT_NE(gems, nullptr);

    // The same id under another class only raises the owned amount.
    user->AddItem(MakeItem<Hat>("Gems", 2), true, true);
    EXPECT_EQ(user->GetItem("Gems"), gems);
    // 5 + 2: the hat only lends its amount, and the owned item keeps its own class.
    EXPECT_EQ(gems->Value(), 7.0);
    EXPECT_TRUE(user->GetItems<Hat>().empty());
    EXPECT_TRUE(user->Data()->EquippedItems.empty()) << "the owned item is not equipable";

    // Below zero is allowed; another class or id is left alone.
    user->DecreaseItem(*MakeItem<CrystalsCurrency>("Gems", 10));
    // 7 − 10 = −3, with no clamping at zero.
    EXPECT_EQ(gems->Value(), -3.0);
    // The id matches but the class does not. Hat derives from CrystalsCurrency, so a test that
    // accepted subclasses would wrongly take 10 more away.
    user->DecreaseItem(*MakeItem<Hat>("Gems", 10));
    user->DecreaseItem(*MakeItem<CrystalsCurrency>("Other", 10));
    EXPECT_EQ(gems->Value(), -3.0);

    // Coins added from elsewhere land on the owned coins item.
    user->AddItem(MakeItem<CoinsCurrency>(CoinsCurrency::ID, 25), false, false);
    EXPECT_EQ(user->CoinsCount(), 25.0);
    EXPECT_EQ(user->CoinsCountReactive().Value(), 25.0);
    EXPECT_EQ(user->GetItems<CoinsCurrency>().size(), 1u);
}

TEST_F(UserTest, EquippingReplacesOnlyAnItemOfExactlyTheSameClass) {
    std::vector<std::string> equipped;
    std::vector<std::string> unequipped;
    std::vector<std::string> changed;
    // The subscriptions are declared after the lists they write to, so they are destroyed first
    // and no handler can outlive its list.
    Disposable a =
        user->EventItemEquiped.Subscribe([&](const User::ItemPtr& item) { equipped.push_back(item->Id()); });
    Disposable b = user->EventItemUnequiped.Subscribe(
        [&](const User::ItemPtr& item) { unequipped.push_back(item ? item->Id() : "<none>"); });
    Disposable c =
        user->EventEquipedItemChanged.Subscribe([&](const User::ItemPtr& from, const User::ItemPtr& to) {
            // Both items are dereferenced without a check, which holds here because a change is
            // raised only when one equipped item replaces another.
            changed.push_back(from->Id() + ">" + to->Id());
        });

    user->AddItem(MakeItem<Hat>("red", 1), true, true);  // equipable: equipped on adding
    user->AddItem(MakeItem<Scarf>("wool", 1), true, true);
    user->AddItem(MakeItem<WinterHat>("fur", 1), false, false);
    user->AddItem(MakeItem<Hat>("blue", 1), false, false);
    EXPECT_EQ(equipped, (std::vector<std::string>{"red", "wool"}));

    user->EquipItem("fur", true);  // a subclass is not the same class: "red" stays on
    user->EquipItem("blue", true);
    // One entry only: "blue" displaced "red", while "fur" displaced nothing.
    EXPECT_EQ(unequipped, std::vector<std::string>{"red"});
    EXPECT_EQ(changed, std::vector<std::string>{"red>blue"});
    EXPECT_FALSE(user->IsEquippedItem(*user->GetItem("red")));
    for (const char* id : {"wool", "fur", "blue"}) {
        EXPECT_TRUE(user->IsEquippedItem(*user->GetItem(id))) << id;
    }
    // "fur" is equipped too and is a Hat by inheritance, but the lookup by type wants the exact
    // class and so gives "blue".
    EXPECT_EQ(user->GetEquippedItem(typeid(Hat)), user->GetItem("blue"));

    const size_t before = user->Data()->EquippedItems.size();
    // A blank id, an empty one and one the player does not own all leave the equipped list as it
    // was.
    user->EquipItem("  ", true);
    user->EquipItem("", false);
    user->EquipItem("not-owned", false);
    EXPECT_EQ(user->Data()->EquippedItems.size(), before);

    // The event is raised even when nothing matched and then carries a null item, so its
    // subscribers have to check for null.
    user->UnequipItem("never-owned");
    EXPECT_EQ(unequipped.back(), "<none>");
}

TEST_F(UserTest, AttemptsCountRestartsAtANewLevelIndexAndEachCountIsSaved) {
    struct Step {
        int levelIndex;
        int expectedCount;
    };
    // The last step returns to index 0 and starts at 1 again, not at 4: only the latest level
    // index is remembered, with no count kept for each level.
    const Step steps[] = {{0, 1}, {0, 2}, {0, 3}, {1, 1}, {1, 2}, {0, 1}};
    for (const Step& step : steps) {
        user->Data()->CurrentLevelIndex.SetValue(step.levelIndex);
        user->IncAttemptsCount();
        // The test does not call Save itself, so finding the new count in storage shows that
        // IncAttemptsCount saves.
        const Json saved = StoredJson();
        EXPECT_EQ(saved["AttemptsLevel"], step.levelIndex);
        EXPECT_EQ(saved["AttemptsCount"], step.expectedCount) << "at level index " << step.levelIndex;
    }

    // A stored count at the top of the range stays there instead of wrapping below zero.
    ASSERT_TRUE(LoadDocument(R"({"AttemptsLevel": 0, "AttemptsCount": 2147483647})"));
    user->IncAttemptsCount();
    EXPECT_EQ(user->Data()->AttemptsCount, std::numeric_limits<int>::max());
}

TEST_F(UserTest, TimedBonusRunsUntilItsEndAndItsTimerStopsThere) {
    UserModel& data = *user->Data();
    EXPECT_EQ(data.GetBonusMultiplier(), 0.0f) << "no bonus: 0, not 1";
    EXPECT_EQ(data.GetTotalBonusTime(30), 30.0f);

    // The first argument is the full percentage: 150 gives a multiplier of 1.5. On a base of 30
    // the bonus part is 30 × (1.5 − 1) = 15 and the total is 45.
    data.SetBonusTime(150, 10);
    EXPECT_TRUE(data.FirstBonusTimeReceived);
    EXPECT_TRUE(data.IsBonusTimeActive.Value());
    EXPECT_FLOAT_EQ(data.GetBonusMultiplier(), 1.5f);
    EXPECT_FLOAT_EQ(data.GetBonusTime(30), 15.0f);
    EXPECT_FLOAT_EQ(data.GetTotalBonusTime(30), 45.0f);
    EXPECT_DOUBLE_EQ(data.GetBonusTimeLeft(), 10.0);
    EXPECT_TRUE(data.IsBonusTimerRunning());

    // 9.5 of the 10 seconds have passed. The frames give the timer the chance to run, and it must
    // neither end the bonus early nor lose the remaining 0.5.
    clock->AdvanceSeconds(9.5);
    Frames(60);
    EXPECT_TRUE(data.IsBonusTimeActive.Value());
    EXPECT_DOUBLE_EQ(data.GetBonusTimeLeft(), 0.5);
    // Now 10.5 seconds have passed, beyond the end. The time left is reported as 0 and not as
    // −0.5.
    clock->AdvanceSeconds(1);
    Frames(60);
    EXPECT_FALSE(data.IsBonusTimeActive.Value()) << "the timer refreshed the state";
    EXPECT_FALSE(data.IsBonusTimerRunning());
    EXPECT_EQ(data.GetBonusTimeLeft(), 0.0);
    EXPECT_EQ(data.GetBonusTime(30), 0.0f);

    // Durations a tick count cannot hold end at the last instant, or now; none overflows.
    data.SetBonusTime(200, 1e300);
    EXPECT_EQ(data.CurrentTimeBonus.EndTime, IUtcClock::MAX_TICKS);
    EXPECT_TRUE(data.IsBonusTimeActive.Value());
    data.SetBonusTime(200, -1e300);
    EXPECT_FALSE(data.IsBonusTimeActive.Value());
    data.SetBonusTime(200, std::numeric_limits<double>::quiet_NaN());
    EXPECT_FALSE(data.IsBonusTimeActive.Value());
    EXPECT_FALSE(data.IsBonusTimerRunning());
}

TEST_F(UserTest, BonusStateIsWorkedOutAgainAfterEachLoad) {
    // Lets the stored flag contradict the end time, so each case shows which of the two the load
    // goes by.
    const auto document = [](int64_t endTime, bool storedActive) {
        return R"({"CurrentTimeBonus": {"AddPercentes": 50, "EndTime": )" + std::to_string(endTime) +
               R"(}, "IsBonusTimeActive": {"Value": )" + (storedActive ? "true" : "false") + "}}";
    };
    ASSERT_TRUE(LoadDocument(document(NOW_TICKS + 5 * IUtcClock::TICKS_PER_SECOND, false)));
    // Keeps the first record alive after the next load replaces it, so that its timer can still be
    // examined.
    const std::shared_ptr<UserModel> running = user->Data();
    EXPECT_TRUE(running->IsBonusTimeActive.Value());
    EXPECT_TRUE(running->IsBonusTimerRunning());
    // The document stores the added part alone, so 50 gives 1.5, the same multiplier that
    // SetBonusTime reaches with 150.
    EXPECT_FLOAT_EQ(running->GetBonusMultiplier(), 1.5f);

    // One tick in the past is already over, although the stored flag says the bonus is active.
    ASSERT_TRUE(LoadDocument(document(NOW_TICKS - 1, true)));
    EXPECT_FALSE(user->Data()->IsBonusTimeActive.Value()) << "a stored true is not trusted";
    EXPECT_FALSE(user->Data()->IsBonusTimerRunning());
    EXPECT_FALSE(running->IsBonusTimerRunning()) << "the replaced record's timer stopped";
}

TEST_F(UserTest, TargetLevelIdFallsBackToTheFirstSubLevelAndNeverReadsOutsideTheList) {
    const std::vector<std::string> subLevels = {"a1", "a2", "a3"};
    struct Case {
        int subLevel;
        std::vector<std::string> list;
        std::string expected;
        bool logged;
    };
    // For three sub-levels the valid indexes are 0 to 2. Index 3, one past the end, and −1 both
    // fall back to "a1" with an error; an empty list has no first entry, so the id is empty.
    const Case cases[] = {
        {0, subLevels, "a1", false}, {2, subLevels, "a3", false}, {3, subLevels, "a1", true},
        {-1, subLevels, "a1", true}, {0, {}, "", true},
    };
    user->Data()->CurrentLevelIndex.SetValue(6);
    for (const Case& c : cases) {
        // The log is cleared for each case, so the count below belongs to that case alone and also
        // proves that valid indexes log no such error.
        log.Clear();
        user->Data()->CurrentSubLevel.SetValue(c.subLevel);
        EXPECT_EQ(UserExtension::GetTargetLevelId(*user, c.list), c.expected) << "sub-level " << c.subLevel;
        EXPECT_EQ(log.Count(LogSeverity::Error,
                            "Can't start levelIndex(6) with subLevelIndex(" + std::to_string(c.subLevel) +
                                "), because total sublevels " + std::to_string(c.list.size())),
                  c.logged ? 1u : 0u)
            << "sub-level " << c.subLevel;
    }
}

TEST_F(UserTest, CoinsTextIsShortFromAThousandOn) {
    // 999 is the last whole amount written in full. From there on the value is scaled and given
    // two decimals: 1234 / 1000 = 1.234 becomes "1.23 k".
    const std::pair<double, const char*> cases[] = {{999, "999"}, {1234, "1.23 k"}, {1500000, "1.50 m"}};
    for (const auto& [coins, expected] : cases) {
        user->SetCoinsCount(coins);
        EXPECT_EQ(UserExtension::GetCoinsText(*user), expected);
    }
}

}  // namespace
}  // namespace tidora
