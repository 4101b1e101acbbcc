// Shipped levels in a real window, played from the menu as a player starts them: once the cup
// mode frames the level's first cup, its items lie on the ribbon under the glass in their colours.
//
// Set TIDORA_LEVEL_PICTURES to a folder to keep the pictures there (levels-<NN>.png).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/MenuPlayer.h"
#include "backends/OffscreenGame.h"
#include "backends/PictureFolder.h"
#include "backends/render/ImageFile.h"
#include "backends/window/SdlGameWindow.h"
#include "core/ui/UIManager.h"
#include "data/user/User.h"
#include "game/cup/CupController.h"
#include "game/level/TidoraLevelInfo.h"
#include "gamecore/loading/LevelLoader.h"
#include "gamecore/menu/CustomMenuPanel.h"
#include "platform/camera/VirtualCamera.h"

namespace tidora {
namespace {

enum Step : int {
    DRAWN = 0,
    NO_WINDOW = test::NO_WINDOW,
    NO_MENU = 10,
    NO_CUP = 11,
    NO_PICTURE = 12,
};

// Frames after the first cup's camera is switched on: the door has opened and the camera has
// come to rest on the cup.
constexpr int SETTLE_FRAMES = 150;

// The first cup of the level at `levelIndex`, framed by its camera, then drawn into `picture`.
Step Draw(const std::filesystem::path& folder, int levelIndex, const std::string& picture) {
    test::OffscreenGame game(folder / ("data" + std::to_string(levelIndex)));
    if (!game.Start()) {
        return NO_WINDOW;
    }
    Application& app = game.App();
    const auto menuUp = [&] {
        const auto ui = app.ProjectContainer().TryResolve<UIManager>();
        const auto* menu = ui ? ui->TryGetPanel<CustomMenuPanel>() : nullptr;
        return menu && menu->State() == PanelState::Show && !menu->IsAnimating();
    };
    if (!game.RunUntil(menuUp, 900)) {
        return NO_MENU;
    }
    const auto user = app.ProjectContainer().Resolve<User>();
    user->Data()->CurrentLevelIndex.SetValue(levelIndex);
    MenuPlayer player(app, false);  // the cups are left as the level lays them out
    const auto cupFramed = [&] {
        const auto loader = app.ProjectContainer().TryResolve<LevelLoader>();
        auto* level = loader ? dynamic_cast<TidoraLevelInfo*>(loader->CurrentLevel()) : nullptr;
        if (level == nullptr || level->CurrentMode() == nullptr) {
            return false;
        }
        for (CupController* cup : level->Object().GetComponentsInChildren<CupController>()) {
            const VirtualCamera* camera = cup->TargetCupVirtualCamera();
            if (camera && camera->IsActiveAndEnabled()) {
                return true;
            }
        }
        return false;
    };
    if (!game.RunUntil(cupFramed, 1200)) {
        return NO_CUP;
    }
    game.Frames(SETTLE_FRAMES);
    game.Window().Render(app.Scenes());
    return game.Window().SaveScreenshot((folder / picture).string()) ? DRAWN : NO_PICTURE;
}

// Pixels of strong colour (the groceries; the fridge, the glass and the background are pale) in
// the band of the screen where the cup and the ribbon are.
double ColouredShare(const RgbaImage& image) {
    int coloured = 0, all = 0;
    for (int y = image.height * 35 / 100; y < image.height * 85 / 100; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = image.At(x, y);
            const int high = std::max({p[0], p[1], p[2]}), low = std::min({p[0], p[1], p[2]});
            coloured += high - low > 70 ? 1 : 0;
            ++all;
        }
    }
    return all ? static_cast<double>(coloured) / all : 0;
}

TEST(ShippedLevelDrawingTest, TheFirstCupOfALevelIsDrawnWithItsItemsOnTheRibbon) {
    const test::PictureFolder pictures("tidora-levels");
    const std::filesystem::path& folder = pictures.Path();
    ASSERT_FALSE(folder.empty());
    // One cup of one-cube pots; a glass with decorations; the first of three glasses.
    const std::vector<int> levels = {0, 4, 8};
    for (const int index : levels) {
        char name[32];
        std::snprintf(name, sizeof(name), "levels-%02d.png", index + 1);
        const int status = test::RunInChild([&] { return static_cast<int>(Draw(folder, index, name)); });
        if (status == NO_WINDOW) {
            GTEST_SKIP() << "no window with an OpenGL 3.3 context can be made here";
        }
        ASSERT_EQ(status, DRAWN) << "level index " << index << ": the step that failed (see Step)";
        const double share = ColouredShare(LoadImageFile((folder / name).string()));
        EXPECT_GT(share, 0.01) << name << ": the items are drawn in their colours";
        pictures.KeepInFolder(name, "TIDORA_LEVEL_PICTURES");
    }
}

}  // namespace
}  // namespace tidora
