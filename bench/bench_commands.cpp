// Running long chains of commands: every child of a sequence completes inside its Execute.
#include <benchmark/benchmark.h>

#include "core/commands/ActionCommand.h"
#include "core/commands/CommandFactoriesInstaller.h"
#include "core/commands/MacroCommandsFactory.h"
#include "platform/container/DependencyContainer.h"
#include "platform/log/Log.h"
#include "platform/time/FrameLoop.h"

namespace {

using namespace tidora;

// The factories are resolved once before timing, but each iteration builds a fresh sequence, so
// creating and adding the children is timed together with running them.
void BM_SequenceOfActionCommands(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    FrameLoop loop;
    DependencyContainer container;
    InstallCommandFactories(container);
    container.Build();
    auto actions = container.Resolve<ActionCommand::Factory>();
    auto macros = container.Resolve<MacroCommandsFactory>();
    const int count = static_cast<int>(state.range(0));
    int executed = 0;
    for (auto _ : state) {
        auto sequence = macros->Create(MacroCommandType::Sequence);
        for (int i = 0; i < count; ++i) {
            // Calling done before returning is what lets the next child go on without a frame: no
            // frame of the loop is run here, and IsCompleted is read straight after Execute.
            sequence->Add(actions->Create([&executed](ActionCommand::CompletionCallback done) {
                ++executed;
                done(true);
            }));
        }
        sequence->Execute();
        benchmark::DoNotOptimize(sequence->IsCompleted());
    }
    // An item is one command, so with the argument 10000, three iterations count as 30000 items.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SequenceOfActionCommands)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
