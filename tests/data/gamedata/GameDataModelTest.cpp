/*
 * Tests the game data model in a container wired with in-memory preferences, from the first stored
 * document to reading text in another style. Registration fills both the type registry and the
 * list of models, the list is bound into the container, and the model is then resolved from there.
 * Loads go through the model's own loader, and attempts entries are looked up by a hash of the
 * mode name that is stored with them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/StorageInstaller.h"
#include "data/StorageKeys.h"
#include "data/gamedata/GameDataModel.h"
#include "data/gamedata/GameDataTypes.h"
#include "platform/container/DependencyContainer.h"
#include "platform/storage/MemoryPreferences.h"
#include "platform/types/JsonDocument.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

// Compared as a whole string, so adding, renaming or reordering a member of the record shows up
// here.
constexpr const char* FRESH_GAME_DATA_DOCUMENT = R"({
  "LevelAttemptsCount": 0,
  "SublevelAttemptsItems": [],
  "IsTutorTinderCompleted": false,
  "IsTutorStickerCompleted": false,
  "IsTutorLunchboxCompleted": false
})";

class GameDataModelTest : public test::EngineTest {
protected:
    // The order matters: registration fills the list that BindAll reads, and the bindings must be
    // complete before Build and Resolve.
    GameDataModelTest() {
        RegisterGameDataTypes(*registry, models);
        container.Bind<TypeRegistry>().FromInstance(registry);
        container.Bind<IPreferences>().FromInstance(preferences);
        InstallStorage(container);
        models.BindAll(container);
        container.Build();
        model = container.Resolve<GameDataModel>();
    }

    bool Load() {
        std::shared_ptr<LoadDataCommand> command = model->GetLoader();
        // Stays false if the command does not complete inside Execute, so a late report counts as
        // a failed load.
        bool result = false;
        Disposable subscription = command->SubscribeCompleted([&](ICommand&, bool ok) { result = ok; });
        command->Execute();
        return result;
    }

    std::shared_ptr<TypeRegistry> registry = std::make_shared<TypeRegistry>();
    std::shared_ptr<MemoryPreferences> preferences = std::make_shared<MemoryPreferences>();
    AutoBindDataModels models;
    DependencyContainer container;
    std::shared_ptr<GameDataModel> model;
};

TEST_F(GameDataModelTest, IsAutoBoundAndAFreshInstallStoresItsDefaults) {
    EXPECT_EQ(models.Count(), 1u);
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(Load());
    EXPECT_TRUE(model->JustCreate());
    EXPECT_EQ(preferences->GetString(StorageKeys::GAME_DATA, ""), FRESH_GAME_DATA_DOCUMENT);
}

TEST_F(GameDataModelTest, AttemptsEntryIsAddedOnceForEachModeName) {
    const std::shared_ptr<SublevelAttemptsItem> cups = model->GetSublevelAttemptsItem("CupMode");
    EXPECT_EQ(cups->SublevelAttemptsCount, 0);
    // The entry returned is the one held in the record, so changing it is enough for Save to store
    // it.
    cups->SublevelAttemptsCount = 2;
    const std::shared_ptr<SublevelAttemptsItem> swipe = model->GetSublevelAttemptsItem("SwipeMode");
    EXPECT_NE(swipe, cups);
    EXPECT_EQ(model->GetSublevelAttemptsItem("CupMode"), cups);
    EXPECT_EQ(model->Data()->SublevelAttemptsItems.size(), 2u);

    // What is saved is found again by a later run: the hash does not depend on the run.
    model->Save();
    ASSERT_TRUE(Load());
    // The entry is looked up again because the load brings in a new record. A hash that did not
    // match would add a third entry with a count of 0.
    const std::shared_ptr<SublevelAttemptsItem> reloaded = model->GetSublevelAttemptsItem("CupMode");
    EXPECT_EQ(reloaded->SublevelAttemptsCount, 2);
    EXPECT_EQ(model->Data()->SublevelAttemptsItems.size(), 2u);
}

TEST_F(GameDataModelTest, ModeNameHashIsThe32BitFnv1aOfTheName) {
    // Published test vectors of the hash; stored entries depend on these never changing.
    EXPECT_EQ(static_cast<uint32_t>(GameDataModel::ModeNameHash("")), 0x811c9dc5u);
    // 0xe40c292c is above 0x7fffffff, so the same bits read as a signed 32-bit int are negative.
    // The casts compare the bits.
    EXPECT_EQ(static_cast<uint32_t>(GameDataModel::ModeNameHash("a")), 0xe40c292cu);
    EXPECT_EQ(static_cast<uint32_t>(GameDataModel::ModeNameHash("foobar")), 0xbf9cf968u);
}

TEST_F(GameDataModelTest, DocumentOfAnotherWriterLoads) {
    // The text differs from what this program writes: other member order, missing members, whole
    // numbers with a fraction such as 4.0, and a null list entry that the lookup has to step over.
    const int hash = GameDataModel::ModeNameHash("StickerMode");
    preferences->SetString(StorageKeys::GAME_DATA,
                           R"({"IsTutorStickerCompleted": true, "SublevelAttemptsItems": [null,
                              {"SublevelAttemptsCount": 4.0, "ModeNameHashcode": )" +
                               std::to_string(hash) + R"(.0}], "LevelAttemptsCount": 3.0})");
    ASSERT_TRUE(Load());
    EXPECT_FALSE(model->JustCreate());
    EXPECT_EQ(model->Data()->LevelAttemptsCount, 3);
    EXPECT_TRUE(model->Data()->IsTutorStickerCompleted);
    EXPECT_FALSE(model->Data()->IsTutorTinderCompleted);
    EXPECT_EQ(model->GetSublevelAttemptsItem("StickerMode")->SublevelAttemptsCount, 4)
        << "found past the empty entry";
}

}  // namespace
}  // namespace tidora
