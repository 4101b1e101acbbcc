#pragma once

#include <memory>
#include <string>

#include "core/commands/MacroCommandsFactory.h"
#include "core/modules/ModuleOperation.h"
#include "core/modules/ShowModuleOperation.h"
#include "core/ui/PanelCommand.h"
#include "core/ui/ShowPanelCommand.h"
#include "core/ui/UIManager.h"
#include "core/ui/UIPanelData.h"
#include "platform/container/Factory.h"

namespace tidora {

class ModulesController;
class UILoadingAwaiter;

// Hides a module, and unloads it when its configuration says so. Before it starts it can be made
// a switch: `AndShowModule` shows another module first (the old one disappears once the new one is
// shown, or as soon as the loading spinner appears), `AndShowPanel` shows a panel and hides the
// module once the panel's template has loaded. Hiding a module that is not shown changes nothing.
// When a switch fails after the module was hidden (behind the spinner), the module is shown again
// with the arguments it had, or the main module if it cannot be; the failure is logged.
class HideModuleOperation : public ModuleOperation {
public:
    using Factory = ::tidora::Factory<HideModuleOperation, std::shared_ptr<Module>>;

    HideModuleOperation(DependencyContainer& container, std::shared_ptr<Module> module);
    ~HideModuleOperation() override;

    const std::shared_ptr<MacroCommand>& Command() const { return m_sequenceCommand; }
    // The show operation of the switch; null without AndShowModule.
    const std::shared_ptr<ShowModuleOperation>& ShowOperation() const { return m_showOperation; }

    // Shows the other module, then hides this one. False (nothing changed) when the other module
    // may not be shown, or when the operation has started already.
    bool AndShowModule(const std::string& showModuleName, std::shared_ptr<BaseModule::AbstractArgs> args);

    // Shows the panel of class T and hides the module once the panel's template has loaded.
    template <typename T>
    void AndShowPanel(UIPanelDataPtr data = nullptr, DependencyContainer* container = nullptr,
                      UIManager::Action showAction = {}, bool showInstance = false) {
        std::shared_ptr<UIManager> manager = m_uiManager.lock();
        AndShowPanelCommand(
            manager ? manager->ShowPanel<T>(std::move(data), container, std::move(showAction), showInstance)
                    : nullptr);
    }

    // Hides the module when it is shown (unloading it when configured so); once is enough.
    void HideModule();

protected:
    void Start() override;

private:
    void AndShowPanelCommand(std::shared_ptr<PanelCommand> command);
    std::shared_ptr<ICommand> CreateHideStep();
    void Finish(bool result);
    // False when there is no module system to ask.
    bool BringBackHiddenModule();

    std::weak_ptr<Module> m_hideModule;
    std::string m_hideModuleName;
    std::shared_ptr<BaseModule::AbstractArgs> m_hiddenArgs;
    bool m_moduleHidden = false;
    std::shared_ptr<MacroCommandsFactory> m_sequenceCommandFactory;
    std::shared_ptr<ShowModuleOperation::Factory> m_showModuleOperationFactory;
    std::shared_ptr<ModulesController> m_modulesController;
    std::shared_ptr<UILoadingAwaiter> m_uiLoadingAwaiter;
    std::weak_ptr<UIManager> m_uiManager;
    std::shared_ptr<MacroCommand> m_sequenceCommand;
    std::shared_ptr<ShowModuleOperation> m_showOperation;

    // AndShowPanel while the panel's template is still loading: the operation ends with its load.
    std::shared_ptr<ShowPanelCommand> m_pendingPanel;
    bool m_pendingPanelLoaded = false;
    bool m_pendingPanelFailed = false;
    DisposableGroup m_pendingPanelSubscriptions;
    std::shared_ptr<AbstractCommand> m_keepAlive;

    Disposable m_loadingVisualSubscription;
    Disposable m_sequenceSubscription;
};

}  // namespace tidora
