/*
 * Drives an animator by hand through small controllers built in code and checks which state it is
 * in, its normalised time, its pose and the calls its behaviours get. Most tests follow one
 * pattern: SetController, then set triggers or parameters, then Update, since transitions are
 * taken inside Update and not when a trigger is set. Update(0) is used to run the transition
 * checks without moving time. Where the order of hooks matters, JournalBehaviour objects write to
 * a shared list that is compared as a whole.
 */
#include <gtest/gtest.h>

#include "AnimatorTestSupport.h"

namespace tidora {
namespace {

using test::AnimatorFixture;
using test::JournalBehaviour;

// Steps of 1/64 s are exact in binary, so normalised times land exactly on the authored points.
constexpr float STEP = 1.0f / 64.0f;

// The splash shape: "default" rests, "show" plays once on the trigger and hands back.
std::shared_ptr<AnimatorController> Splash() {
    auto controller = std::make_shared<AnimatorController>();
    controller->defaultState = "default";
    // These states have no clip, so their length is the first number, here 1 s; the last value
    // says whether they loop.
    controller->states = {{"default", 1.0f, 1.0f, true}, {"show", 1.0f, 1.0f, false}};
    // The way out needs the trigger and starts at once. The way back has no trigger and waits for
    // normalised time 1, the end of "show".
    controller->transitions = {{"default", "show", "show", false, 0.0f}, {"show", "default", "", true, 1.0f}};
    return controller;
}

class AnimatorStateMachineTest : public AnimatorFixture {};

TEST_F(AnimatorStateMachineTest, SplashPlaysItsShowStateOnceForOneUnitOfAnimationTime) {
    animator.SetController(Splash());
    animator.SetSpeed(2.0f);  // half a second of show
    animator.SetTrigger("show");
    ASSERT_EQ(animator.CurrentStateName(0), "default");
    // This update only starts "show" and adds no time to it, so the count below begins at zero.
    animator.Update(STEP);  // takes the trigger
    EXPECT_EQ(animator.CurrentStateName(0), "show");
    EXPECT_FALSE(animator.IsTriggerSet("show"));
    int updates = 0;
    // The bound ends the loop if the state is never left, and the count then fails the check
    // instead of hanging the test.
    while (animator.CurrentStateName(0) == "show" && updates < 100) {
        animator.Update(STEP);
        ++updates;
    }
    // At speed 2 each step moves the 1 s state by 1/32, so the end is reached on step 32.
    EXPECT_EQ(updates, 32) << "0.5 s in steps of 1/64 s";
    EXPECT_EQ(animator.CurrentStateName(0), "default");
}

TEST_F(AnimatorStateMachineTest, ExitTimeTransitionsFireInTheUpdateThatReachesTheirTime) {
    struct Case {
        bool loop;
        float exitTime;
        int expectedUpdate;
    };
    // The state lasts 0.5 s, so one step is 1/32 of normalised time: exit time 0.25 needs 8 steps.
    // Normalised time keeps counting over loops, which is why exit time 2 needs 64.
    const Case cases[] = {
        {false, 1.0f, 32},  // 0.5 s state, end of the clip
        {false, 0.5f, 16},  // half way
        {true, 0.25f, 8},   // a looping state, first pass
        {true, 2.0f, 64},   // a looping state after two passes
        {false, 0.0f, 1},   // at once, on the first check
    };
    for (const Case& c : cases) {
        auto controller = std::make_shared<AnimatorController>();
        controller->defaultState = "a";
        controller->states = {{"a", 0.5f, 1.0f, c.loop}, {"b", 1.0f, 1.0f, false}};
        controller->transitions = {{"a", "b", "", true, c.exitTime}};
        // Setting a controller starts its default state anew, so the cases can share one animator.
        animator.SetController(controller);
        int updates = 0;
        while (animator.CurrentStateName() == "a" && updates < 200) {
            animator.Update(STEP);
            ++updates;
        }
        EXPECT_EQ(updates, c.expectedUpdate) << "loop " << c.loop << ", exit time " << c.exitTime;
    }
}

TEST_F(AnimatorStateMachineTest, ALoopingStateWithAnEarlyExitTimeLeavesOnTheCrossingEvenInALongUpdate) {
    auto controller = std::make_shared<AnimatorController>();
    controller->defaultState = "a";
    controller->states = {{"a", 1.0f, 1.0f, true}, {"b", 1.0f, 1.0f, false}};
    controller->transitions = {{"a", "b", "go", true, 0.9f}};
    animator.SetController(controller);
    animator.Update(0.5f);
    animator.SetTrigger("go");
    // The pass is complete at 1.0, so a check that only saw the position within the loop would
    // find 0 and miss 0.9. The whole stretch covered by the update has to count.
    animator.Update(0.5f);  // 0.5 -> 1.0 passes 0.9
    EXPECT_EQ(animator.CurrentStateName(), "b");
}

TEST_F(AnimatorStateMachineTest, TriggersStayUntilUsedOrReset) {
    auto controller = Splash();
    animator.SetController(controller);

    animator.SetTrigger("show");
    // Both calls come before any update, so the trigger is never seen by a transition check.
    animator.ResetTrigger("show");
    animator.Update(STEP);
    EXPECT_EQ(animator.CurrentStateName(), "default") << "a reset trigger is gone";

    // Set while "show" plays, where nothing uses it: kept, and used once back in "default".
    animator.Play("show");
    animator.SetTrigger("show");
    animator.Update(STEP);
    EXPECT_TRUE(animator.IsTriggerSet("show"));
    // Jumps to the end of "show" so that the next check finds exit time 1 reached, without
    // stepping through the second in between.
    animator.Play("show", 1.0f);
    animator.Update(0);
    EXPECT_EQ(animator.CurrentStateName(), "default");
    // A second update is needed: the one before used its check to go back to "default", and one
    // update does not go on through the next transition, even with its trigger waiting.
    animator.Update(0);
    EXPECT_EQ(animator.CurrentStateName(), "show");
    EXPECT_FALSE(animator.IsTriggerSet("show"));
}

TEST_F(AnimatorStateMachineTest, UpdateByZeroTakesTransitionsWithoutMovingTime) {
    animator.SetController(Splash());
    animator.Update(0.25f);
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.25f);
    animator.Update(0);
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.25f);
    animator.SetTrigger("show");
    animator.Update(0);
    EXPECT_EQ(animator.CurrentStateName(), "show");
    // The new state starts from zero and does not inherit the 0.25 of the state before.
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.0f);
}

