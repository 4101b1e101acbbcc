// The lattice aids around cups and items, and the shine sweep.

#include <gtest/gtest.h>

#include <memory>

#include "game/cup/BlickAnimation.h"
#include "game/cup/StepPositionPadding.h"
#include "game/cup/StepPositionTransform.h"
#include "game/grid/DiscreteGrid.h"
#include "game/grid/DiscreteTransform.h"
#include "game/grid/ObjectCube.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestEngine.h"

namespace tidora::test {
namespace {

// Lattice points lie at offset + n × step. For 0.6 the distance is (0.6 − 0.25) / 0.5 = 0.7, which
// rounds to 1 and gives 0.75. For −0.1 it is −0.7, which rounds to −1 and gives −0.25; cutting off
// the fraction would give 0.25 instead.
TEST(StepPositionTransformTest, BringsEachCoordinateToTheNearestLatticePoint) {
    struct Case {
        Vector3 position;
        Vector3 expected;
    };
    const Vector3 step{0.5f, 0.5f, 0.5f};
    const Vector3 offset{0.25f, 0.25f, 0.25f};
    for (const Case& c : {Case{{0.3f, 0.6f, -0.1f}, {0.25f, 0.75f, -0.25f}},
                          Case{{1.1f, 0.25f, 0.49f}, {1.25f, 0.25f, 0.25f}},
                          Case{{-0.8f, 2.1f, 0.1f}, {-0.75f, 2.25f, 0.25f}}}) {
        const Vector3 snapped = StepPositionTransform::Snapped(c.position, step, offset);
        EXPECT_FLOAT_EQ(snapped.x, c.expected.x) << c.position;
        EXPECT_FLOAT_EQ(snapped.y, c.expected.y) << c.position;
        EXPECT_FLOAT_EQ(snapped.z, c.expected.z) << c.position;
    }
    // A step of zero cannot be divided by, so x and z pass through while y still snaps to 0.25.
    EXPECT_EQ(StepPositionTransform::Snapped({0.3f, 0.3f, 0.3f}, {0, 0.5f, 0}, offset),
              (Vector3{0.3f, 0.25f, 0.3f}))
        << "an axis without a step keeps its value";
}

class CupAidsTest : public EngineTest {};

// The cell's height of 0.5 serves as the side for both x and z, so the grid's own 1 and 2 do not
// enter the result. The gap is taken once from the whole length and shared out over the cells.
TEST_F(CupAidsTest, PaddingMakesTheCellsSquareInPlanLessTheGapAndSizesTheChildItem) {
    DiscreteGrid& grid = scenes.CreateObject("Grid").AddComponent<DiscreteGrid>();
    grid.SetGridSize({4, 8, 2});
    grid.SetGridCellScale({1, 0.5f, 2});
    SceneObject& itemNode = scenes.CreateObject("Item");
    DiscreteTransform& item = itemNode.AddComponent<DiscreteTransform>();
    SceneObject& cubeNode = scenes.CreateObject("Cube", &itemNode);
    ObjectCube& cube = cubeNode.AddComponent<ObjectCube>();
    StepPositionTransform& cubeStep = cubeNode.AddComponent<StepPositionTransform>();
    // Ties the cube to the item, through which the checks below expect the new cell size to reach
    // it.
    item.AddObjectCube(cube);
    StepPositionTransform& childStep = scenes.CreateObject("Lattice").AddComponent<StepPositionTransform>();
    StepPositionPadding& padding = scenes.CreateObject("Padding").AddComponent<StepPositionPadding>();
    padding.SetTargets(&grid, nullptr, &item, &childStep);
    padding.SetPadding({0.2f, 0.1f});

    padding.CalculateStepPositionStep();
    const Vector3 cell = grid.GridCellScale();
    EXPECT_FLOAT_EQ(cell.x, 0.45f);  // (0.5 × 4 − 0.2) / 4
    EXPECT_FLOAT_EQ(cell.y, 0.5f);
    EXPECT_FLOAT_EQ(cell.z, 0.45f);  // (0.5 × 2 − 0.1) / 2
    EXPECT_EQ(item.MoveOffset(), cell);
    EXPECT_EQ(cubeNode.GetTransform().LocalScale(), cell);
    EXPECT_EQ(cubeStep.Step(), cell);
    EXPECT_EQ(cubeStep.Offset(), Vector3::Zero());
    EXPECT_EQ(childStep.Step(), cell);
}

// The renderer starts with a shared material, and animating that one would make every object using
// it shine as well.
TEST_F(CupAidsTest, TheShineSweepsItsOwnMaterialFromTheStartToTheEndValue) {
    auto shared = std::make_shared<Material>();
    SceneObject& node = scenes.CreateObject("Sticker");
    MeshRenderer& renderer = node.AddComponent<MeshRenderer>();
    renderer.SetSharedMaterial(shared);
    BlickAnimation& blick = node.AddComponent<BlickAnimation>();
    blick.SetRenderer(&renderer);
    EXPECT_FLOAT_EQ(blick.CurrentBlickFactor(), 0.4f);
    EXPECT_FALSE(shared->HasFloat(BlickAnimation::BLICK_FACTOR)) << "the shared material is left alone";

    blick.PlayAnimation();
    Frames(31);  // half of the default second
    // The bounds only require the value to have left the start and not reached the end, so the
    // exact easing is left open.
    EXPECT_LT(blick.CurrentBlickFactor(), 0.35f);
    EXPECT_GT(blick.CurrentBlickFactor(), -0.35f);
    // 71 frames in all, well past one second, so the sweep must stop exactly on its end value and
    // not overshoot.
    Frames(40);
    EXPECT_FLOAT_EQ(blick.CurrentBlickFactor(), -0.4f);

    blick.PlayAnimation();
    EXPECT_FLOAT_EQ(blick.CurrentBlickFactor(), 0.4f) << "each play starts again from the start value";
}

}  // namespace
}  // namespace tidora::test
