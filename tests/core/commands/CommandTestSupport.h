#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/commands/ActionCommand.h"
#include "core/commands/CommandFactoriesInstaller.h"
#include "core/commands/MacroCommandsFactory.h"
#include "platform/container/DependencyContainer.h"
#include "support/TestEngine.h"

namespace tidora::test {

// An engine, a log capture and a real container with the engine and the command factories installed.
class CommandTest : public EngineTest {
protected:
    CommandTest() {
        engine.Install(container);
        InstallCommandFactories(container);
        container.Build();
        actions = container.Resolve<ActionCommand::Factory>();
        macros = container.Resolve<MacroCommandsFactory>();
    }

    // A command that records its start in `trace` and completes with `result` at once.
    std::shared_ptr<ActionCommand> Step(std::string name, bool result = true) {
        return actions->Create(
            [this, name = std::move(name), result](ActionCommand::CompletionCallback done) {
                trace.push_back(name);
                done(result);
            });
    }

    // A command that records its start and completes with `result` on a later frame.
    std::shared_ptr<ActionCommand> LaterStep(std::string name, int frames, bool result = true) {
        return actions->Create(
            [this, name = std::move(name), frames, result](ActionCommand::CompletionCallback done) {
                trace.push_back(name);
                loop.After(static_cast<float>(frames) * FrameLoop::FIXED_DELTA_TIME,
                           [done, result] { done(result); })
                    .Release();
            });
    }

    // Records every report of `command` into `reports`.
    void Watch(ICommand& command) {
        subscriptions.Add(
            command.SubscribeCompleted([this](ICommand&, bool result) { reports.push_back(result); }));
    }

    DependencyContainer container;
    std::shared_ptr<ActionCommand::Factory> actions;
    std::shared_ptr<MacroCommandsFactory> macros;
    std::vector<std::string> trace;
    std::vector<bool> reports;
    DisposableGroup subscriptions;
};

}  // namespace tidora::test
