/*
 * Checks that a layout group spreads its active children by arc length along a curve. The curve's
 * unit square is stretched over a 600 × 200 strip, so x from 0 to 1 becomes -300 to 300 and y
 * becomes -100 to 100. Strip() builds the canvas, the children and the group. A test then changes
 * the steps or the children, calls UpdateLayout and reads the positions back through CentreOf().
 */
#include "core/ui/UICurveLayoutGroup.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/ui/CoreUiTypes.h"
#include "platform/container/DependencyContainer.h"
#include "platform/content/ComponentTypes.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/types/TypeRegistry.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiTestSupport.h"

namespace tidora {
namespace {

class UICurveLayoutGroupTest : public test::UiTest {
protected:
    // A 600 × 200 strip pinned at the canvas centre with `count` small children.
    UICurveLayoutGroup& Strip(int count, std::vector<Keyframe> curve) {
        Canvas& canvas = MakeCanvas();
        canvas.Object().AddComponent<UiRect>();
        UiRect& strip = Pinned(canvas.Object(), "Strip", {0.5f, 0.5f}, {600, 200});
        for (int i = 0; i < count; ++i) {
            // Anchored top-left but placed by its centre: the layout must allow for both.
            UiRect& child = Pinned(strip.Object(), "Child" + std::to_string(i), {0, 1}, {40, 40});
            child.SetPivot({0.5f, 0.5f});
            // The scene owns the children. The list just grows, so a test that builds a second
            // strip has to clear it first.
            children.push_back(&child);
        }
        UICurveLayoutGroup& group = strip.Object().AddComponent<UICurveLayoutGroup>();
        group.SetCurve(std::move(curve));
        canvas.RebuildLayout();
        m_canvas = &canvas;
        return group;
    }
    // The child's centre in the strip's own space (origin at the strip's centre).
    Vector2 CentreOf(size_t i) {
        // The boxes come from the canvas layout, so it is rebuilt to pick up what UpdateLayout has
        // moved.
        m_canvas->RebuildLayout();
        const UiBox box = Box(*children[i]);
        // The strip is pinned at the canvas centre, (540, 960), and subtracting that leaves
        // coordinates relative to the strip.
        return {box.Center().x - 540, box.Center().y - 960};
    }

    std::vector<UiRect*> children;

private:
    // Null until Strip() has run, so CentreOf() must not be called before it.
    Canvas* m_canvas = nullptr;
};

// A height of 0.5 maps to -100 + 0.5 × 200 = 0, the middle of the strip.
const std::vector<Keyframe> FLAT{{0, 0.5f}, {1, 0.5f}};

TEST_F(UICurveLayoutGroupTest, AFlatCurveSpreadsChildrenFromEdgeToEdgeAtOneHeight) {
    UICurveLayoutGroup& group = Strip(3, FLAT);
    children[1]->Object().CreateChild("Inactive");  // grandchildren do not count
    group.UpdateLayout();
    EXPECT_NEAR(group.CurveLength(), 1, 1e-5f);
    // Three children stand at 0, 1/2 and 1 of the length, so the first and last centres lie on the
    // strip's edges.
    const float xs[] = {-300, 0, 300};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(CentreOf(i).x, xs[i], 1e-2f) << i;
        EXPECT_NEAR(CentreOf(i).y, 0, 1e-2f) << "half way up the strip";
    }
}

TEST_F(UICurveLayoutGroupTest, InactiveChildrenAreSkippedAndALoneChildSitsAtArcLengthHalf) {
    // y = t: the diagonal is √2 long, so arc length 0.5 is at t = 0.5 / √2.
    UICurveLayoutGroup& group = Strip(2, {{0, 0}, {1, 1}});
    // One active child is left, and a spacing of length / (count - 1) would divide by zero for it.
    // It goes to arc length 0.5, which is not the middle of this longer curve: t is about 0.354,
    // giving roughly (-87.9, -29.3).
    children[0]->Object().SetActive(false);
    group.UpdateLayout();
    const float t = 0.5f / std::sqrt(2.0f);
    EXPECT_NEAR(group.CurveLength(), std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(CentreOf(1).x, -300 + t * 600, 1e-2f);
    EXPECT_NEAR(CentreOf(1).y, -100 + t * 200, 1e-2f);
}

TEST_F(UICurveLayoutGroupTest, TheLastChildReachesTheEndOfABentCurve) {
    UICurveLayoutGroup& group = Strip(2, {{0, 0}, {0.5f, 1}, {1, 0.2f}});
    // The key at 0.5 falls inside the segment from 3/7 to 4/7, so the measured path cuts the
    // corner there. The last child must still land exactly on the curve's end, at a height of -100
    // + 40 = -60.
    group.SetCurveStepsCount(7);  // segment ends fall between the keys
    group.UpdateLayout();
    EXPECT_NEAR(CentreOf(0).x, -300, 1e-2f);
    EXPECT_NEAR(CentreOf(0).y, -100, 1e-2f);
    EXPECT_NEAR(CentreOf(1).x, 300, 1e-2f);
    EXPECT_NEAR(CentreOf(1).y, -100 + 0.2f * 200, 1e-2f);
}

TEST_F(UICurveLayoutGroupTest, WithoutACurveOrStepsChildrenGoToThePivot) {
    struct Case {
        const char* name;
        std::vector<Keyframe> curve;
        int steps;
    };
    // Either case leaves a length of zero, so there is no path to share out and both children
    // collapse onto the strip's centre.
    const Case cases[] = {{"no curve", {}, 50}, {"one step", FLAT, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, indexes 0 and 1 would still refer to the children of the previous case's
        // strip.
        children.clear();
        UICurveLayoutGroup& group = Strip(2, c.curve);
        group.SetCurveStepsCount(c.steps);
        group.UpdateLayout();
        EXPECT_EQ(group.CurveLength(), 0);
        EXPECT_NEAR(CentreOf(0).x, 0, 1e-3f);
        EXPECT_NEAR(CentreOf(1).y, 0, 1e-3f);
    }
}

TEST_F(UICurveLayoutGroupTest, ContentGivesTheCurveAsPointsInAnyOrder) {
    TypeRegistry registry;
    ComponentTypes components;
    RegisterCoreUiTypes(registry, components);
    // The points are listed with x = 1 first. They have to be put in order of x before the length
    // is measured.
    const auto shape = ObjectTemplate::Parse(R"({"root": {"name": "Arc", "components": [
        {"type": "Tidora.Core.UI.UICurveLayoutGroup", "fields": {"m_curveStepsCount": 2,
         "m_animationCurve": [{"x": 1, "y": 0}, {"x": 0, "y": 0}, {"x": 0.5, "y": 0.5}]}}]}})",
                                             "Arc.json");
    ASSERT_NE(shape, nullptr);
    DependencyContainer container;
    SceneObject* arc = shape->Instantiate(ContentTypes{registry, components}, scenes, nullptr, container);
    ASSERT_NE(arc, nullptr);
    // UpdateLayout is not called here: the length is already known once the template has been
    // instantiated.
    const UICurveLayoutGroup* group = arc->GetComponent<UICurveLayoutGroup>();
    ASSERT_NE(group, nullptr);
    // Two segments, (0, 0) → (0.5, 0.5) → (1, 0): a tent of length 2 × √0.5.
    EXPECT_NEAR(group->CurveLength(), 2 * std::sqrt(0.5f), 1e-5f);
    EXPECT_FALSE(log.Contains("Content error"));
}

}  // namespace
}  // namespace tidora
