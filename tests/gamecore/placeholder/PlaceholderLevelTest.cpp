/*
 * Checks in which order a PlaceholderLevel plays the modes under its parent object and when it
 * reports itself complete. MakeLevel builds the object tree by hand, Initialize starts the play
 * and DeInitialize stops it, while scripted taps and counted frames drive it in between. The
 * expected times are whole frames at 60 to a second, so another fixed step in the engine would
 * move the numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamecore/placeholder/PlaceholderLevel.h"
#include "platform/input/ScriptedTouchSource.h"
#include "platform/scene/SceneManager.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

struct ModeSettings {
    float seconds;
    bool onTap;
};

class PlaceholderLevelTest : public test::EngineTest {
protected:
    // A level whose modes parent holds one mode per entry, in that order.
    PlaceholderLevel& MakeLevel(const std::vector<ModeSettings>& modes) {
        SceneObject& object = scenes.CreateObject("Level");
        SceneObject& parent = scenes.CreateObject("Modes", &object);
        for (size_t i = 0; i < modes.size(); ++i) {
            auto& mode =
                scenes.CreateObject("Mode" + std::to_string(i), &parent).AddComponent<PlaceholderMode>();
            mode.m_completeAfterSeconds = modes[i].seconds;
            mode.m_completeOnTap = modes[i].onTap;
        }
        auto& level = object.AddComponent<PlaceholderLevel>();
        level.m_modesParent = &parent;
        return level;
    }

    ScriptedTouchSource touches{input};
};

TEST_F(PlaceholderLevelTest, ALevelWithoutModesIsCompleteAsSoonAsItIsShown) {
    PlaceholderLevel& level = MakeLevel({});
    level.Initialize(nullptr);
    bool told = false;
    Disposable watch = level.IsCompleted().Subscribe([&](bool completed) { told = completed; });
    EXPECT_TRUE(told) << "a listener that subscribes after the show still hears it";
    EXPECT_EQ(level.ModeCount(), 0u);
}

TEST_F(PlaceholderLevelTest, ModesPlayInOrderEachUntilItsTimeOrATap) {
    struct Case {
        const char* name;
        std::vector<ModeSettings> modes;
        int tapAtFrame;  // -1: no tap
        int completeAtFrame;
    };
    // Seconds turn into frames at 60 a second: 3 s gives 180, and 1 s followed by 2 s gives 60 +
    // 120 = 180. A tap sent just before frame 10 runs is expected to complete the level in frame
    // 11.
    const std::vector<Case> cases = {
        {"time", {{3, true}}, -1, 180},
        {"tap before the time", {{3, true}}, 10, 11},
        {"taps that do not count", {{3, false}}, 10, 180},
        {"neither time nor tap", {{0, false}}, -1, 0},
        {"two modes one after the other", {{1, false}, {2, false}}, -1, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaceholderLevel& level = MakeLevel(c.modes);
        level.Initialize(nullptr);
        ASSERT_EQ(level.ModeCount(), c.modes.size());
        // A level can be complete as soon as Initialize returns, as with the mode that has neither
        // time nor tap. completedAt is then 0 and the frame loop is skipped.
        int completedAt = level.IsCompleted().Value() ? 0 : -1;
        for (int frame = 1; completedAt < 0 && frame <= 400; ++frame) {
            if (frame == c.tapAtFrame) {
                touches.Tap({100, 100});
            }
            Frames(1);
            // The first mode uses up its 1 s in frame 60, so after that frame the second one must
            // already be current.
            if (c.modes.size() == 2 && frame == 60) {
                EXPECT_EQ(level.CurrentMode(),
                          level.Object().FindChild("Modes/Mode1")->GetComponent<PlaceholderMode>());
            }
            if (level.IsCompleted().Value()) {
                completedAt = frame;
            }
        }
        EXPECT_EQ(completedAt, c.completeAtFrame);
        EXPECT_EQ(level.CurrentMode(), nullptr);
        level.Object().DestroyImmediate();
        Frames(1);
    }
}

TEST_F(PlaceholderLevelTest, AHiddenLevelCompletesNoMoreAndStartsAgainWhenShownAgain) {
    PlaceholderLevel& level = MakeLevel({{1, true}});
    level.Initialize(nullptr);
    Frames(30);
    level.DeInitialize();
    touches.Tap({100, 100});
    // 30 + 60 frames exceed the mode's 60, so a timer or a tap that still counted after
    // DeInitialize would show here.
    Frames(60);
    EXPECT_FALSE(level.IsCompleted().Value());

    level.Initialize(nullptr);
    Frames(59);
    EXPECT_FALSE(level.IsCompleted().Value()) << "the mode's time starts again";
    Frames(1);
    EXPECT_TRUE(level.IsCompleted().Value());
}

}  // namespace
}  // namespace tidora
