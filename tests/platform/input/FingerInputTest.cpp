#include <string>
#include <vector>

#include "platform/camera/Screen.h"
#include "platform/input/FingerInput.h"
#include "platform/input/ScriptedTouchSource.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

std::string Text(Vector2 v) {
    return "(" + std::to_string(static_cast<int>(v.x)) + "," + std::to_string(static_cast<int>(v.y)) + ")";
}

// Writes every finger event into a journal as "<event> <index> <position>".
class FingerInputTest : public test::EngineTest {
protected:
    FingerInputTest() {
        events += input.EventFingerDown.Subscribe([this](const Finger& f) { Note("down", f); });
        events += input.EventFingerUpdate.Subscribe([this](const Finger& f) {
            Note(f.HasMoved() ? "move" : "held", f);
            if (f.HasMoved()) {
                moves.push_back(f.ScreenPosition());
            }
        });
        events += input.EventFingerUp.Subscribe([this](const Finger& f) { Note("up", f); });
        events += input.EventFingerSwipe.Subscribe([this](const Finger& f) { Note("swipe", f); });
    }
    void Note(const char* event, const Finger& f) {
        journal.push_back(std::string(event) + " " + std::to_string(f.Index()) + " " +
                          Text(f.ScreenPosition()));
    }
    void RunScript() {
        ASSERT_TRUE(loop.RunUntil([this] { return source.IsIdle(); }, 1000));
    }

    ScriptedTouchSource source{input};
    std::vector<std::string> journal;
    std::vector<Vector2> moves;
    DisposableGroup events;
};

TEST_F(FingerInputTest, DownMoveUpInOrderWithPositions) {
    source.Press({100, 200}).MoveTo({100, 207}).Wait(1).Release();
    RunScript();
    EXPECT_EQ(journal, (std::vector<std::string>{"down 0 (100,200)", "move 0 (100,207)", "held 0 (100,207)",
                                                 "held 0 (100,207)", "up 0 (100,207)"}));
    Frames(1);
    EXPECT_TRUE(input.Fingers().empty());  // gone the frame after it went up
}

TEST_F(FingerInputTest, UpwardMoveOfSevenPixelsIsSevenPixels) {
    Vector2 delta, scaled, start;
    float age = -1;
    auto seen = input.EventFingerUpdate.Subscribe([&](const Finger& f) {
        delta = f.ScreenDelta();
        scaled = f.ScaledDelta();
        start = f.StartScreenPosition();
        age = f.Age();
    });
    source.Press({540, 300}).MoveTo({540, 307});
    RunScript();
    EXPECT_EQ(delta, Vector2(0, 7));
    EXPECT_EQ(scaled, Vector2(0, 7));  // the default screen is the reference height
    EXPECT_EQ(start, Vector2(540, 300));
    EXPECT_FLOAT_EQ(age, FrameLoop::FIXED_DELTA_TIME);

    // On a screen half the reference height the same movement is twice as far.
    engine.GetScreen().SetSize(540, 960);
    EXPECT_FLOAT_EQ(input.ScalingFactor(), 0.5f);
    source.MoveTo({540, 314});
    RunScript();
    EXPECT_EQ(delta, Vector2(0, 7));
    EXPECT_EQ(scaled, Vector2(0, 14));
    ASSERT_NE(input.FindFinger(0), nullptr);
    EXPECT_EQ(input.FindFinger(0)->SwipeScaledDelta(), Vector2(0, 28));
}

TEST_F(FingerInputTest, ScriptedDragAcrossFramesGivesOneMovePerFrame) {
    source.Press({0, 0}).DragAlong({{0, 40}, {30, 40}}, 7).Release();
    RunScript();
    // 70 pixels of path in 7 frames: 10 pixels a frame, round the corner.
    ASSERT_EQ(moves.size(), 7u);
    const std::vector<Vector2> expected = {{0, 10}, {0, 20}, {0, 30}, {0, 40}, {10, 40}, {20, 40}, {30, 40}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(Vector2::Distance(moves[i], expected[i]), 0, 1e-3f) << "frame " << i;
    }
    EXPECT_EQ(journal.front(), "down 0 (0,0)");
    EXPECT_EQ(journal.back(), "up 0 (30,40)");  // 600 pixels a second: too slow for a swipe
}