TEST_F(AnimatorStateMachineTest, ConditionsOnBoolIntAndFloatParameters) {
    struct Case {
        AnimatorParameterKind kind;
        AnimatorConditionMode mode;
        float threshold;
        float value;  // set before the update
        bool taken;
    };
    using K = AnimatorParameterKind;
    using M = AnimatorConditionMode;
    // The rows with value equal to threshold pin down that Greater and Less are strict: 0 is
    // neither greater nor less than 0.
    const Case cases[] = {
        {K::Bool, M::IsTrue, 0, 1, true},
        {K::Bool, M::IsTrue, 0, 0, false},
        {K::Bool, M::IsFalse, 0, 0, true},
        {K::Bool, M::IsFalse, 0, 1, false},
        {K::Int, M::Equals, 3, 3, true},
        {K::Int, M::Equals, 3, 2, false},
        {K::Int, M::NotEqual, 0, 0, false},
        {K::Int, M::NotEqual, 0, -1, true},
        {K::Int, M::Greater, 0, 1, true},
        {K::Int, M::Greater, 0, 0, false},
        {K::Int, M::Less, 0, -1, true},
        {K::Int, M::Less, 0, 0, false},
        {K::Float, M::Greater, 0.5f, 0.75f, true},
        {K::Float, M::Less, 0.5f, 0.75f, false},
    };
    for (const Case& c : cases) {
        auto controller = std::make_shared<AnimatorController>();
        controller->parameters = {{"p", c.kind, 0}};
        controller->defaultState = "a";
        controller->states = {{"a"}, {"b"}};
        // No trigger and no exit time, so the condition alone decides whether the transition is
        // taken.
        AnimatorTransition transition{"a", "b"};
        transition.conditions = {{"p", c.mode, c.threshold}};
        controller->transitions = {transition};
        // A new controller per case also brings a newly declared "p", so no value is left over
        // from the row before.
        animator.SetController(controller);
        switch (c.kind) {
            case K::Bool:
                animator.SetBool("p", c.value != 0);
                break;
            case K::Int:
                animator.SetInteger("p", static_cast<int>(c.value));
                break;
            // Only the Float rows come here.
            default:
                animator.SetFloat("p", c.value);
                break;
        }
        animator.Update(0);
        EXPECT_EQ(animator.CurrentStateName() == "b", c.taken)
            << "mode " << static_cast<int>(c.mode) << ", threshold " << c.threshold << ", value " << c.value;
    }
}

