/*
 * Loads the shipped placeholder level through a real level loader and checks both ways it can
 * complete: by time and by a tap. The fixture binds the application's assets and a one-entry level
 * table, then instantiates a small inline scene holding the loader. Show() turns the loader's
 * callback into a return value by stepping the loop, and the test counts frames from there.
 */
#include <gtest/gtest.h>

#include "app/Application.h"
#include "gamecore/loading/ILevelAssetTable.h"
#include "gamecore/loading/LevelLoader.h"
#include "gamecore/loading/LevelLoadingTypes.h"
#include "gamecore/placeholder/PlaceholderLevel.h"
#include "platform/animation/Animator.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/input/ScriptedTouchSource.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/MemoryPreferences.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

// Knows a single level id; any other gets a default-made key.
class ShippedPlaceholder : public ILevelAssetTable {
public:
    AssetKey GetLevelAsset(std::string_view levelId) const override {
        return levelId == "Placeholder" ? AssetKey("1e7e1000000000000000000000000001") : AssetKey();
    }
};

// The shipped placeholder level, shown by a level loader from the shipped catalogue with the
// application's registered types.
class PlaceholderLevelContentTest : public test::EngineTest {
protected:
    PlaceholderLevelContentTest() {
        application.GetEngine().Install(container);
        // The application owns the asset system, so the shared pointer has a deleter that does
        // nothing; an ordinary one would delete an object it doesn't own.
        container.Bind<AssetSystem>().FromInstance(
            std::shared_ptr<AssetSystem>(&application.Assets(), [](AssetSystem*) {}));
        container.Bind<ILevelAssetTable>().FromInstance(std::make_shared<ShippedPlaceholder>());
        // Comes after the bindings for the assets and the level table, and before the template
        // that creates the loader from this container.
        InstallLevelLoading(container);
        // The game scene's level loader as content names it.
        const auto holder = ObjectTemplate::Parse(R"({"root": {"name": "Levels",
            "components": [{"type": "Orvel.GameCore.Gameplay.LevelLoader", "fields": {
              "m_levelRoot": {"$ref": "Levels/LevelRoot"}, "m_loadTimeoutSeconds": 4}}],
            "children": [{"name": "LevelRoot", "active": false}]}})",
                                                  "Levels.json");
        SceneObject* object =
            holder->Instantiate(application.Assets().Content(), application.Scenes(), nullptr, container);
        loader = object ? object->GetComponent<LevelLoader>() : nullptr;
    }

    PlaceholderLevel* Show(bool reshow) {
        PlaceholderLevel* shown = nullptr;
        // Kept apart from the pointer because the callback may also deliver null or a level of
        // another type. Waiting on the pointer would then look like a callback that never came.
        bool called = false;
        loader->Show(
            "Placeholder",
            [&](LevelInfo* level) {
                called = true;
                shown = dynamic_cast<PlaceholderLevel*>(level);
            },
            reshow);
        EXPECT_TRUE(application.Loop().RunUntil([&] { return called; }, 10));
        return shown;
    }

    static ApplicationSettings Settings() {
        ApplicationSettings settings;
        settings.preferences = std::make_shared<MemoryPreferences>();
        return settings;
    }

    // Must stay above the container: members are destroyed in reverse order, so the asset system
    // outlives the container's non-owning pointer to it.
    Application application{Settings()};
    DependencyContainer container;
    LevelLoader* loader = nullptr;
};

TEST_F(PlaceholderLevelContentTest, TheShippedPlaceholderLevelCompletesAfterThreeSecondsOrATap) {
    ASSERT_NE(loader, nullptr);
    // Shows that the value from the inline scene reached the component's field.
    EXPECT_EQ(loader->m_loadTimeoutSeconds, 4.0f);
    ASSERT_NE(loader->m_levelRoot.Get(), nullptr);
    EXPECT_EQ(loader->m_levelRoot->Name(), "LevelRoot");
    PlaceholderLevel* level = Show(false);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(log.Count(LogSeverity::Error), 0u);
    EXPECT_EQ(level->ModeCount(), 1u);
    ASSERT_NE(level->Object().FindChild("Look/Fridge"), nullptr) << "the level shows the fridge";
    // Shown without a state graph the level plays at once: its fridge door opens.
    ASSERT_NE(level->m_door.Get(), nullptr);
    // Compares addresses, so the door reference must lead to this very hinge object and not merely
    // to one with the same name.
    EXPECT_EQ(&level->m_door->Object(), level->Object().FindChild("Look/Fridge/DoorHinge"));
    application.Loop().RunFrames(1);
    EXPECT_EQ(level->m_door->CurrentStateName(), "opening");

    // Three seconds are 180 frames at 60 a second. With the single frame above this makes 179, one
    // short, and the next frame completes the level.
    application.Loop().RunFrames(178);
    EXPECT_FALSE(level->IsCompleted().Value());
    application.Loop().RunFrames(1);
    EXPECT_TRUE(level->IsCompleted().Value()) << "after 3 s";

    // Showing it again after completion has to give a level that is not completed, or the tap
    // below would prove nothing.
    level = Show(true);
    ASSERT_NE(level, nullptr);
    EXPECT_FALSE(level->IsCompleted().Value());
    ScriptedTouchSource touches(application.Input());
    touches.Tap({200, 400});
    // Two frames are far fewer than the 180 the timer needs, so only the tap can have completed
    // the level.
    application.Loop().RunFrames(2);
    EXPECT_TRUE(level->IsCompleted().Value()) << "at the tap";
}

}  // namespace
}  // namespace tidora
