/*
 * GetLoader collects the sub-loaders' commands into one parallel command and watches their
 * progress; a change makes OnProgressChanged publish the average. Null sub-loaders and null
 * commands are left out of both. Call Dispose before a second GetLoader, or the same progress
 * values are counted twice.
 */
#include "core/loading/AppSubLoadersController.h"

namespace tidora {

AppSubLoadersController::AppSubLoadersController(DependencyContainer& container)
    : m_macroCommandsFactory(container.Resolve<MacroCommandsFactory>()),
      m_appSubLoaders(container.ResolveAll<IAppSubLoader>()) {}

std::shared_ptr<AbstractCommand> AppSubLoadersController::GetLoader() {
    std::shared_ptr<MacroCommand> parallel = m_macroCommandsFactory->Create(MacroCommandType::Parallel);
    for (const auto& subLoader : m_appSubLoaders) {
        if (!subLoader) {
            continue;
        }
        std::shared_ptr<AbstractCommand> command = subLoader->GetLoader();
        if (!command) {
            continue;
        }
        parallel->Add(command);
        // Listed before subscribing, so a callback made during Subscribe already counts this
        // value.
        m_progresses.push_back(&subLoader->LoadingProgress());
        m_disposables.push_back(
            subLoader->LoadingProgress().Subscribe([this](float) { OnProgressChanged(); }));
    }
    return parallel;
}

void AppSubLoadersController::OnProgressChanged() {
    float total = 0;
    const float count = static_cast<float>(m_progresses.size());
    // With two sub-loaders at 1 and 0.5, the total is 0.5 + 0.25 = 0.75.
    for (const ObservableValue<float>* progress : m_progresses) {
        total += progress->Value() / count;
    }
    m_loadingProgress.SetValue(total);
}

void AppSubLoadersController::Dispose() {
    for (auto& subscription : m_disposables) {
        subscription.Dispose();
    }
    m_disposables.clear();
    m_progresses.clear();
}

}  // namespace tidora