TEST_F(AnimatorStateMachineTest, ATriggerNeedsEveryOtherConditionAndIsKeptUntilThen) {
    auto controller = std::make_shared<AnimatorController>();
    controller->defaultState = "a";
    controller->states = {{"a"}, {"b"}};
    AnimatorTransition transition{"a", "b", "go"};
    transition.conditions = {{"ready", AnimatorConditionMode::IsTrue}};
    controller->transitions = {transition};
    animator.SetController(controller);
    animator.SetTrigger("go");
    animator.Update(0);
    EXPECT_EQ(animator.CurrentStateName(), "a");
    // The failed condition must not use up the trigger, or setting "ready" later would have no
    // effect.
    EXPECT_TRUE(animator.IsTriggerSet("go"));
    animator.SetBool("ready", true);
    animator.Update(0);
    EXPECT_EQ(animator.CurrentStateName(), "b");
    EXPECT_FALSE(animator.IsTriggerSet("go"));
}

TEST_F(AnimatorStateMachineTest, ParameterOfAnotherKindIsRefusedWithAWarning) {
    auto controller = Splash();
    controller->parameters = {{"count", AnimatorParameterKind::Int, 2}};
    animator.SetController(controller);
    // The value comes from the declaration in the controller, as nothing has set it yet.
    EXPECT_EQ(animator.GetInteger("count"), 2);
    animator.SetBool("count", true);
    animator.SetTrigger("count");
    EXPECT_EQ(animator.GetInteger("count"), 2);
    EXPECT_FALSE(animator.IsTriggerSet("count"));
    // One warning for SetBool and one for SetTrigger; the reads in between add none.
    EXPECT_EQ(log.Count(LogSeverity::Warning, "is a int, not a"), 2u);
}

TEST_F(AnimatorStateMachineTest, AnyStateTransitionsComeFirstAndSkipTheirOwnTargetUnlessAllowed) {
    auto controller = std::make_shared<AnimatorController>();
    controller->defaultState = "idle";
    controller->states = {{"idle"}, {"open"}, {"reset"}};
    // An empty source name means any state. It is listed second on purpose: with plain list order
    // the same trigger would lead to "open".
    controller->transitions = {{"idle", "open", "go"}, {"", "reset", "go"}};
    animator.SetController(controller);
    animator.SetTrigger("go");
    animator.Update(0);
    EXPECT_EQ(animator.CurrentStateName(), "reset");
    animator.SetTrigger("go");
    animator.Update(0);
    EXPECT_TRUE(animator.IsTriggerSet("go")) << "no way out of reset on go but into itself";

    // Works on a copy of the controller, so the one used above keeps its setting.
    auto reentering = std::make_shared<AnimatorController>(*controller);
    reentering->transitions[1].canTransitionToSelf = true;
    std::vector<std::string> journal;
    animator.SetController(reentering);
    animator.AddBehaviour("reset", std::make_shared<JournalBehaviour>(journal));
    animator.Play("reset");
    animator.Update(0);
    animator.SetTrigger("go");
    animator.Update(0);
    // The "go" left waiting above does not carry over to the new controller, otherwise the first
    // update would already enter "reset" a second time. The second update first reports
    // update:reset and then leaves the state for itself, with a full exit and enter.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"enter:reset", "update:reset", "exit:reset", "enter:reset"}));
}

