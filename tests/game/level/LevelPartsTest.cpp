#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/level/AddUICameraToStack.h"
#include "game/level/AnimationScroller.h"
#include "game/level/RefrigeratorController.h"
#include "game/level/ScriptedAds.h"
#include "game/level/TidoraLevelInfo.h"
#include "game/level/TutorFinger.h"
#include "game/ribbon/SwipeTutorFinger.h"
#include "platform/animation/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/container/DependencyContainer.h"
#include "platform/scene/SceneManager.h"
#include "support/ShippedAnimation.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

const char* const DOOR_TRIGGERS[] = {"OpenDoor", "OpenDoorTinderMode", "CloseDoorTinderMode", "reset"};

// A state machine that declares the fridge's triggers and takes none of them, so each trigger
// fired stays set where the test can see it.
std::shared_ptr<AnimatorController> TriggerOnlyController(std::vector<std::string> triggers) {
    auto controller = std::make_shared<AnimatorController>();
    controller->defaultState = "idle";
    controller->states = {{"idle"}};
    for (std::string& trigger : triggers) {
        controller->parameters.push_back({std::move(trigger), AnimatorParameterKind::Trigger, 0});
    }
    return controller;
}

class RefrigeratorControllerTest : public test::EngineTest {
protected:
    RefrigeratorControllerTest() {
        SceneObject& object = scenes.CreateObject("Fridge");
        door = &object.AddComponent<Animator>();
        fridge = &object.AddComponent<RefrigeratorController>();
        fridge->SetDoorAnimator(door);
    }

    std::vector<std::string> SetTriggers() const {
        std::vector<std::string> set;
        for (const char* trigger : DOOR_TRIGGERS) {
            if (door->IsTriggerSet(trigger)) {
                set.emplace_back(trigger);
            }
        }
        return set;
    }

    Animator* door = nullptr;
    RefrigeratorController* fridge = nullptr;
};

using FridgeOperation = std::function<void(RefrigeratorController&)>;

struct GatingCase {
    const char* name;
    std::vector<FridgeOperation> before;
    FridgeOperation operation;
    std::vector<std::string> fired;
    bool openAfter;
};

// Which trigger each door operation fires from each door pose. The ajar pose (the level's first
// look) still opens wide: the restocking mode's opening must not be swallowed by it.
TEST_F(RefrigeratorControllerTest, EachDoorOperationFiresItsTriggerOnlyFromThePosesItLeaves) {
    const FridgeOperation open = [](RefrigeratorController& f) { f.AnimationOpenDoor(); };
    const FridgeOperation ajar = [](RefrigeratorController& f) { f.AnimationOpenDoorTinderMode(); };
    const FridgeOperation close = [](RefrigeratorController& f) { f.AnimationCloseDoorTinderMode(); };
    const FridgeOperation reset = [](RefrigeratorController& f) { f.AnimationResetContainer(); };
    const std::vector<GatingCase> cases = {
        {"open a closed door", {}, open, {"OpenDoor"}, true},
        {"open an open door", {open}, open, {}, true},
        {"set ajar a closed door", {}, ajar, {"OpenDoorTinderMode"}, true},
        {"set ajar an open door", {open}, ajar, {}, true},
        {"set ajar an ajar door", {ajar}, ajar, {}, true},
        {"open an ajar door", {ajar}, open, {"OpenDoor"}, true},
        {"close a closed door", {}, close, {}, false},
        {"close an ajar door", {ajar}, close, {"CloseDoorTinderMode"}, false},
        {"close an open door", {open}, close, {"CloseDoorTinderMode"}, false},
        {"reset a closed door", {}, reset, {"reset"}, false},
        {"reset an open door", {open}, reset, {"reset"}, false},
        {"open after a reset", {open, reset}, open, {"OpenDoor"}, true},
    };
    for (const GatingCase& c : cases) {
        SCOPED_TRACE(c.name);
        door->SetController(
            TriggerOnlyController({DOOR_TRIGGERS[0], DOOR_TRIGGERS[1], DOOR_TRIGGERS[2], DOOR_TRIGGERS[3]}));
        fridge->AnimationResetContainer();
        for (FridgeOperation step : c.before) {
            step(*fridge);
        }
        for (const char* trigger : DOOR_TRIGGERS) {
            door->ResetTrigger(trigger);
        }
        c.operation(*fridge);
        EXPECT_EQ(SetTriggers(), c.fired);
        EXPECT_EQ(fridge->IsOpen(), c.openAfter);
    }
    EXPECT_EQ(log.Count(LogSeverity::Warning), 0u);
}

