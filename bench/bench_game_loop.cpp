// The game's loop headless: a frame at the menu (the coming level shown behind it) and a frame
// while a level plays, and a whole level from the tap on the menu's play control back to the menu,
// through the shipped state graph, menu and cup levels.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/Application.h"
#include "app/MenuPlayer.h"
#include "core/ui/UIManager.h"
#include "game/grid/DiscreteGrid.h"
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
    // The first cup waits for a finger: its frames, the level ended by hand every two seconds.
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

// A frame while an item is dragged in a cup that already holds several items, as the built-in cup
// player plays the shipped levels from the menu. Only such frames are timed; the player's other
// frames (the row, the win screens, the menu) run untimed in between.
bool DraggingInAFillingCup(Application& application) {
    for (DiscreteGrid* grid : application.Scenes().FindComponents<DiscreteGrid>()) {
        if (grid->SelectedTransform() != nullptr && grid->DiscreteTransforms().size() >= 4) {
            return true;
        }
    }
    return false;
}

void BM_FrameWhileDraggingInAFillingCup(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Application application(InMemory());
    MenuPlayer player(application);
    application.Start();
    if (!application.Loop().RunUntil([&] { return player.IsAtMenu(); }, 60 * 60)) {
        state.SkipWithError("the menu never came up");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        const bool found =
            application.Loop().RunUntil([&] { return DraggingInAFillingCup(application); }, 60 * 60);
        state.ResumeTiming();
        if (!found) {
            state.SkipWithError("no more drags in a filling cup");
            return;
        }
        application.Loop().RunFrame();
    }
    state.counters["levels"] = player.LevelsCompleted();
    state.counters["items_placed"] = player.ItemsPlaced();
}
BENCHMARK(BM_FrameWhileDraggingInAFillingCup)->Unit(benchmark::kMicrosecond)->Iterations(400);

// From the tap to the menu again: level start, the level shown, the cup player filling its cups,
// the win screen, level complete with its save, the next level loaded and shown behind the menu.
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
    const double gameStart = application.Loop().Time();
    for (auto _ : state) {
        ++played;
        if (!application.Loop().RunUntil(
                [&] { return player.LevelsCompleted() >= played && player.IsAtMenu(); }, 60 * 60)) {
            state.SkipWithError("a level did not come back to the menu");
            return;
        }
    }
    state.counters["levels"] = played;
    // Game seconds played per second of wall time: how many times faster than real time.
    state.counters["game_seconds_per_second"] =
        benchmark::Counter(application.Loop().Time() - gameStart, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeLevelFromTheMenu)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tidora