TEST_F(AnimatorStateMachineTest, BehavioursHearEnterUpdateAndExitInOrder) {
    std::vector<std::string> journal;
    animator.SetController(Splash());
    animator.AddBehaviour("default", std::make_shared<JournalBehaviour>(journal));
    animator.AddBehaviour("show", std::make_shared<JournalBehaviour>(journal));
    EXPECT_TRUE(journal.empty()) << "the default state's enter waits for the first update";

    animator.Update(STEP);
    animator.Update(STEP);
    animator.SetTrigger("show");
    animator.Update(STEP);
    animator.Update(STEP);
    // By update: the first gives only the enter, the second an update, the third an update
    // followed by exit and enter for the trigger, the fourth the first update of "show".
    EXPECT_EQ(journal, (std::vector<std::string>{"enter:default", "update:default", "update:default",
                                                 "exit:default", "enter:show", "update:show"}));
}

TEST_F(AnimatorStateMachineTest, ATriggerFiredInAnEnterIsTakenByALaterCheckExactlyOnce) {
    // a -next-> b -next-> c -next-> a; b fires "next" when it is entered.
    auto controller = std::make_shared<AnimatorController>();
    controller->defaultState = "a";
    controller->states = {{"a"}, {"b"}, {"c"}};
    controller->transitions = {{"a", "b", "next"}, {"b", "c", "next"}, {"c", "a", "next"}};
    std::vector<std::string> journal;
    animator.SetController(controller);
    // The second argument is the trigger this behaviour sets from inside its enter.
    animator.AddBehaviour("b", std::make_shared<JournalBehaviour>(journal, "next"));
    animator.SetTrigger("next");

    // Starts "a" and takes the trigger in the same update. Entering "b" sets it again, after the
    // old one was used, so it must still be set afterwards.
    animator.Update(0);
    EXPECT_EQ(animator.CurrentStateName(), "b") << "not carried on to c inside b's enter";
    EXPECT_TRUE(animator.IsTriggerSet("next"));
    animator.Update(0);
    EXPECT_EQ(animator.CurrentStateName(), "c");
    EXPECT_FALSE(animator.IsTriggerSet("next"));
    animator.Update(0);
    EXPECT_EQ(animator.CurrentStateName(), "c") << "the trigger was used once";
    // "b" is updated once, at the start of the second update, before the trigger moves the
    // animator on to "c".
    EXPECT_EQ(journal, (std::vector<std::string>{"enter:b", "update:b", "exit:b"}));
}

TEST_F(AnimatorStateMachineTest, CrossFadeKeepsTheCurrentStateUntilItEndsAndBlendsThePose) {
    auto controller = std::make_shared<AnimatorController>();
    controller->defaultState = "left";
    controller->states = {{"left"}, {"right"}};
    controller->states[0].clip = test::ConstantX("left", 0.0f);
    controller->states[1].clip = test::ConstantX("right", 10.0f);
    AnimatorTransition fade{"left", "right", "go"};
    fade.duration = 0.25f;
    // The way back has no duration, so it switches at once.
    controller->transitions = {fade, {"right", "left", "back"}};
    std::vector<std::string> journal;
    animator.SetController(controller);
    animator.AddBehaviour("left", std::make_shared<JournalBehaviour>(journal));
    animator.AddBehaviour("right", std::make_shared<JournalBehaviour>(journal));
    animator.Update(0);

    animator.SetTrigger("go");
    animator.SetTrigger("back");  // waits: no transition is checked during a fade
    // Starts the fade with no time passed. "right" is entered here, while "left" stays the current
    // state and is exited only when the fade ends.
    animator.Update(0);
    EXPECT_TRUE(animator.IsInTransition());
    EXPECT_EQ(animator.CurrentStateName(), "left");
    EXPECT_EQ(animator.NextStateName(), "right");
    animator.Update(0.125f);
    // Half of the 0.25 s fade is over, so x is half way between 0 and 10.
    EXPECT_FLOAT_EQ(root.GetTransform().LocalPosition().x, 5.0f);
    EXPECT_EQ(animator.CurrentStateName(), "left");

    animator.Update(0.125f);
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_EQ(animator.CurrentStateName(), "right");
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.25f) << "the target played during the fade";
    EXPECT_FLOAT_EQ(root.GetTransform().LocalPosition().x, 10.0f);
    EXPECT_TRUE(animator.IsTriggerSet("back"));
    // The update that ended the fade did not check transitions again, so "back" is taken only now.
    animator.Update(0);
    EXPECT_EQ(animator.CurrentStateName(), "left");
    // During the fade both states are updated, the current one first. exit:left comes after the
    // updates of the step that completes the fade, and the last three entries belong to the final
    // Update(0).
    EXPECT_EQ(journal, (std::vector<std::string>{"enter:left", "update:left", "enter:right", "update:left",
                                                 "update:right", "update:left", "update:right", "exit:left",
                                                 "update:right", "exit:right", "enter:left"}));
}

