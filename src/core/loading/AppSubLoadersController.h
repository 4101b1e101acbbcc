#pragma once

#include <memory>
#include <vector>

#include "core/commands/MacroCommandsFactory.h"
#include "core/loading/IAppSubLoader.h"
#include "platform/container/DependencyContainer.h"
#include "platform/reactive/Disposable.h"
#include "platform/reactive/Observable.h"

namespace tidora {

// Runs every sub-loader in parallel and combines their progress into one value.
class AppSubLoadersController {
public:
    explicit AppSubLoadersController(DependencyContainer& container);

    // A parallel command of all sub-loaders' commands; progress is tracked from here on.
    std::shared_ptr<AbstractCommand> GetLoader();
    // Ends every progress subscription and forgets the sub-loaders' progress values.
    void Dispose();

    ObservableValue<float>& LoadingProgress() { return m_loadingProgress; }
    const std::vector<std::shared_ptr<IAppSubLoader>>& AppSubLoaders() const { return m_appSubLoaders; }

private:
    void OnProgressChanged();

    std::shared_ptr<MacroCommandsFactory> m_macroCommandsFactory;
    std::vector<std::shared_ptr<IAppSubLoader>> m_appSubLoaders;
    ObservableValue<float> m_loadingProgress{0.0f};
    std::vector<ObservableValue<float>*> m_progresses;
    std::vector<Disposable> m_disposables;
};

}  // namespace tidora
