#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/Application.h"
#include "game/cup/CupController.h"
#include "game/grid/DiscreteGrid.h"
#include "game/grid/DiscreteTransform.h"
#include "game/level/BaseMode.h"
#include "game/level/GameConfig.h"
#include "game/level/TidoraLevelInfo.h"
#include "game/modes/TetrisMode.h"
#include "game/ribbon/RibbonItems.h"
#include "game/solver/CupPuzzle.h"
#include "game/solver/CupSolver.h"
#include "gamecore/config/GameCoreConfig.h"
#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/content/AssetCatalog.h"
#include "platform/content/ContentFile.h"
#include "platform/content/DataAsset.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/MemoryPreferences.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

constexpr int SOLUTIONS_CAP = 2000;

bool IsIdentity(const Quaternion& rotation) {
    return std::abs(std::abs(rotation.w) - 1.0f) < 1e-4f;
}

bool IsUniform(Vector3 scale, float value) {
    return std::abs(scale.x - value) < 1e-4f && std::abs(scale.y - value) < 1e-4f &&
           std::abs(scale.z - value) < 1e-4f;
}

std::string Text(Vector3Int v) {
    return std::to_string(v.x) + "x" + std::to_string(v.y) + "x" + std::to_string(v.z);
}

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

// Every level the game's list names, built from its template with the application's types as the
// level loader builds it, and held to the rules the play relies on: each cup can be filled to its
// pass mark by the grid's own rules with nothing over the rim, and its ribbon can be reached.
class ShippedLevelsContentTest : public test::EngineTest {
protected:
    static ApplicationSettings Settings() {
        ApplicationSettings settings;
        settings.preferences = std::make_shared<MemoryPreferences>();
        return settings;
    }

    template <typename T>
    std::shared_ptr<T> Read(const char* name) {
        const AssetCatalog& catalog = application.Assets().Catalog();
        const CatalogEntry* entry = catalog.FindByName(name);
        if (entry == nullptr) {
            ADD_FAILURE() << name << " is not in the catalogue";
            return nullptr;
        }
        const std::optional<std::string> text = ContentFile::ReadText(catalog.PathOf(*entry));
        return text ? DataAsset::Parse(*text, entry->location, application.Types()).As<T>() : nullptr;
    }

    SceneObject* Build(const AssetKey& key) {
        const AssetCatalog& catalog = application.Assets().Catalog();
        const CatalogEntry* entry = catalog.FindByKey(key);
        if (entry == nullptr) {
            ADD_FAILURE() << key.Text() << " is not in the catalogue";
            return nullptr;
        }
        const std::shared_ptr<const ObjectTemplate> tree = ObjectTemplate::Load(catalog.PathOf(*entry));
        return tree ? tree->Instantiate(application.Assets().Content(), application.Scenes(), nullptr,
                                        application.ProjectContainer())
                    : nullptr;
    }

    // Where `world` is on the screen while `cup`'s own camera frames it, seen through the level's
    // main camera.
    Vector2 SeenFromCupCamera(Camera& camera, const CupController& cup, Vector3 world) {
        const VirtualCamera* framing = cup.TargetCupVirtualCamera();
        const CameraState state = framing->TargetState(camera.Aspect());
        camera.GetTransform().SetPosition(state.position);
        camera.GetTransform().SetRotation(state.rotation);
        camera.SetFieldOfView(state.lens.fieldOfView);
        return camera.WorldToScreenPoint(world);
    }

    Application application{Settings()};
};