TEST_F(AnimatorStateMachineTest, PlayJumpsToAStateAtANormalisedTime) {
    auto controller = Splash();
    controller->states[1].clip = [] {
        auto clip = std::make_shared<AnimationClip>();
        clip->name = "slide";
        clip->length = 2.0f;
        clip->curves.push_back({"", AnimatedProperty::LocalPositionX, "", {{0.0f, 0.0f}, {2.0f, 8.0f}}});
        return clip;
    }();
    std::vector<std::string> journal;
    animator.SetController(controller);
    animator.AddBehaviour("default", std::make_shared<JournalBehaviour>(journal));
    animator.AddBehaviour("show", std::make_shared<JournalBehaviour>(journal));
    animator.Update(0);

    // Speed 0 stops time but not Update, which still applies the pose.
    animator.SetSpeed(0);  // scrubbing by hand
    animator.Play("show", 0.25f);
    EXPECT_EQ(animator.CurrentStateName(), "show");
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.25f);
    // The length of the clip counts, not the 1 s given in the state.
    EXPECT_FLOAT_EQ(animator.CurrentClipLength(), 2.0f);
    animator.Update(1.0f / 60.0f);
    // A quarter of the 2 s clip is 0.5 s, where the curve from 0 to 8 stands at 2. Play alone sets
    // the state and time; the pose is checked after an update.
    EXPECT_FLOAT_EQ(root.GetTransform().LocalPosition().x, 2.0f);
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.25f);

    // An unknown name logs an error and leaves the current state playing.
    animator.Play("nowhere");
    EXPECT_EQ(animator.CurrentStateName(), "show");
    EXPECT_EQ(log.Count(LogSeverity::Error, "no state 'nowhere'"), 1u);
    // No update entries, although Update ran once after SetController and once after Play: the
    // first update of a state started that way reports only its enter.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter:default", "exit:default", "enter:show"}));
}

// Hooks and event listeners may steer the animator they are called from.
TEST_F(AnimatorStateMachineTest, HooksMayJumpOrReplaceTheControllerWhileItUpdates) {
    // Calls back into the animator while its Update is still busy entering "b".
    struct JumpOnEnter : AnimatorStateBehaviour {
        void OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) override { animator.Play("c"); }
    };
    auto controller = std::make_shared<AnimatorController>();
    controller->defaultState = "a";
    controller->states = {{"a"}, {"b"}, {"c"}};
    controller->states[0].clip = [] {
        // Copies the clip from the helper, so that an event can be added to it.
        auto clip = std::make_shared<AnimationClip>(*test::ConstantX("a", 1.0f));
        clip->events = {{0.5f, "swap"}};
        return clip;
    }();
    controller->transitions = {{"a", "b", "go"}};
    animator.SetController(controller);
    animator.AddBehaviour("b", std::make_shared<JumpOnEnter>());
    animator.SetTrigger("go");
    // Goes from "a" to "b" and, through the hook, to "c", all inside one call. The outer
    // transition must not write "b" back over the jump.
    animator.Update(0);
    EXPECT_EQ(animator.CurrentStateName(), "c") << "the jump made inside b's enter stands";

    auto replacement = Splash();
    auto subscription = animator.EventClipEvent.Subscribe(
        [&](const std::string&, int, const std::string&) { animator.SetController(replacement); });
    animator.Play("a");
    // The listener swaps the controller in the middle of this update, while the clip that raised
    // the event belongs to the old one.
    animator.Update(0.75f);  // passes "swap"
    EXPECT_EQ(animator.Controller(), replacement.get());
    EXPECT_EQ(animator.CurrentStateName(), "default");
    animator.Update(0.1f);
    // Exactly the 0.1 s of the last update: nothing of the 0.75 s step reaches the new
    // controller's state.
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.1f);
}

