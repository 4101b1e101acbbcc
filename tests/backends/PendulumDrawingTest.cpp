// The reward pendulum over the game's menu in a real window: its bar of sectors is drawn, and the
// dark cursor is drawn at the right end, in the middle and at the left end of its swing as the
// fixed clock moves it.
//
// Set TIDORA_PENDULUM_PICTURE to a file name to keep the picture taken mid-swing.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "app/Application.h"
#include "backends/OffscreenGame.h"
#include "backends/PictureFolder.h"
#include "backends/render/ImageFile.h"
#include "backends/window/SdlGameWindow.h"
#include "core/ui/UIManager.h"
#include "data/rewards/CoinsPanel.h"
#include "game/result/CurrencyPendulumWidget.h"
#include "gamecore/menu/CustomMenuPanel.h"

namespace tidora {
namespace {

enum Step : int {
    DRAWN = 0,
    NO_WINDOW = test::NO_WINDOW,
    NO_MENU = 10,
    NO_WIDGET = 11,
    NO_PICTURE = 12,
};

constexpr const char* WIDGET_KEY = "5dafd47c5f1f4a20a0e30cd47b20e315";

Step Draw(const std::filesystem::path& folder) {
    test::OffscreenGame game(folder / "data");
    if (!game.Start()) {
        return NO_WINDOW;
    }
    Application& app = game.App();
    const auto menuUp = [&] {
        const auto ui = app.ProjectContainer().TryResolve<UIManager>();
        const auto* menu = ui ? ui->TryGetPanel<CustomMenuPanel>() : nullptr;
        const auto* coins = ui ? ui->TryGetPanel<CoinsPanel>() : nullptr;
        return menu && !menu->IsAnimating() && coins && coins->State() == PanelState::Show;
    };
    if (!game.RunUntil(menuUp, 900)) {
        return NO_MENU;
    }
    auto* menu = app.ProjectContainer().Resolve<UIManager>()->TryGetPanel<CustomMenuPanel>();
    const auto load = app.Assets().LoadByKey(WIDGET_KEY);
    if (!game.RunUntil([&] { return load->IsDone(); }, 60)) {
        return NO_WIDGET;
    }
    SceneObject* instance =
        app.Assets().InstantiateTemplate(*load, menu->Object().FindChild("SafeArea"), app.ProjectContainer());
    auto* widget = instance ? instance->GetComponent<CurrencyPendulumWidget>() : nullptr;
    if (widget == nullptr) {
        return NO_WIDGET;
    }
    widget->ForceShow();
    // The swing takes a second per pass, from the first waypoint (the left end) to the last.
    game.Frames(60);
    const auto picture = [&](const char* name) {
        game.Window().Render(app.Scenes());
        return game.Window().SaveScreenshot((folder / name).string());
    };
    bool saved = picture("right.png");
    game.Frames(30);
    saved = picture("middle.png") && saved;
    game.Frames(30);
    saved = picture("left.png") && saved;
    game.Frames(20);
    saved = picture("swing.png") && saved;
    return saved ? DRAWN : NO_PICTURE;
}

struct Pixels {
    int count = 0;
    double meanX = 0;
};

// Pixels near `rgb` in the band of rows where the bar lies (the widget sits at the middle of a
// 540 × 960 window, its bar 55 pixels above the centre).
Pixels Near(const RgbaImage& image, int r, int g, int b) {
    Pixels found;
    double sumX = 0;
    for (int y = image.height / 2 - 110; y < image.height / 2; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = image.At(x, y);
            if (p && std::abs(p[0] - r) < 14 && std::abs(p[1] - g) < 14 && std::abs(p[2] - b) < 14) {
                ++found.count;
                sumX += x;
            }
        }
    }
    found.meanX = found.count > 0 ? sumX / found.count : 0;
    return found;
}

TEST(PendulumDrawingTest, TheBarIsDrawnAndTheCursorSwingsAcrossIt) {
    const test::PictureFolder pictures("tidora-pendulum");
    const std::filesystem::path& folder = pictures.Path();
    ASSERT_FALSE(folder.empty());
    const int status = test::RunInChild([&] { return static_cast<int>(Draw(folder)); });
    if (status == NO_WINDOW) {
        GTEST_SKIP() << "no window with an OpenGL 3.3 context can be made here";
    }
    ASSERT_EQ(status, DRAWN) << "the step that failed (see Step)";

    const RgbaImage left = LoadImageFile((folder / "left.png").string());
    const RgbaImage middle = LoadImageFile((folder / "middle.png").string());
    const RgbaImage right = LoadImageFile((folder / "right.png").string());
    // The x5 sector (#FF7A59) and the x2 sectors (#4CD964).
    EXPECT_GT(Near(middle, 255, 122, 89).count, 4000);
    EXPECT_GT(Near(middle, 76, 217, 100).count, 1500);
    // The cursor (#3A3A4A) goes from the left end through the middle to the right end.
    const Pixels atLeft = Near(left, 58, 58, 74);
    const Pixels atMiddle = Near(middle, 58, 58, 74);
    const Pixels atRight = Near(right, 58, 58, 74);
    EXPECT_GT(atLeft.count, 300);
    EXPECT_GT(atRight.count, 300);
    EXPECT_LT(atLeft.meanX, left.width / 2 - 150);
    EXPECT_NEAR(atMiddle.meanX, middle.width / 2, 40);
    EXPECT_GT(atRight.meanX, right.width / 2 + 150);
    pictures.KeepAs("swing.png", "TIDORA_PENDULUM_PICTURE");
}

}  // namespace
}  // namespace tidora
