#pragma once

#include <memory>
#include <string>

#include "core/commands/MacroCommandsFactory.h"
#include "core/modules/ModuleOperation.h"
#include "platform/container/Factory.h"

namespace tidora {

class UIManager;
class UILoadingAwaiter;

// Shows a module behind the loading panel: shows the loading panel, loads the module (and its
// UI's panel) when needed, hides the loading panel once it may close, then shows the module if it
// may still be shown. The steps run as one sequence (`Command`), built when the operation is
// created, so that a hide operation can run them as part of a switch.
//
// When the show fails, the loading panel it put up is taken down again (unless DontHideLoading
// was asked), so that a failed show does not leave the game covered.
class ShowModuleOperation : public ModuleOperation {
public:
    using Factory =
        ::tidora::Factory<ShowModuleOperation, std::string, std::shared_ptr<BaseModule::AbstractArgs>>;

    ShowModuleOperation(DependencyContainer& container, std::string moduleName,
                        std::shared_ptr<BaseModule::AbstractArgs> args);

    const std::string& ModuleName() const { return m_moduleName; }
    const std::shared_ptr<MacroCommand>& Command() const { return m_sequenceCommand; }
    bool HidesLoading() const { return m_hideLoading; }
    // Leaves the loading panel up after the module is shown; someone else hides it (for example
    // with a HideLoadingOperation).
    void DontHideLoading() { m_hideLoading = false; }

    // Takes the loading panel down after a failed show, unless it is to stay up.
    void HideLoadingAfterFailure();

protected:
    void Start() override;

private:
    void BuildSequence();
    void HideLoadingPanel(const std::function<void()>& hidden);

    std::string m_moduleName;
    std::shared_ptr<BaseModule::AbstractArgs> m_args;
    bool m_hideLoading = true;
    std::shared_ptr<MacroCommandsFactory> m_sequenceCommandFactory;
    std::weak_ptr<UIManager> m_uiManager;
    std::shared_ptr<UILoadingAwaiter> m_uiLoadingAwaiter;
    std::shared_ptr<MacroCommand> m_sequenceCommand;
    std::weak_ptr<Module> m_module;
    Disposable m_sequenceSubscription;
};

}  // namespace tidora