// A reset drops a door trigger still waiting for its state, so the reset door stays closed.
TEST_F(RefrigeratorControllerTest, AResetDropsAnOpeningThatHasNotBeenTakenYet) {
    door->SetController(
        test::ShippedController("animation/FridgeDoor.json", "animation/FridgeDoorClips.json"));
    door->Play("closed");
    door->Update(0);
    fridge->AnimationOpenDoorTinderMode();
    fridge->AnimationOpenDoor();
    ASSERT_EQ(door->CurrentStateName(), "opening_ajar");
    ASSERT_TRUE(door->IsTriggerSet("OpenDoor")) << "the wide opening waits for the ajar pose";
    fridge->AnimationResetContainer();
    Frames(60);
    EXPECT_EQ(door->CurrentStateName(), "closed");
    EXPECT_FALSE(fridge->IsOpen());
}

TEST_F(RefrigeratorControllerTest, ShowAndHideElementsSwitchTheListedObjectsAndNothingWithoutAList) {
    fridge->HideElements();
    fridge->ShowElements();  // an empty list: nothing to do, nothing logged
    SceneObject& lamp = scenes.CreateObject("Lamp");
    SceneObject& frost = scenes.CreateObject("Frost");
    fridge->AddElementForHide(lamp);
    fridge->AddElementForHide(frost);
    fridge->HideElements();
    EXPECT_FALSE(lamp.IsActiveSelf());
    EXPECT_FALSE(frost.IsActiveSelf());
    fridge->ShowElements();
    EXPECT_TRUE(lamp.IsActiveSelf());
    EXPECT_TRUE(frost.IsActiveSelf());
    EXPECT_EQ(log.Count(LogSeverity::Warning), 0u);
}

// The shipped door: ajar at the level's first look, wide open for restocking, closed at once by a
// reset, and open again after it.
TEST_F(RefrigeratorControllerTest, TheShippedDoorSwingsAjarThenWideAndResetsClosed) {
    door->SetController(
        test::ShippedController("animation/FridgeDoor.json", "animation/FridgeDoorClips.json"));
    door->Play("closed");
    door->Update(0);
    const auto angle = [&] { return door->Object().GetTransform().LocalEulerAngles().y; };
    fridge->AnimationOpenDoorTinderMode();
    Frames(40);
    EXPECT_EQ(door->CurrentStateName(), "ajar");
    EXPECT_NEAR(angle(), 35, 0.5f);
    fridge->AnimationOpenDoor();
    Frames(40);
    EXPECT_EQ(door->CurrentStateName(), "open");
    EXPECT_NEAR(angle(), 100, 0.5f);
    fridge->AnimationResetContainer();
    EXPECT_EQ(door->CurrentStateName(), "closed") << "the reset applies at once";
    EXPECT_NEAR(angle(), 0, 0.5f);
    fridge->AnimationOpenDoor();
    EXPECT_EQ(door->CurrentStateName(), "opening");
    EXPECT_EQ(log.Count(LogSeverity::Warning), 0u);
}