TEST_F(ShippedLevelsContentTest, EveryShippedCupCanBeFilledToItsPassMarkAndItsRibbonReached) {
    const std::shared_ptr<GameCoreConfig> core = Read<GameCoreConfig>("GameCoreConfig");
    const std::shared_ptr<GameConfig> game = Read<GameConfig>("GameConfig");
    ASSERT_TRUE(core && core->m_levelsConfig && core->m_levelsConfigAddressable && game);
    const std::vector<LevelRecord>& levels = core->m_levelsConfig->Levels;
    ASSERT_GE(levels.size(), 10u);

    std::set<std::string> ids;
    for (size_t index = 0; index < levels.size(); ++index) {
        const LevelRecord& record = levels[index];
        EXPECT_TRUE(ids.insert(record.LevelId).second) << "level id " << record.LevelId << " is repeated";
        ASSERT_EQ(record.SubLevels.size(), 1u) << record.LevelId;
        const AssetKey* key = core->m_levelsConfigAddressable->GetLevel(record.SubLevels[0]);
        ASSERT_NE(key, nullptr) << record.LevelId;
        // On the first way through the list the player's level index is the list index.
        const bool turning = game->AllowRotationAfterLevel() - 1 < static_cast<int>(index);

        SceneObject* root = Build(*key);
        ASSERT_NE(root, nullptr) << record.LevelId;
        TidoraLevelInfo* level = root->GetComponent<TidoraLevelInfo>();
        ASSERT_NE(level, nullptr) << record.LevelId << " has no level object at its root";
        const std::vector<BaseMode*> modes = level->ModesParent()->GetComponentsInChildren<BaseMode>(true);
        ASSERT_EQ(modes.size(), 1u) << record.LevelId;
        auto* mode = dynamic_cast<TetrisMode*>(modes[0]);
        ASSERT_NE(mode, nullptr) << record.LevelId << " plays no cups";
        Camera* camera = nullptr;
        for (Camera* candidate : root->GetComponentsInChildren<Camera>(true)) {
            if (candidate->Object().Tag() == Camera::MAIN_CAMERA_TAG) {
                camera = candidate;
            }
        }
        ASSERT_NE(camera, nullptr) << record.LevelId;
        const std::vector<RibbonItems*> ribbons = root->GetComponentsInChildren<RibbonItems>(true);
        ASSERT_EQ(ribbons.size(), 1u) << record.LevelId << " has one ribbon for its cups";
        EXPECT_EQ(mode->Ribbon(), ribbons[0]) << record.LevelId << ": the mode names another ribbon";
        const Transform& ribbon = ribbons[0]->GetTransform();
        EXPECT_TRUE(IsIdentity(ribbon.Rotation())) << record.LevelId << ": the ribbon is turned";
        EXPECT_TRUE(IsUniform(ribbon.LossyScale(), ribbon.LocalScale().x))
            << record.LevelId << ": the ribbon is scaled by what it stands in";

        const std::vector<CupController*> cups = mode->Object().GetComponentsInChildren<CupController>(true);
        EXPECT_GE(cups.size(), 1u) << record.LevelId;
        EXPECT_LE(cups.size(), 3u) << record.LevelId;
        std::printf("%s (%s)%s\n", record.LevelId.c_str(), root->Name().c_str(), turning ? ", turning" : "");
        for (size_t c = 0; c < cups.size(); ++c) {
            CupController& cup = *cups[c];
            const std::string where = record.LevelId + " " + cup.Name();
            DiscreteGrid* grid = cup.Grid();
            ASSERT_TRUE(grid && cup.RibbonTransform() && cup.TargetCupVirtualCamera()) << where;
            EXPECT_TRUE(IsIdentity(grid->GetTransform().Rotation())) << where << ": the grid is turned";
            EXPECT_TRUE(IsUniform(grid->GetTransform().LossyScale(), 1)) << where << ": the grid is scaled";
            EXPECT_TRUE(IsIdentity(cup.RibbonTransform()->GetTransform().Rotation())) << where;
            EXPECT_TRUE(IsUniform(cup.RibbonTransform()->GetTransform().LossyScale(), 1)) << where;

            cup.Init(*game);
            const Vector3Int size = grid->GridSize();
            std::vector<const DiscreteTransform*> items;
            size_t staticCubes = 0;
            std::string names;
            for (const ObjectRef<DiscreteTransform>& item : cup.DiscreteTransforms()) {
                items.push_back(item.Get());
                const Vector3Int bounds = item->ObjectCellBounds();
                EXPECT_TRUE(bounds.x <= size.x && bounds.y <= size.y && bounds.z <= size.z)
                    << where << ": " << item->Name() << " is bigger than the grid";
                EXPECT_TRUE(IsIdentity(item->GetTransform().Rotation()))
                    << where << ": " << item->Name() << " lies turned";
                if (item->IsStaticItem()) {
                    // As the ribbon does when it lays out the cup.
                    grid->SetPositsStaticItems(*item);
                    staticCubes += item->CubesGroup()->Children().size();
                } else {
                    names += (names.empty() ? "" : ", ") + item->Name();
                }
            }
            size_t staticCells = 0;
            for (const DiscreteGrid::DiscreteCell& cell : grid->Cells()) {
                staticCells += cell.IsStaticCell ? 1 : 0;
            }
            EXPECT_EQ(staticCells, staticCubes) << where << ": a decoration stands off its cells";
            EXPECT_GE(cup.FullAmountObjectsCount(), 1) << where << " has nothing to move";
            if (cup.IsNeedShowTutorialTurnItem()) {
                // The row keeps the authored order there, and the hint is asked for only when its
                // first item can turn.
                EXPECT_TRUE(turning) << where << " teaches turning where items cannot be turned";
                const DiscreteTransform* first = nullptr;
                for (const DiscreteTransform* item : items) {
                    if (first == nullptr && !item->IsStaticItem()) {
                        first = item;
                    }
                }
                EXPECT_TRUE(first && first->IsCanTurn())
                    << where << " teaches turning with an item that cannot turn";
            }
            EXPECT_GE(cup.ValueIncompleteFulling(), 1) << where << " passes with nothing in it";

            // The row stands where a lifted item is not at once in the bottom return zone.
            const float returnZone = game->ScreenOyPositionToReturn(
                static_cast<float>(application.GetEngine().GetScreen().Height()));
            const Vector2 row =
                SeenFromCupCamera(*camera, cup, cup.RibbonTransform()->GetTransform().Position());
            EXPECT_GT(row.y, returnZone * 1.5f) << where << ": the ribbon lies in the return zone";
            EXPECT_GT(row.x, 0) << where;
            EXPECT_LT(row.x, static_cast<float>(application.GetEngine().GetScreen().Width())) << where;

            CupPuzzle puzzle = CupPuzzle::FromGrid(*grid, items);
            puzzle.allowTurning = turning;
            puzzle.passMark = cup.ValueIncompleteFulling();
            const SolveResult solved = CupSolver(puzzle).Solve();
            EXPECT_EQ(solved.status, SolveStatus::Solved)
                << where << ": best fill " << solved.bestFill << " of pass mark " << puzzle.passMark << " "
                << solved.error;
            EXPECT_TRUE(solved.problems.empty()) << where;
            std::vector<DiscreteTransform*> movable;
            for (const DiscreteTransform* item : items) {
                if (!item->IsStaticItem()) {
                    movable.push_back(const_cast<DiscreteTransform*>(item));
                }
            }
            PlayPlan(*grid, movable, solved.plan, where);
            const SolutionCount solutions = CupSolver(puzzle).CountSolutions(SOLUTIONS_CAP);
            CupPuzzle full = puzzle;
            full.passMark = cup.FullAmountObjectsCount();
            const SolveResult whole = CupSolver(full).Solve();
            // How full the inside gets with every item in: the tighter, the fewer ways to fill it.
            size_t itemCells = 0;
            for (const CupItem& item : puzzle.items) {
                itemCells += item.offsets.size();
            }
            const size_t insideCells =
                static_cast<size_t>(size.x * size.z * puzzle.InsideHeight()) - staticCells;
            std::printf(
                "  %s %s inside %d: %zu decoration cells; items take %zu of %zu free inside cells; pass %d "
                "of %d "
                "[%s]; solutions %s%d; filled whole: %s; states %zu\n",
                cup.Name().c_str(), Text(size).c_str(), puzzle.InsideHeight(), staticCells, itemCells,
                insideCells, puzzle.passMark, cup.FullAmountObjectsCount(), names.c_str(),
                solutions.complete ? "" : ">=", solutions.count,
                whole.status == SolveStatus::Solved ? "yes" : "no", solved.statesVisited);
            cup.DeInit();
        }
        root->Destroy();
        application.Loop().RunFrames(1);
    }
    EXPECT_EQ(log.Count(LogSeverity::Error), 0u);
}

}  // namespace
}  // namespace tidora
