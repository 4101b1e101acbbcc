// A frame of the game at its menu while ten coin sprites fly into the coins panel's counter,
// beside a frame at the same menu with the counter idle. Headless: tweens, layout and the
// panel's bookkeeping, no drawing.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/Application.h"
#include "core/ui/UIManager.h"
#include "data/rewards/CoinsPanel.h"
#include "data/user/User.h"
#include "gamecore/menu/CustomMenuPanel.h"
#include "platform/container/SignalBus.h"
#include "platform/log/Log.h"
#include "platform/storage/MemoryPreferences.h"

namespace tidora {
namespace {

// Sprites leave within 0.03 + 0.4 + 10 × 0.08 s and the first lands after 0.03 + 0.4 + 0.05 + 1.1 s:
// frames 50 to 94 of a flight have all ten in the air.
constexpr int FIRST_FRAME_ALL_FLYING = 50;
constexpr int LAST_FRAME_ALL_FLYING = 94;

ApplicationSettings InMemory() {
    ApplicationSettings settings;
    settings.preferences = std::make_shared<MemoryPreferences>();
    return settings;
}

// The menu with the coins panel up, or null.
CoinsPanel* StartAtTheMenu(Application& application) {
    application.Start();
    const auto ready = [&] {
        const auto ui = application.ProjectContainer().TryResolve<UIManager>();
        const CoinsPanel* coins = ui ? ui->TryGetPanel<CoinsPanel>() : nullptr;
        return ui && ui->IsShow<CustomMenuPanel>() && coins && coins->State() == PanelState::Show;
    };
    if (!application.Loop().RunUntil(ready, 60 * 60)) {
        return nullptr;
    }
    return application.ProjectContainer().Resolve<UIManager>()->TryGetPanel<CoinsPanel>();
}

void BM_MenuFrameWithTheCoinsCounterIdle(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Application application(InMemory());
    if (StartAtTheMenu(application) == nullptr) {
        state.SkipWithError("the menu with its coins panel never came up");
        return;
    }
    for (auto _ : state) {
        application.Loop().RunFrame();
    }
}
BENCHMARK(BM_MenuFrameWithTheCoinsCounterIdle)->Unit(benchmark::kMicrosecond);

void BM_MenuFrameWithTenFlyingCoins(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Application application(InMemory());
    CoinsPanel* panel = StartAtTheMenu(application);
    if (panel == nullptr) {
        state.SkipWithError("the menu with its coins panel never came up");
        return;
    }
    const auto bus = application.ProjectContainer().Resolve<SignalBus>();
    const auto user = application.ProjectContainer().Resolve<User>();
    auto* menu = application.ProjectContainer().Resolve<UIManager>()->TryGetPanel<CustomMenuPanel>();
    SceneObject* origin = menu ? menu->Object().FindChild("SafeArea/Play") : nullptr;
    // Brings a new flight of a hundred coins to the frame where all ten sprites are in the air.
    const auto launch = [&] {
        panel->FlyLogic()->Stop();
        bus->Fire(CoinsAwaiter(100, origin, nullptr));
        user->SetCoinsCount(user->CoinsCount() + 100);
        application.Loop().RunFrames(FIRST_FRAME_ALL_FLYING);
    };
    launch();
    size_t flying = 0;
    if (const SceneObject* space = panel->Object().FindChild("Flight")) {
        for (const SceneObject* sprite : space->Children()) {
            flying += sprite->IsActiveSelf() ? 1 : 0;
        }
    }
    if (origin == nullptr || flying != 10) {
        state.SkipWithError("the flight does not have ten sprites in the air");
        return;
    }
    int frame = FIRST_FRAME_ALL_FLYING;
    for (auto _ : state) {
        application.Loop().RunFrame();
        if (++frame == LAST_FRAME_ALL_FLYING) {
            state.PauseTiming();
            launch();
            frame = FIRST_FRAME_ALL_FLYING;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_MenuFrameWithTenFlyingCoins)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tidora