// Repeated shows or hides of the hint fire one trigger: a second hide finds "hide" unset.
TEST_F(RefrigeratorControllerTest, TutorFingerFiresOneTriggerForRepeatedShowsOrHides) {
    SceneObject& object = scenes.CreateObject("Hint");
    Animator& hand = object.AddComponent<Animator>();
    hand.SetController(
        test::ShippedController("ui/animation/TutorFinger.json", "ui/animation/TutorFingerClips.json"));
    TutorFinger& finger = object.AddComponent<TutorFinger>();
    EXPECT_FALSE(finger.IsShow());
    finger.Show();
    finger.Show();
    Frames(30);
    EXPECT_EQ(hand.CurrentStateName(), "shown");
    EXPECT_FALSE(hand.IsTriggerSet("show")) << "the second show fired nothing";
    finger.Hide();
    hand.Update(0);
    EXPECT_FALSE(hand.IsTriggerSet("hide")) << "taken by the shown state";
    finger.Hide();
    EXPECT_FALSE(hand.IsTriggerSet("hide")) << "the second hide fired nothing";
    finger.Show({10, 20, 0});
    EXPECT_TRUE(hand.IsTriggerSet("show"));
    EXPECT_EQ(object.GetTransform().Position(), Vector3(10, 20, 0));
}

// The swipe hint: at the start point it waits, appears, waits a second, slides to the end point at
// its speed, disappears, waits a second and a half, and again; hidden, it stops where it is.
TEST_F(RefrigeratorControllerTest, TheSwipeHintLoopsItsSwipeUntilHidden) {
    SceneObject& object = scenes.CreateObject("SwipeHint");
    Animator& hand = object.AddComponent<Animator>();
    hand.SetController(TriggerOnlyController({"reset", "show", "hide"}));
    SwipeTutorFinger& hint = object.AddComponent<SwipeTutorFinger>();
    const auto x = [&] { return object.GetTransform().Position().x; };
    hint.ShowWithScreenPositions({0, 0}, {100, 0}, 0.5f, 200, Ease::Linear);  // no UI camera: screen is world
    ASSERT_TRUE(hint.IsLooping());
    EXPECT_EQ(x(), 0);
    Frames(27);  // 0.45 s
    EXPECT_FALSE(hand.IsTriggerSet("show"));
    Frames(6);  // 0.55 s
    EXPECT_TRUE(hand.IsTriggerSet("show"));
    hand.ResetTrigger("show");
    Frames(60 + 15);  // 1.8 s in: 1 s of showing after 0.5 s, then 0.3 s of the half-second slide
    EXPECT_NEAR(x(), 60, 4);
    EXPECT_FALSE(hand.IsTriggerSet("hide"));
    Frames(20);
    EXPECT_NEAR(x(), 100, 0.01f);
    EXPECT_TRUE(hand.IsTriggerSet("hide"));
    hand.ResetTrigger("hide");
    Frames(90 + 3);  // 1.5 s later it is back at the start for the next round
    EXPECT_EQ(x(), 0);
    hint.Hide();
    EXPECT_FALSE(hint.IsLooping());
    EXPECT_TRUE(hand.IsTriggerSet("hide"));
    Frames(120);
    EXPECT_EQ(x(), 0);
    EXPECT_FALSE(hand.IsTriggerSet("show")) << "no round after the hide";
}

TEST_F(RefrigeratorControllerTest, AnAnimationScrollerWithoutAStateMachineHasNoLength) {
    AnimationScroller& scroller = scenes.CreateObject("Scroller").AddComponent<AnimationScroller>();
    scroller.m_animationName = "door_opening";
    EXPECT_EQ(scroller.GetAnimationLength(), 0.0f);
    scroller.SetAnimationFactor(0.5f);  // nothing to scrub, nothing logged
    scroller.SetAnimator(door);
    door->SetController(
        test::ShippedController("animation/FridgeDoor.json", "animation/FridgeDoorClips.json"));
    scroller.m_animationName = "opening";
    EXPECT_FLOAT_EQ(scroller.GetAnimationLength(), 0.6f);
    scroller.SetAnimationFactor(0.5f);
    EXPECT_NEAR(door->Object().GetTransform().LocalEulerAngles().y, 50, 0.5f) << "half way, applied now";
    Frames(10);
    EXPECT_NEAR(door->Object().GetTransform().LocalEulerAngles().y, 50, 0.5f) << "held, not played";
}

