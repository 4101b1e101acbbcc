// The game's loop headless: a frame at the menu (the coming level shown behind it) and a frame
// while a level plays, and a whole level from the tap on the menu's play control back to the menu,
// through the shipped state graph, menu and placeholder level.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/Application.h"
#include "app/MenuPlayer.h"
#include "core/ui/UIManager.h"
#include "gamecore/menu/CustomMenuPanel.h"
#include "gamecore/states/StateManagerProxy.h"
#include "gamecore/states/SubLevelStartState.h"
#include "platform/log/Log.h"
#include "platform/storage/MemoryPreferences.h"

namespace tidora {
namespace {

ApplicationSettings InMemory() {
    ApplicationSettings settings;
    settings.preferences = std::make_shared<MemoryPreferences>();
    return settings;
}

bool MenuUp(Application& application) {
    const auto ui = application.ProjectContainer().TryResolve<UIManager>();
    return ui && ui->IsShow<CustomMenuPanel>();
}

void BM_MenuFrame(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Application application(InMemory());
    application.Start();
    if (!application.Loop().RunUntil([&] { return MenuUp(application); }, 60 * 60)) {
        state.SkipWithError("the menu never came up");
        return;
    }
    for (auto _ : state) {
        application.Loop().RunFrame();
    }
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

void BM_LevelFrame(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Application application(InMemory());
    application.Start();
    if (!application.Loop().RunUntil([&] { return MenuUp(application); }, 60 * 60)) {
        state.SkipWithError("the menu never came up");
        return;
    }
    const auto proxy = application.ProjectContainer().Resolve<StateManagerProxy>();
    proxy->OnStateComplete();  // the play control
    if (!application.Loop().RunUntil(
            [&] { return dynamic_cast<SubLevelStartState*>(proxy->CurrentState()) != nullptr; }, 60)) {
        state.SkipWithError("the level never started");
        return;
    }
    // A level's placeholder mode completes after three seconds: stay well within them.
    int frames = 0;
    for (auto _ : state) {
        application.Loop().RunFrame();
        if (++frames == 120) {
            state.PauseTiming();
            frames = 0;
            proxy->OnLevelComplete();
            application.Loop().RunUntil([&] { return MenuUp(application); }, 600);
            proxy->OnStateComplete();
            application.Loop().RunUntil(
                [&] { return dynamic_cast<SubLevelStartState*>(proxy->CurrentState()) != nullptr; }, 60);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond);

// From the tap to the menu again: level start, the level shown, its mode (three seconds of game
// time), level complete with its save, the next level loaded and shown behind the menu.
void BM_WholeLevelFromTheMenu(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Application application(InMemory());
    MenuPlayer player(application);
    application.Start();
    if (!application.Loop().RunUntil([&] { return player.IsAtMenu(); }, 60 * 60)) {
        state.SkipWithError("the menu never came up");
        return;
    }
    int played = 0;
    for (auto _ : state) {
        ++played;
        if (!application.Loop().RunUntil(
                [&] { return player.LevelsCompleted() >= played && player.IsAtMenu(); }, 60 * 60)) {
            state.SkipWithError("a level did not come back to the menu");
            return;
        }
    }
    state.counters["levels"] = played;
}
BENCHMARK(BM_WholeLevelFromTheMenu)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tidora
