/*
 * Stops an animator in the middle of a cross-fade, lets a second animator on another object
 * continue from it, and then updates only the second. The copy must take over states, fade
 * progress, parameters and speed, yet share no playback or behaviour objects with the original.
 */
#include <gtest/gtest.h>

#include "AnimatorTestSupport.h"

namespace tidora {
namespace {

using test::AnimatorFixture;
using test::JournalBehaviour;

class AnimatorCopyTest : public AnimatorFixture {};

TEST_F(AnimatorCopyTest, ACopyGoesOnFromTheOriginalsStateAndThenPlaysOnItsOwn) {
    auto controller = std::make_shared<AnimatorController>();
    controller->defaultState = "closed";
    controller->states = {{"closed"}, {"open"}};
    controller->states[0].clip = test::ConstantX("closed", 0.0f);
    controller->states[1].clip = test::ConstantX("open", 10.0f);
    controller->states[1].behaviours = {"note"};
    AnimatorTransition fade{"closed", "open", "open"};
    fade.duration = 0.5f;
    controller->transitions = {fade};
    std::vector<std::string> journal;
    AnimatorBehaviourRegistry behaviours;
    // The factory makes a new behaviour per call, but all of them write to the one journal, so
    // entries of original and copy end up in a single list.
    behaviours.Register("note", [&] { return std::make_shared<JournalBehaviour>(journal); });
    animator.SetController(controller, &behaviours);
    animator.SetSpeed(2);
    animator.SetBool("lit", true);
    animator.Update(0);
    animator.SetTrigger("open");
    animator.Update(0);
    animator.Update(0.0625f);  // a quarter into the fade at double speed
    ASSERT_TRUE(animator.IsInTransition());

    SceneObject& copyRoot = scenes.CreateObject("Copy");
    copyRoot.CreateChild("Child");
    Animator& copy = copyRoot.AddComponent<Animator>();
    copy.ContinueFrom(animator);
    EXPECT_EQ(copy.Controller(), controller.get());
    EXPECT_EQ(copy.CurrentStateName(), "closed");
    EXPECT_EQ(copy.NextStateName(), "open");
    EXPECT_TRUE(copy.IsInTransition());
    EXPECT_FLOAT_EQ(copy.NormalizedTime(), animator.NormalizedTime());
    EXPECT_TRUE(copy.GetBool("lit"));
    EXPECT_FLOAT_EQ(copy.Speed(), 2);
    ASSERT_EQ(copy.Behaviours().size(), 1u);
    EXPECT_NE(copy.Behaviours()[0], animator.Behaviours()[0]) << "behaviours are the copy's own";

    // The copy finishes the fade; the original, not updated, is still in it.
    copy.Update(0.1875f);
    // The copy had 0.125 s of the 0.5 s fade behind it; 0.1875 s at double speed adds the missing
    // 0.375 s.
    EXPECT_FALSE(copy.IsInTransition());
    EXPECT_EQ(copy.CurrentStateName(), "open");
    EXPECT_FLOAT_EQ(copyRoot.GetTransform().LocalPosition().x, 10.0f);
    EXPECT_TRUE(animator.IsInTransition());
    // A quarter of the way from 0 to 10.
    EXPECT_FLOAT_EQ(root.GetTransform().LocalPosition().x, 2.5f);
    // One enter and one update come from the original, the second update from the copy. Continuing
    // does not enter "open" again.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter:open", "update:open", "update:open"}));
}

}  // namespace
}  // namespace tidora
