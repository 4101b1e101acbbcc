// The result screen of the running game in a real window: the placeholder level is played from
// the menu with 100 coins earned; the result panel's pendulum swings its cursor over the bar, and
// once the scripted player has declined, ten coins fly from the decline control to the counter.
//
// Set TIDORA_RESULT_SWING_PICTURE and TIDORA_RESULT_COINS_PICTURE to file names to keep the
// picture taken mid-swing and the one taken mid-flight.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "app/Application.h"
#include "app/MenuPlayer.h"
#include "backends/OffscreenGame.h"
#include "backends/PictureFolder.h"
#include "backends/render/ImageFile.h"
#include "backends/window/SdlGameWindow.h"
#include "core/ui/UIManager.h"
#include "data/rewards/CoinsPanel.h"
#include "game/result/CurrencyPendulumWidget.h"
#include "gamecore/result/ResultPanel.h"
#include "gamecore/states/SessionArgsSignal.h"
#include "platform/container/SignalBus.h"
#include "platform/scene/SceneManager.h"
#include "support/PlaceholderContent.h"

namespace tidora {
namespace {

enum Step : int {
    DRAWN = 0,
    NO_WINDOW = test::NO_WINDOW,
    NO_OFFER = 10,
    NOT_DECLINED = 11,
    NO_PICTURE = 12,
};

// Frames between the two pictures of the swing, and from the decline to the coins mid-flight.
constexpr int SWING_FRAMES = 15;
constexpr int MID_FLIGHT_FRAMES = 80;

Step Draw(const std::filesystem::path& folder) {
    test::OffscreenGame game(folder / "data", folder / "assets");
    if (!game.Start()) {
        return NO_WINDOW;
    }
    Application* app = &game.App();
    SdlGameWindow& window = game.Window();
    MenuPlayer player(*app);
    const auto ui = app->ProjectContainer().Resolve<UIManager>();
    Disposable earnings;
    if (!game.RunUntil([&] { return app->IsStartupFinished(); }, 900)) {
        return NO_OFFER;
    }
    earnings = app->ProjectContainer().Resolve<SignalBus>()->Subscribe<SessionArgsSignal>(
        [](const SessionArgsSignal& signal) {
            signal.Session->GetOrCreateWidgetArgs<MoneyProfitData>()->SoftMoneyProfit = 100;
        });
    CurrencyPendulumWidget* pendulum = nullptr;
    const auto offered = [&] {
        ResultPanel* panel = ui->IsShow<ResultPanel>() ? ui->TryGetPanel<ResultPanel>() : nullptr;
        pendulum = panel ? panel->GetComponentInChildren<CurrencyPendulumWidget>(true) : nullptr;
        return pendulum && pendulum->YesButton() && pendulum->YesButton()->IsShowed();
    };
    if (!game.RunUntil(offered, 60 * 60)) {
        return NO_OFFER;
    }
    const auto picture = [&](const char* name) {
        window.Render(app->Scenes());
        return window.SaveScreenshot((folder / name).string());
    };
    game.Frames(20);  // the cards and controls have come in
    bool saved = picture("swing.png");
    game.Frames(SWING_FRAMES);
    saved = picture("swing-later.png") && saved;
    if (!game.RunUntil([&] { return pendulum->IsReceived(); }, 5 * 60)) {
        return NOT_DECLINED;
    }
    saved = picture("declined.png") && saved;
    game.Frames(MID_FLIGHT_FRAMES);
    saved = picture("coins.png") && saved;
    return saved ? DRAWN : NO_PICTURE;
}

// Pixels of the coins' face colour (#FFC93C).
int CoinPixels(const RgbaImage& image) {
    int coins = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = image.At(x, y);
            coins +=
                std::abs(p[0] - 255) < 12 && std::abs(p[1] - 201) < 14 && std::abs(p[2] - 60) < 16 ? 1 : 0;
        }
    }
    return coins;
}

// Pixels that differ between two pictures of one size.
int ChangedPixels(const RgbaImage& a, const RgbaImage& b) {
    int changed = 0;
    for (int y = 0; y < a.height && y < b.height; ++y) {
        for (int x = 0; x < a.width && x < b.width; ++x) {
            const uint8_t* p = a.At(x, y);
            const uint8_t* q = b.At(x, y);
            changed += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 24 ? 1 : 0;
        }
    }
    return changed;
}

TEST(ResultScreenDrawingTest, ThePendulumSwingsOnTheResultPanelAndTheDeclinedCoinsFlyToTheCounter) {
    const test::PictureFolder pictures("tidora-result-drawing");
    const std::filesystem::path& folder = pictures.Path();
    ASSERT_FALSE(folder.empty());
    test::CopyContentPlayingOnlyThePlaceholderLevel(folder / "assets");
    const int status = test::RunInChild([&] { return static_cast<int>(Draw(folder)); });
    if (status == NO_WINDOW) {
        GTEST_SKIP() << "no window with an OpenGL 3.3 context can be made here";
    }
    ASSERT_EQ(status, DRAWN) << "the step that failed (see Step)";

    const RgbaImage swing = LoadImageFile((folder / "swing.png").string());
    const RgbaImage later = LoadImageFile((folder / "swing-later.png").string());
    // The cursor (28 × 190 canvas units, a quarter of that in a 540 window) moved on.
    const int moved = ChangedPixels(swing, later);
    EXPECT_GT(moved, 200) << "the cursor is drawn somewhere else a quarter second later";
    EXPECT_LT(moved, swing.width * swing.height / 10) << "and nothing but the swing changed much";
    const int declined = CoinPixels(LoadImageFile((folder / "declined.png").string()));
    const int flying = CoinPixels(LoadImageFile((folder / "coins.png").string()));
    // A coin is 72 canvas units wide at the 1080 reference: about 700 face pixels in a 540 window.
    EXPECT_GT(flying - declined, 10 * 300) << "ten coins in the air";
    pictures.KeepAs("swing.png", "TIDORA_RESULT_SWING_PICTURE");
    pictures.KeepAs("coins.png", "TIDORA_RESULT_COINS_PICTURE");
}

}  // namespace
}  // namespace tidora
