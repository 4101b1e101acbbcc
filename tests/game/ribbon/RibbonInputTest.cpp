// The ribbon's row order and the swipe catcher, in small scenes built in code.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/grid/DiscreteGrid.h"
#include "game/grid/DiscreteTransform.h"
#include "game/ribbon/RibbonItems.h"
#include "game/ribbon/SwipeCatcher.h"
#include "platform/engine/Engine.h"
#include "platform/input/Finger.h"
#include "platform/input/ScriptedTouchSource.h"
#include "platform/ui/UiTestSupport.h"

namespace tidora::test {
namespace {

// The row order the ribbon gives six one-cube items A to F on an engine drawing from `seed`.
std::vector<std::string> RowOrder(uint32_t seed, bool isTutorial) {
    // A fresh engine is made for each call, so its random numbers begin at the seed again and
    // calls with equal arguments can be compared.
    EngineSettings settings;
    settings.randomSeed = seed;
    Engine engine(settings);
    SceneManager& scenes = engine.Scenes();
    DiscreteGrid& grid = scenes.CreateObject("Cup").AddComponent<DiscreteGrid>();
    grid.SetGridSize({4, 8, 4});
    // The grid gets its size and is initialised before the ribbon is given it together with the
    // items.
    grid.Init(GridTuning{});
    SceneObject& row = scenes.CreateObject("Ribbon");
    RibbonItems& ribbon = row.AddComponent<RibbonItems>();
    ribbon.SetNodes(&scenes.CreateObject("Items", &row), &scenes.CreateObject("First", &row));
    std::vector<DiscreteTransform*> items;
    for (const char* name : {"A", "B", "C", "D", "E", "F"}) {
        items.push_back(&scenes.CreateObject(name).AddComponent<DiscreteTransform>());
    }
    ribbon.Init(items, grid, scenes.CreateObject("RibbonPoint"), isTutorial);
    // The names are copied out as strings because the items belong to the scene and are destroyed
    // before the function returns.
    std::vector<std::string> order;
    for (const ObjectRef<DiscreteTransform>& item : ribbon.StaticListItemForCup()) {
        order.push_back(item->Name());
    }
    scenes.DestroyAllObjects();
    return order;
}

TEST(RibbonOrderTest, ACupThatTeachesTurningKeepsTheAuthoredOrderAndOthersShuffleBySeed) {
    const std::vector<std::string> authored{"A", "B", "C", "D", "E", "F"};
    EXPECT_EQ(RowOrder(Random::DEFAULT_SEED, true), authored);
    const std::vector<std::string> shuffled = RowOrder(Random::DEFAULT_SEED, false);
    // This holds for the default seed in particular; a shuffle of six items can in principle
    // return the authored order, once in 720.
    EXPECT_NE(shuffled, authored);
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), authored.begin()));
    EXPECT_EQ(RowOrder(Random::DEFAULT_SEED, false), shuffled) << "one seed, one order";
}

// A catcher on a 400 × 400 square in the middle of a 1080 × 1920 screen (340..740, 760..1160).
class SwipeCatcherTest : public UiTest {
protected:
    // The layout is rebuilt so that the square has its final place before touches are tested
    // against it. Handlers note events as text such as "down 0", the kind followed by the finger's
    // index.
    SwipeCatcherTest() : touches(input) {
        UiRect& rect = Pinned(canvas.Object(), "Catcher", {0.5f, 0.5f}, {400, 400});
        canvas.RebuildLayout();
        catcher = &rect.Object().AddComponent<SwipeCatcher>();
        catcher->SetCatcherRect(&rect);
        auto record = [this](const char* what) {
            return [this, what](const Finger& finger) {
                events.push_back(std::string(what) + " " + std::to_string(finger.Index()));
            };
        };
        subscriptions.Add(catcher->EventFingerDown.Subscribe(record("down")));
        subscriptions.Add(catcher->EventFingerUpdate.Subscribe(record("move")));
        subscriptions.Add(catcher->EventFingerUp.Subscribe(record("up")));
        subscriptions.Add(catcher->EventFingerSwipe.Subscribe(record("swipe")));
    }

    // Runs the queued touches to their end and one frame more, then hands over the events and
    // leaves the list empty, so a call returns only what happened since the last one.
    std::vector<std::string> Play() {
        loop.RunUntil([this] { return touches.IsIdle(); }, 100);
        Frames(1);
        return std::exchange(events, {});
    }

    Canvas& canvas = MakeCanvas();
    ScriptedTouchSource touches;
    SwipeCatcher* catcher = nullptr;
    std::vector<std::string> events;
    DisposableGroup subscriptions;
};

TEST_F(SwipeCatcherTest, FollowsOneFingerAndPassesOnItsMovesOnlyInsideTheRectangle) {
    // Finger 0 lands outside the square and is followed all the same; finger 1 lands inside but
    // comes second, so its press is not reported.
    touches.Press({100, 100}, 0).Press({500, 900}, 1);
    EXPECT_EQ(Play(), (std::vector<std::string>{"down 0"}))
        << "the first finger is followed wherever it goes down";
    // Of the four moves only the first is reported: 900 lies beyond the right edge at 740, a point
    // exactly on 740 does not count as inside, and the last move belongs to finger 1.
    touches.MoveTo({500, 900}, 0).MoveTo({900, 900}, 0).MoveTo({740, 900}, 0).MoveTo({520, 920}, 1);
    EXPECT_EQ(Play(), (std::vector<std::string>{"move 0"})) << "outside, on the edge, or another finger";
    // Lifting the finger that is not followed reports nothing; lifting finger 0 ends the tracking
    // and resets the tracked id.
    touches.Release(1).Release(0);
    EXPECT_EQ(Play(), (std::vector<std::string>{"up 0"}));
    EXPECT_EQ(catcher->TrackedFinger(), SwipeCatcher::FINGER_ID_DEFAULT);
}

TEST_F(SwipeCatcherTest, ASwipeCountsWhenItStartsAndEndsInsideTheRectangle) {
    struct Case {
        Vector2 from;
        Vector2 to;
        bool counts;
    };
    // The first swipe has both ends inside. The second starts at x = 100, left of 340, and the
    // third ends at x = 1000, right of 740, so neither counts.
    for (const Case& c : {Case{{400, 800}, {700, 1100}, true}, Case{{100, 800}, {700, 1100}, false},
                          Case{{400, 800}, {1000, 1100}, false}}) {
        touches.Flick(c.from, c.to, 3);
        const std::vector<std::string> seen = Play();
        EXPECT_EQ(std::count(seen.begin(), seen.end(), "swipe 0"), c.counts ? 1 : 0)
            << c.from << " to " << c.to;
        // The press is reported even for the swipe that starts outside, so a missing swipe is not
        // due to an unseen finger.
        EXPECT_EQ(seen.front(), "down 0");
    }
}

}  // namespace
}  // namespace tidora::test
