// The coins panel over the game's menu in a real window: a gain of a hundred coins announced from
// the play control draws ten coins on their way to the counter, and none once they have landed.
//
// Set TIDORA_COIN_FLIGHT_PICTURE to a file name to keep the picture taken mid-flight.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "app/Application.h"
#include "backends/OffscreenGame.h"
#include "backends/PictureFolder.h"
#include "backends/render/ImageFile.h"
#include "backends/window/SdlGameWindow.h"
#include "core/ui/UIManager.h"
#include "data/rewards/CoinsPanel.h"
#include "data/user/User.h"
#include "gamecore/menu/CustomMenuPanel.h"
#include "platform/container/SignalBus.h"
#include "platform/scene/SceneManager.h"

namespace tidora {
namespace {

enum Step : int {
    DRAWN = 0,
    NO_WINDOW = test::NO_WINDOW,
    NO_COINS_PANEL = 10,
    NOT_LANDED = 11,
    NO_PICTURE = 12,
};

// Frames after the gain: the ten sprites have left the burst and are on their way (they leave
// from 0.48 s on and land from 1.58 s on).
constexpr int MID_FLIGHT_FRAMES = 80;

Step Draw(const std::filesystem::path& folder) {
    test::OffscreenGame game(folder / "data");
    if (!game.Start()) {
        return NO_WINDOW;
    }
    Application* app = &game.App();
    SdlGameWindow& window = game.Window();
    const auto runUntil = [&](const std::function<bool()>& condition, int frames) {
        return game.RunUntil(condition, frames);
    };
    const auto ui = [&] { return app->ProjectContainer().TryResolve<UIManager>(); };
    const auto coinsUp = [&] {
        const auto manager = ui();
        const auto* menu = manager ? manager->TryGetPanel<CustomMenuPanel>() : nullptr;
        const auto* coins = manager ? manager->TryGetPanel<CoinsPanel>() : nullptr;
        return menu && !menu->IsAnimating() && coins && coins->State() == PanelState::Show;
    };
    if (!runUntil(coinsUp, 900)) {
        return NO_COINS_PANEL;
    }
    const auto picture = [&](const char* name) {
        window.Render(app->Scenes());
        return window.SaveScreenshot((folder / name).string());
    };
    bool saved = picture("before.png");

    auto* menu = ui()->TryGetPanel<CustomMenuPanel>();
    const auto user = app->ProjectContainer().Resolve<User>();
    bool landed = false;
    app->ProjectContainer().Resolve<SignalBus>()->Fire(
        CoinsAwaiter(100, menu->Object().FindChild("SafeArea/Play"), [&] { landed = true; }));
    user->SetCoinsCount(user->CoinsCount() + 100);
    for (int i = 0; i < MID_FLIGHT_FRAMES; ++i) {
        game.Frame();
    }
    saved = picture("during.png") && saved;
    if (!runUntil([&] { return landed; }, 180)) {
        return NOT_LANDED;
    }
    game.Frame();
    saved = picture("after.png") && saved;
    return saved ? DRAWN : NO_PICTURE;
}

// Pixels of the coins' face colour (#FFC93C) below the counter's strip at the top.
int CoinPixels(const RgbaImage& image) {
    int coins = 0;
    for (int y = image.height / 8; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = image.At(x, y);
            coins +=
                std::abs(p[0] - 255) < 12 && std::abs(p[1] - 201) < 14 && std::abs(p[2] - 60) < 16 ? 1 : 0;
        }
    }
    return coins;
}

TEST(CoinFlightDrawingTest, TenCoinsAreDrawnOnTheirWayAndNoneAfterTheyLanded) {
    const test::PictureFolder pictures("tidora-coin-flight");
    const std::filesystem::path& folder = pictures.Path();
    ASSERT_FALSE(folder.empty());
    const int status = test::RunInChild([&] { return static_cast<int>(Draw(folder)); });
    if (status == NO_WINDOW) {
        GTEST_SKIP() << "no window with an OpenGL 3.3 context can be made here";
    }
    ASSERT_EQ(status, DRAWN) << "the step that failed (see Step)";

    const int before = CoinPixels(LoadImageFile((folder / "before.png").string()));
    const int during = CoinPixels(LoadImageFile((folder / "during.png").string()));
    const int after = CoinPixels(LoadImageFile((folder / "after.png").string()));
    // A coin is 72 canvas units wide at the 1080 reference: about 700 face pixels in a 540 window.
    EXPECT_GT(during - before, 10 * 300) << "ten coins in the air";
    EXPECT_LT(std::abs(after - before), 300) << "all of them landed";
    pictures.KeepAs("during.png", "TIDORA_COIN_FLIGHT_PICTURE");
}

}  // namespace
}  // namespace tidora
