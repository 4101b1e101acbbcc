#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app/levels/LevelCheck.h"
#include "game/cup/CupController.h"
#include "game/grid/DiscreteGrid.h"
#include "game/grid/DiscreteTransform.h"
#include "game/level/BaseMode.h"
#include "game/level/TidoraLevelInfo.h"
#include "game/ribbon/RibbonItems.h"
#include "game/solver/CupSolver.h"
#include "platform/log/Log.h"

namespace tidora {
namespace {

// A finger held above the bottom return zone, moving fast enough that a release is a drag.
constexpr Vector2 FINGER_ABOVE_RETURN_ZONE{540, 1000};
constexpr Vector2 SWIPE{20, 0};

Ray DownAt(Vector3 point) {
    return Ray({point.x, point.y + 10, point.z}, Vector3::Down());
}

// Where the anchor of the item (the origin of its cube offsets) stands on the floor.
FloorCell AnchorOf(const DiscreteTransform& item) {
    const Vector3Int first = item.CurrentCellsPositionIndexes().front();
    const Vector3Int offset = item.ObjectCellsSize().front();
    return {first.x - offset.x, first.z - offset.z};
}

// Plays the solver's plan on the cup's own grid with its own items through the grid's calls, as
// the ribbon and a finger do: turned on the row, held in front of the entry column and lifted in,
// dragged a cell a frame along the plan's path and let go. Each must land on the plan's cells.
void PlayPlan(DiscreteGrid& grid, const std::vector<DiscreteTransform*>& movable,
              const std::vector<PlanStep>& plan, const std::string& where) {
    for (size_t s = 0; s < plan.size(); ++s) {
        const PlanStep& step = plan[s];
        const std::string at = where + " step " + std::to_string(s);
        DiscreteTransform& item = *movable[static_cast<size_t>(step.item)];
        for (int turn = 0; turn < step.rotation; ++turn) {
            item.CalculateIndexesFromRotation({0, 90, 0});
        }
        const Vector3 over = grid.GetTransform().TransformPoint(Vector3::Scale(
                                 Vector3Int{step.entryColumn, 0, 0}.ToVector3(), grid.GridCellScale())) +
                             Vector3{0, 0, -0.3f};
        item.GetTransform().SetPosition(over);
        ASSERT_TRUE(grid.IsCanStayOnGrid(item)) << at;
        item.Object().SetParent(&grid.Object(), true);
        grid.AddDiscreteTransform(item, DownAt(over));
        ASSERT_FALSE(step.path.empty()) << at;
        for (const FloorCell& anchor : step.path) {
            const FloorCell from = AnchorOf(item);
            const Vector3 finger =
                item.GetTransform().Position() + item.TouchOffset() +
                Vector3{static_cast<float>(anchor.x - from.x), 0, static_cast<float>(anchor.z - from.z)};
            grid.OnUpdate(FINGER_ABOVE_RETURN_ZONE, SWIPE, DownAt(finger));
            ASSERT_EQ(AnchorOf(item), anchor) << at;
        }
        grid.OnDeSelect();
        EXPECT_EQ(item.CurrentCellsPositionIndexes(), step.cells) << at;
    }
    grid.RecalculateIsOverHeight();
    for (const ObjectRef<DiscreteTransform>& item : grid.DiscreteTransforms()) {
        EXPECT_FALSE(item->IsOverHeight()) << where << ": " << item->Name() << " sticks out";
    }
    EXPECT_EQ(grid.DiscreteTransforms().size(), plan.size()) << where;
}

// Every level the game's list names, checked as `tidora levels check` checks it, and each cup's
// plan played on the cup's own grid: the solver's rules are the grid's.
TEST(ShippedLevelsContentTest, EveryShippedCupCanBeFilledToItsPassMarkAndItsPlanPlaysOnTheGrid) {
    Log::SetConsoleEnabled(false);
    std::ostringstream out;
    LevelCheckOptions options;
    options.solutionsCap = 0;  // the figures are the check's; here the plans are what counts
    LevelChecker checker(options, out);
    std::string level;
    // The shipped levels keep to a narrower shape than the rules: one cup mode, one ribbon.
    checker.onLevel = [&level](const LevelParts& parts) {
        level = parts.root->Name();
        ASSERT_NE(parts.level, nullptr) << level;
        EXPECT_EQ(parts.level->ModesParent()->GetComponentsInChildren<BaseMode>(true).size(), 1u) << level;
        EXPECT_EQ(parts.cupModes.size(), 1u) << level;
        EXPECT_EQ(parts.root->GetComponentsInChildren<RibbonItems>(true).size(), 1u) << level;
    };
    size_t played = 0;
    checker.onCup = [&](CupController& cup, const CupProof& proof) {
        const std::string where = level + " " + cup.Name();
        ASSERT_EQ(proof.solved.status, SolveStatus::Solved) << where;
        PlayPlan(*cup.Grid(), proof.movable, proof.solved.plan, where);
        ++played;
    };
    const int status = checker.Run();
    Log::SetConsoleEnabled(true);
    std::printf("%s", out.str().c_str());
    EXPECT_EQ(status, 0) << out.str();
    EXPECT_TRUE(checker.Problems().empty());

    // One sub-level a record: the list's levels come one for each index, in order.
    const std::vector<ListedLevel>& listed = checker.Listed();
    ASSERT_GE(listed.size(), 10u);
    for (size_t index = 0; index < listed.size(); ++index) {
        EXPECT_EQ(listed[index].listIndex, index) << listed[index].levelId;
        EXPECT_EQ(listed[index].subLevel, listed[index].levelId);
    }
    EXPECT_EQ(played, checker.Counts().cups);
    EXPECT_GE(played, listed.size());
}

}  // namespace
}  // namespace tidora