// The UI camera found by its tag is drawn in the base camera's stack while the component lives.
TEST_F(RefrigeratorControllerTest, TheUiCameraIsStackedWhileTheComponentLives) {
    SceneObject& uiObject = scenes.CreateObject("UICamera");
    uiObject.SetTag(std::string(AddUICameraToStack::UI_CAMERA_TAG));
    Camera& ui = uiObject.AddComponent<Camera>();
    SceneObject& gameObject = scenes.CreateObject("GameCamera");
    Camera& game = gameObject.AddComponent<Camera>();
    SceneObject& holder = scenes.CreateObject("Stacker");
    holder.SetActive(false);
    AddUICameraToStack& stacker = holder.AddComponent<AddUICameraToStack>();
    stacker.SetCameraWithStack(&game);
    holder.SetActive(true);
    EXPECT_EQ(stacker.UiCamera(), &ui);
    EXPECT_EQ(ui.RenderType(), CameraRenderType::Overlay);
    EXPECT_EQ(game.Stack(), std::vector<Camera*>{&ui});
    holder.Destroy();
    Frames(1);
    EXPECT_TRUE(game.Stack().empty());
    EXPECT_EQ(ui.RenderType(), CameraRenderType::Base);
}

// The interstitial hook runs its continuation exactly once: inside the call when the ads decline,
// on the failure event when they accepted and then failed (a later closing runs nothing more).
class InterstitialHookTest : public test::EngineTest {
protected:
    InterstitialHookTest() {
        container.Bind<IAds>().FromInstance(ads);
        level = &scenes.CreateObject("Level").AddComponent<TidoraLevelInfo>();
        container.Inject(*level);
    }

    DependencyContainer container;
    std::shared_ptr<test::ScriptedAds> ads = std::make_shared<test::ScriptedAds>();
    TidoraLevelInfo* level = nullptr;
};

TEST_F(InterstitialHookTest, ADeclinedAdRunsTheContinuationInsideTheCall) {
    int runs = 0;
    level->ShowInterstitial("cup_finished", [&] { ++runs; });
    EXPECT_EQ(runs, 1);
    ads->interstitialClosed.Raise();
    ads->interstitialFailed.Raise();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ads->interstitialPlacements, (std::vector<std::string>{"cup_finished"}));
}

TEST_F(InterstitialHookTest, AnAcceptedAdRunsTheContinuationOnceOnItsEnd) {
    for (const bool fails : {true, false}) {
        SCOPED_TRACE(fails ? "failed" : "closed");
        ads->acceptInterstitials = true;
        int runs = 0;
        level->ShowInterstitial("win_screen", [&] { ++runs; });
        EXPECT_EQ(runs, 0) << "waits for the ad";
        (fails ? ads->interstitialFailed : ads->interstitialClosed).Raise();
        EXPECT_EQ(runs, 1);
        ads->interstitialClosed.Raise();
        ads->interstitialFailed.Raise();
        EXPECT_EQ(runs, 1);
    }
}

// A continuation that asks for the next ad keeps that request's continuation.
TEST_F(InterstitialHookTest, AContinuationMayAskForTheNextAd) {
    ads->acceptInterstitials = true;
    std::vector<std::string> runs;
    level->ShowInterstitial("cup_finished", [&] {
        runs.push_back("first");
        level->ShowInterstitial("win_screen", [&] { runs.push_back("second"); });
    });
    ads->interstitialClosed.Raise();
    EXPECT_EQ(runs, (std::vector<std::string>{"first"}));
    ads->interstitialClosed.Raise();
    EXPECT_EQ(runs, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
}  // namespace tidora