// A release is a swipe only right after a fast move.
TEST_F(FingerInputTest, SwipeOnlyAfterAFastMove) {
    struct Case {
        const char* name;
        std::function<void(ScriptedTouchSource&)> script;
        bool swipe;
    };
    const std::vector<Case> cases = {
        {"flick, up while moving",
         [](auto& s) {
             s.Flick({100, 500}, {700, 500}, 4);
         },
         true},
        {"fast drag, up on the next frame",
         [](auto& s) {
             s.Press({100, 500}).DragAlong({{700, 500}}, 4).Release();
         },
         true},
        {"fast drag, held 5 frames",
         [](auto& s) {
             s.Press({100, 500}).DragAlong({{700, 500}}, 4).Wait(5).Release();
         },
         true},
        {"fast drag, held 7 frames",
         [](auto& s) {
             s.Press({100, 500}).DragAlong({{700, 500}}, 4).Wait(7).Release();
         },
         false},
        {"slow drag",
         [](auto& s) {
             s.Press({100, 500}).DragAlong({{200, 500}}, 10).Release();
         },
         false},
        {"tap",
         [](auto& s) {
             s.Tap({100, 500});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        c.script(source);
        RunScript();
        Frames(1);
        const bool swiped = !journal.empty() && journal.back().starts_with("swipe");
        EXPECT_EQ(swiped, c.swipe);
        if (c.swipe) {
            EXPECT_EQ(journal[journal.size() - 2].substr(0, 2), "up");  // the swipe follows the up
        }
    }
}

// Stands for a UI element along the bottom of the screen (or one that takes nothing).
class BottomBar : public ITouchClaimer {
public:
    explicit BottomBar(float top) : m_top(top) {}
    bool ClaimsTouch(const Finger& finger) override {
        ++asked;
        return finger.ScreenPosition().y < m_top;
    }
    int asked = 0;

private:
    float m_top;
};

TEST_F(FingerInputTest, ClaimedFingersAreNotWorldTouches) {
    BottomBar bar(200);
    BottomBar never(0);  // sorted after the bar: not asked once the bar claimed
    auto barClaim = input.AddClaimer(bar, -1);
    auto neverClaim = input.AddClaimer(never, 5);
    std::vector<int> worldDowns, worldUps;
    auto down = input.EventFingerDown.Subscribe([&](const Finger& f) {
        if (!f.StartedOverUi()) {
            worldDowns.push_back(f.Index());
        }
    });
    auto up = input.EventFingerUp.Subscribe([&](const Finger& f) {
        if (!f.StartedOverUi()) {
            worldUps.push_back(f.Index());
        }
    });

    // Down on the bar, then dragged up into the world: still the bar's finger.
    source.Press({300, 100}, 1).DragAlong({{300, 900}}, 3, 1).Release(1).Tap({300, 900}, 2);
    RunScript();
    EXPECT_EQ(worldDowns, std::vector<int>{2});
    EXPECT_EQ(worldUps, std::vector<int>{2});
    EXPECT_EQ(bar.asked, 2);
    EXPECT_EQ(never.asked, 1);  // only for finger 2, which the bar let go

    barClaim.Dispose();
    source.Tap({300, 100}, 3);
    RunScript();
    EXPECT_EQ(worldDowns, (std::vector<int>{2, 3}));
}

TEST_F(FingerInputTest, BadRawInputIsLoggedAndDropped) {
    input.Enqueue({PointerEventKind::Up, 4, {10, 10}});    // never went down
    input.Enqueue({PointerEventKind::Move, 4, {10, 10}});  // hovering: quietly ignored
    input.Enqueue({PointerEventKind::Down, 1, {10, 10}});
    input.Enqueue({PointerEventKind::Down, 1, {10, 13}});  // down twice: a move
    Frames(1);
    // Down and move in one frame: the events show where it is now, the start where it went down.
    EXPECT_EQ(journal, (std::vector<std::string>{"down 1 (10,13)", "move 1 (10,13)"}));
    EXPECT_EQ(input.FindFinger(1)->StartScreenPosition(), Vector2(10, 10));
    EXPECT_EQ(log.Count(LogSeverity::Warning), 2u);

    // Lifted and put down again within one frame: down comes on the next frame.
    journal.clear();
    input.Enqueue({PointerEventKind::Up, 1, {10, 13}});
    input.Enqueue({PointerEventKind::Down, 1, {50, 50}});
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"held 1 (10,13)", "up 1 (10,13)"}));
    Frames(1);
    EXPECT_EQ(journal.back(), "down 1 (50,50)");
    EXPECT_EQ(input.FindFinger(1)->StartScreenPosition(), Vector2(50, 50));
}

TEST_F(FingerInputTest, TwoFingersInDownOrder) {
    input.Enqueue({PointerEventKind::Down, 7, {1, 1}});
    input.Enqueue({PointerEventKind::Down, 2, {2, 2}});
    Frames(1);
    input.Enqueue({PointerEventKind::Move, 2, {2, 9}});
    input.Enqueue({PointerEventKind::Up, 7, {1, 1}});
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"down 7 (1,1)", "down 2 (2,2)", "held 7 (1,1)", "up 7 (1,1)",
                                                 "move 2 (2,9)"}));
    Frames(1);
    ASSERT_EQ(input.Fingers().size(), 1u);
    EXPECT_EQ(input.Fingers()[0]->Index(), 2);
}

}  // namespace
}  // namespace tidora
