// A cup of the first level in a real window while an item is dragged: over the empty cup it would
// land inside and nothing is drawn red; over a column the other items have filled to the rim it
// would land above it, and the rim marker and the landing shadow are drawn red.
//
// Set TIDORA_CUP_PICTURES to a folder to keep the two pictures (cup-drag-green.png, cup-drag-red.png).

#include <gtest/gtest.h>

#include <filesystem>

#include "app/Application.h"
#include "app/CupPlayer.h"
#include "app/MenuPlayer.h"
#include "backends/OffscreenGame.h"
#include "backends/PictureFolder.h"
#include "backends/render/ImageFile.h"
#include "backends/window/SdlGameWindow.h"
#include "game/cup/CupController.h"
#include "game/grid/DiscreteGrid.h"
#include "game/grid/DiscreteTransform.h"
#include "game/level/TidoraLevelInfo.h"
#include "game/modes/TetrisMode.h"
#include "game/ribbon/RibbonItems.h"
#include "gamecore/loading/LevelLoader.h"
#include "platform/input/ScriptedTouchSource.h"

namespace tidora {
namespace {

enum Step : int {
    DRAWN = 0,
    NO_WINDOW = test::NO_WINDOW,
    NO_CUP = 10,
    NOT_LIFTED = 11,
    NOT_STACKED = 12,
    NO_PICTURE = 13,
};

constexpr Vector3Int COLUMN{1, 0, 1};

Step Draw(const std::filesystem::path& folder) {
    test::OffscreenGame game(folder / "data");
    if (!game.Start()) {
        return NO_WINDOW;
    }
    Application& app = game.App();
    MenuPlayer menu(app, false);
    ScriptedTouchSource touches(app.Input());
    TetrisMode* mode = nullptr;
    const auto cupShown = [&] {
        const auto loader = app.ProjectContainer().TryResolve<LevelLoader>();
        auto* level = loader ? dynamic_cast<TidoraLevelInfo*>(loader->CurrentLevel()) : nullptr;
        mode = level ? dynamic_cast<TetrisMode*>(level->CurrentMode()) : nullptr;
        return mode && mode->CurrentCupController() && mode->GetGamePanel();
    };
    if (!game.RunUntil(cupShown, 60 * 60)) {
        return NO_CUP;
    }
    game.Frames(90);  // the camera at the cup, the row laid out
    DiscreteGrid& grid = *mode->CurrentCupController()->Grid();
    RibbonItems& ribbon = *mode->Ribbon();
    const auto idle = [&] { return touches.IsIdle(); };
    // Lifts the row's first item and holds it with its first cube over `cell`'s column.
    const auto liftAndHold = [&](Vector3Int cell) -> DiscreteTransform* {
        game.RunUntil([&] { return !ribbon.IsLayoutRunning(); }, 120);
        for (const ObjectRef<DiscreteTransform>& item : ribbon.StaticListItemForCup()) {
            if (item && !item->IsInCup()) {
                const Vector2 at = CupPlayer::ScreenOf(app, *item);
                touches.Press(at).MoveTo(at + Vector2{8, 10}).Wait(2);
                game.RunUntil(idle, 60);
                if (!item->IsInCup()) {
                    return nullptr;
                }
                touches.DragAlong({CupPlayer::FingerFor(grid, *item, cell)}, 6).Wait(20);
                game.RunUntil(idle, 120);
                return item.Get();
            }
        }
        return nullptr;
    };
    const auto picture = [&](const char* name) {
        game.Window().Render(app.Scenes());
        return game.Window().SaveScreenshot((folder / name).string());
    };

    // The first item over the empty column: it would land on the floor, inside.
    if (liftAndHold(COLUMN) == nullptr) {
        return NOT_LIFTED;
    }
    bool saved = picture("cup-drag-green.png");
    // A lift let go where the item entered counts as a tap on it, and two taps within the grid's
    // time send an item back: each release waits that time out.
    constexpr int PAST_TAP_TIME = 200;
    touches.Release();
    game.Frames(PAST_TAP_TIME);
    // Three more on the same column fill it to the rim; the fifth held over it would land above.
    for (int i = 0; i < 3; ++i) {
        if (liftAndHold(COLUMN) == nullptr) {
            return NOT_LIFTED;
        }
        touches.Release();
        game.Frames(PAST_TAP_TIME);
    }
    const DiscreteGrid::DiscreteCell* top = grid.CellAt({COLUMN.x, 3, COLUMN.z});
    if (top == nullptr || top->discreteTransform.Get() == nullptr) {
        return NOT_STACKED;
    }
    if (liftAndHold(COLUMN) == nullptr) {
        return NOT_LIFTED;
    }
    saved = picture("cup-drag-red.png") && saved;
    return saved ? DRAWN : NO_PICTURE;
}

// Pixels whose colour leans clearly to red.
int Reddish(const RgbaImage& image) {
    int count = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = image.At(x, y);
            count += p[0] > p[1] + 80 && p[0] > p[2] + 60 ? 1 : 0;
        }
    }
    return count;
}

TEST(CupDragDrawingTest, TheRimMarkerAndTheShadowAreDrawnRedOnlyOverAFullColumn) {
    const test::PictureFolder pictures("tidora-cup-drag");
    const std::filesystem::path& folder = pictures.Path();
    ASSERT_FALSE(folder.empty());
    const int status = test::RunInChild([&] { return static_cast<int>(Draw(folder)); });
    if (status == NO_WINDOW) {
        GTEST_SKIP() << "no window with an OpenGL 3.3 context can be made here";
    }
    ASSERT_EQ(status, DRAWN) << "the step that failed (see Step)";
    const RgbaImage green = LoadImageFile((folder / "cup-drag-green.png").string());
    const RgbaImage red = LoadImageFile((folder / "cup-drag-red.png").string());
    ASSERT_GT(green.width, 0);
    ASSERT_GT(red.width, 0);
    // Above the rim the rim marker and the shadow are drawn red; inside the cup nothing is.
    EXPECT_GT(Reddish(red), Reddish(green) + 200) << Reddish(red) << " vs " << Reddish(green);
    for (const char* name : {"cup-drag-green.png", "cup-drag-red.png"}) {
        pictures.KeepInFolder(name, "TIDORA_CUP_PICTURES");
    }
}

}  // namespace
}  // namespace tidora