TEST_F(AnimatorStateMachineTest, DisabledAnimatorKeepsItsStateAndDoesNotMove) {
    animator.SetController(Splash());
    animator.SetTrigger("show");
    Frames(10);  // driven by the frame clock from here
    ASSERT_EQ(animator.CurrentStateName(), "show");
    const float time = animator.NormalizedTime();
    EXPECT_GT(time, 0.0f);

    // Tries both ways to stop an animator: its own switch and the activity of its object. Each
    // pass turns it back on at the end, and no frame runs between passes, so the same time is
    // expected in both.
    for (bool byObject : {false, true}) {
        if (byObject) {
            root.SetActive(false);
        } else {
            animator.SetEnabled(false);
        }
        Frames(30);
        // A full second would finish "show" and return to "default" if a direct call got past the
        // disabled state.
        animator.Update(1.0f);
        EXPECT_EQ(animator.CurrentStateName(), "show");
        EXPECT_FLOAT_EQ(animator.NormalizedTime(), time);
        if (byObject) {
            root.SetActive(true);
        } else {
            animator.SetEnabled(true);
        }
    }
    Frames(1);
    EXPECT_GT(animator.NormalizedTime(), time);
}

TEST_F(AnimatorStateMachineTest, LaterLayersPlayTheirOwnStatesAndBlendByWeight) {
    auto controller = std::make_shared<AnimatorController>();
    controller->defaultState = "base";
    controller->states = {{"base"}};
    controller->states[0].clip = test::ConstantX("base", 2.0f);
    AnimatorLayer overlay;
    overlay.name = "Overlay";
    overlay.weight = 0.5f;
    overlay.defaultState = "calm";
    overlay.states = {{"calm"}, {"shake"}};
    overlay.states[1].clip = test::ConstantX("shake", 6.0f);
    overlay.transitions = {{"calm", "shake", "shake"}};
    // The layer is copied into the list, so it has to be complete by now. It becomes layer 1; the
    // controller's own states are layer 0.
    controller->moreLayers = {overlay};
    animator.SetController(controller);

    animator.Update(0);
    // "calm" has no clip, so the base value stays 2 and is not pulled down by the overlay's weight
    // of 0.5.
    EXPECT_FLOAT_EQ(root.GetTransform().LocalPosition().x, 2.0f) << "the overlay's state keys nothing";
    // Triggers name no layer; only the overlay has a transition that uses this one.
    animator.SetTrigger("shake");
    animator.Update(0);
    EXPECT_EQ(animator.CurrentStateName(1), "shake");
    EXPECT_EQ(animator.CurrentStateName(0), "base");
    // Half of the base and half of the overlay: 0.5 * 2 + 0.5 * 6 = 4. At weight 1 below, the
    // overlay replaces the base and gives 6.
    EXPECT_FLOAT_EQ(root.GetTransform().LocalPosition().x, 4.0f);
    animator.SetLayerWeight(1, 1.0f);
    animator.Update(0);
    EXPECT_FLOAT_EQ(root.GetTransform().LocalPosition().x, 6.0f);
    EXPECT_EQ(animator.CurrentStateName(2), "") << "a layer out of range reads empty";
}

}  // namespace
}  // namespace tidora
