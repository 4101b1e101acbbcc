// A frame of the game with the reward pendulum swinging over its sectors, alone and while ten coin
// sprites fly into the coins panel's counter. The widget is the shipped one, under the menu
// panel's canvas. Headless: tweens, the sector under the cursor, layout and the panels'
// bookkeeping, no drawing.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/Application.h"
#include "core/ui/UIManager.h"
#include "data/rewards/CoinsPanel.h"
#include "data/user/User.h"
#include "game/result/CurrencyPendulumWidget.h"
#include "gamecore/menu/CustomMenuPanel.h"
#include "platform/container/SignalBus.h"
#include "platform/log/Log.h"
#include "platform/storage/MemoryPreferences.h"

namespace tidora {
namespace {

constexpr const char* WIDGET_KEY = "5dafd47c5f1f4a20a0e30cd47b20e315";
// Frames 50 to 94 of a flight have all ten sprites in the air (see bench_coin_flight).
constexpr int FIRST_FRAME_ALL_FLYING = 50;
constexpr int LAST_FRAME_ALL_FLYING = 94;

struct PendulumScene {
    std::unique_ptr<Application> app;
    CoinsPanel* coins = nullptr;
    CurrencyPendulumWidget* widget = nullptr;
    SceneObject* origin = nullptr;
};

// The menu with the coins panel up and the pendulum swinging under it; false when it never came up.
bool StartSwinging(PendulumScene& scene) {
    ApplicationSettings settings;
    settings.preferences = std::make_shared<MemoryPreferences>();
    scene.app = std::make_unique<Application>(settings);
    Application& app = *scene.app;
    app.Start();
    const auto ready = [&] {
        const auto ui = app.ProjectContainer().TryResolve<UIManager>();
        const CoinsPanel* coins = ui ? ui->TryGetPanel<CoinsPanel>() : nullptr;
        return ui && ui->IsShow<CustomMenuPanel>() && coins && coins->State() == PanelState::Show;
    };
    if (!app.Loop().RunUntil(ready, 60 * 60)) {
        return false;
    }
    const auto ui = app.ProjectContainer().Resolve<UIManager>();
    scene.coins = ui->TryGetPanel<CoinsPanel>();
    SceneObject* safeArea = ui->TryGetPanel<CustomMenuPanel>()->Object().FindChild("SafeArea");
    const auto load = app.Assets().LoadByKey(WIDGET_KEY);
    if (safeArea == nullptr || !app.Loop().RunUntil([&] { return load->IsDone(); }, 60)) {
        return false;
    }
    SceneObject* instance = app.Assets().InstantiateTemplate(*load, safeArea, app.ProjectContainer());
    scene.widget = instance ? instance->GetComponent<CurrencyPendulumWidget>() : nullptr;
    if (scene.widget == nullptr) {
        return false;
    }
    scene.origin = &scene.widget->Object();
    scene.widget->ForceShow();
    app.Loop().RunFrames(2);
    return scene.widget->IsSwinging();
}

void BM_FrameWithThePendulumSwinging(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    PendulumScene scene;
    if (!StartSwinging(scene)) {
        state.SkipWithError("the pendulum never swung");
        return;
    }
    for (auto _ : state) {
        scene.app->Loop().RunFrame();
    }
}
BENCHMARK(BM_FrameWithThePendulumSwinging)->Unit(benchmark::kMicrosecond);

void BM_FrameWithThePendulumSwingingAndTenFlyingCoins(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    PendulumScene scene;
    if (!StartSwinging(scene)) {
        state.SkipWithError("the pendulum never swung");
        return;
    }
    Application& app = *scene.app;
    const auto bus = app.ProjectContainer().Resolve<SignalBus>();
    const auto user = app.ProjectContainer().Resolve<User>();
    // Brings a new flight of a hundred coins to the frame where all ten sprites are in the air.
    const auto launch = [&] {
        scene.coins->FlyLogic()->Stop();
        bus->Fire(CoinsAwaiter(100, scene.origin, nullptr));
        user->SetCoinsCount(user->CoinsCount() + 100);
        app.Loop().RunFrames(FIRST_FRAME_ALL_FLYING);
    };
    launch();
    size_t flying = 0;
    if (const SceneObject* space = scene.coins->Object().FindChild("Flight")) {
        for (const SceneObject* sprite : space->Children()) {
            flying += sprite->IsActiveSelf() ? 1 : 0;
        }
    }
    if (flying != 10 || !scene.widget->IsSwinging()) {
        state.SkipWithError("the frame does not have ten sprites in the air and the pendulum swinging");
        return;
    }
    int frame = FIRST_FRAME_ALL_FLYING;
    for (auto _ : state) {
        app.Loop().RunFrame();
        if (++frame == LAST_FRAME_ALL_FLYING) {
            state.PauseTiming();
            launch();
            frame = FIRST_FRAME_ALL_FLYING;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_FrameWithThePendulumSwingingAndTenFlyingCoins)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tidora
