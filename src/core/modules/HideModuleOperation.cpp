/*
 * Hides a module, alone or as part of a switch to another module or a panel. The constructor
 * prepares a sequence with just the hide step; AndShowModule or AndShowPanelCommand, called before
 * the start, can replace it with one that puts the show before the hide. A panel whose template is
 * still loading uses no sequence: its events and Start settle the result between them. Both routes
 * end in Finish, which releases the subscriptions, brings a hidden module back after a failure and
 * completes the operation.
 */
#include "core/modules/HideModuleOperation.h"

#include "core/modules/Module.h"
#include "core/modules/ModulesController.h"
#include "core/ui/UILoadingAwaiter.h"
#include "platform/log/Log.h"

namespace tidora {

namespace {

// After a failed switch: the main module in place of one that cannot come back.
void ShowMainModuleInstead(ModulesController& controller, const std::string& moduleName) {
    std::shared_ptr<LoadingModuleConfig> main = controller.MainModuleConfig();
    // When the module that failed is itself the main one, asking for it again would only repeat
    // the failure.
    if (!main || main->Name() == moduleName) {
        Log::ErrorFormat("'{0}' could not be shown again and there is no other main module to show",
                         moduleName);
        return;
    }
    Log::ErrorFormat("'{0}' could not be shown again; the main module '{1}' is shown", moduleName,
                     main->Name());
    if (!controller.TryShowModule(main->Name(), nullptr)) {
        Log::ErrorFormat("The main module '{0}' may not be shown either", main->Name());
    }
}

}  // namespace

HideModuleOperation::HideModuleOperation(DependencyContainer& container, std::shared_ptr<Module> module)
    : ModuleOperation(container),
      m_hideModule(module),
      m_hideModuleName(module ? module->TypeName() : std::string()),
      m_sequenceCommandFactory(container.Resolve<MacroCommandsFactory>()),
      m_showModuleOperationFactory(container.Resolve<ShowModuleOperation::Factory>()),
      m_modulesController(container.Resolve<ModulesController>()),
      m_uiLoadingAwaiter(container.TryResolve<UILoadingAwaiter>()),
      m_uiManager(container.TryResolve<UIManager>()) {
    // The plain hide, which runs unless a switch replaces this sequence before the start.
    m_sequenceCommand = m_sequenceCommandFactory->Create(MacroCommandType::Sequence);
    m_sequenceCommand->Add(CreateHideStep());
    if (m_uiLoadingAwaiter) {
        // While a switch loads behind the spinner, the old module is already out of sight.
        m_loadingVisualSubscription = m_uiLoadingAwaiter->LoadingVisualShow.Subscribe([this] {
            // One signal is enough, so the subscription ends before the module is hidden.
            m_loadingVisualSubscription.Dispose();
            HideModule();
        });
    }
}

// The subscribed callbacks hold a bare pointer to this operation, so they must be gone before it
// is.
HideModuleOperation::~HideModuleOperation() {
    m_loadingVisualSubscription.Dispose();
    m_pendingPanelSubscriptions.Dispose();
}

// The step reports success even when HideModule finds nothing to do, because the spinner may have
// hidden the module earlier.
std::shared_ptr<ICommand> HideModuleOperation::CreateHideStep() {
    return m_actionCommandFactory->Create([this](ActionCommand::CompletionCallback done) {
        HideModule();
        done(true);
    });
}

void HideModuleOperation::HideModule() {
    std::shared_ptr<Module> module = m_hideModule.lock();
    // Makes a second call harmless: if the spinner hid the module during a switch, the hide step
    // at the end of the sequence returns here and does not overwrite the saved arguments.
    if (!module || !module->IsShowed().Value()) {
        return;
    }
    m_hiddenArgs = module->BaseArgs();  // Hide clears them; a failed switch shows it with them again
    module->Hide();
    // Tells Finish that a failure from now on has to bring the module back.
    m_moduleHidden = true;
    if (m_modulesController) {
        m_modulesController->UnloadModule(*module);
    }
}

bool HideModuleOperation::BringBackHiddenModule() {
    if (!m_modulesController) {
        return false;
    }
    // Without a show operation the replacement was a panel, which has no module name to log.
    const std::string replacement =
        m_showOperation ? "'" + m_showOperation->ModuleName() + "'" : std::string("its panel");
    Log::ErrorFormat("The switch from '{0}' to {1} failed after '{0}' was hidden; '{0}' is shown again",
                     m_hideModuleName, replacement);
    std::shared_ptr<ModulesController> controller = m_modulesController;
    const std::string name = m_hideModuleName;
    std::shared_ptr<ShowModuleOperation> again = controller->TryShowModule(name, m_hiddenArgs);
    // A null operation means the request was refused outright, so there is no completion to wait
    // for and the main module is tried now.
    if (!again) {
        ShowMainModuleInstead(*controller, name);
        return true;
    }
    // The show reports on a later frame, after this operation may be gone.
    auto wait = std::make_shared<Disposable>();
    *wait = again->SubscribeCompleted([wait, controller, name](ICommand&, bool shown) {
        // The callback owns the subscription that owns the callback; disposing of it breaks that
        // circle, and the local copy keeps the object alive meanwhile.
        const auto keep = wait;
        keep->Dispose();
        if (!shown) {
            ShowMainModuleInstead(*controller, name);
        }
    });
    return true;
}

bool HideModuleOperation::AndShowModule(const std::string& showModuleName,
                                        std::shared_ptr<BaseModule::AbstractArgs> args) {
    if (IsStarted()) {
        Log::WarningFormat("AndShowModule('{0}') came after the hide operation started; ignored",
                           showModuleName);
        return false;
    }
    // A refused module leaves the sequence as it was, so the operation can still run as a plain
    // hide.
    if (!IsCanShow(showModuleName, args)) {
        return false;
    }
    m_showOperation = m_showModuleOperationFactory->Create(showModuleName, std::move(args));
    m_sequenceCommand = m_sequenceCommandFactory->Create(MacroCommandType::Sequence);
    m_sequenceCommand->Add(m_showOperation->Command());
    m_sequenceCommand->Add(CreateHideStep());
    return true;
}

void HideModuleOperation::AndShowPanelCommand(std::shared_ptr<PanelCommand> command) {
    if (IsStarted()) {
        Log::Warning("AndShowPanel came after the hide operation started; ignored");
        return;
    }
    // A later request replaces an earlier one, whose events must no longer reach this operation.
    m_pendingPanelSubscriptions.Dispose();
    m_pendingPanel.reset();
    m_sequenceCommand = m_sequenceCommandFactory->Create(MacroCommandType::Sequence);
    if (!command) {
        // The only step fails, so the sequence contains no hide and the module is not touched.
        m_sequenceCommand->Add(m_actionCommandFactory->Create([](ActionCommand::CompletionCallback done) {
            Log::Error(
                "The panel to show instead of the hidden module could not be asked for; the module stays");
            done(false);
        }));
        return;
    }
    auto show = std::dynamic_pointer_cast<ShowPanelCommand>(command);
    if (!show || show->PanelLoaded()) {
        // The UI manager has started this command already; the step waits for its report, which
        // may come before this operation starts.
        auto result = std::make_shared<std::optional<bool>>();
        if (command->IsCompleted()) {
            *result = true;
        }
        m_pendingPanelSubscriptions +=
            command->SubscribeCompleted([result](ICommand&, bool success) { *result = success; });
        // The report may come before or after this step runs. A recorded result is passed on at
        // once; otherwise the step subscribes and ends when the command completes.
        m_sequenceCommand->Add(
            m_actionCommandFactory->Create([result, command](ActionCommand::CompletionCallback done) {
                if (result->has_value()) {
                    done(**result);
                    return;
                }
                auto wait = std::make_shared<Disposable>();
                *wait = command->SubscribeCompleted([wait, done](ICommand&, bool success) {
                    const auto keep = wait;
                    keep->Dispose();
                    done(success);
                });
            }));
        m_sequenceCommand->Add(CreateHideStep());
        return;
    }
    // The template is still loading: the module is hidden, and the operation ends, when it has.
    m_pendingPanel = show;
    // The two flags keep an outcome that arrives before the start. For example, a panel that loads
    // early sets the first flag without finishing, and Start then sees it and calls Finish with
    // true.
    m_pendingPanelLoaded = false;
    m_pendingPanelFailed = false;
    m_pendingPanelSubscriptions += show->PanelLoadedEvent.Subscribe([this] {
        m_pendingPanelLoaded = true;
        if (IsStarted()) {
            Finish(true);
        }
    });
    m_pendingPanelSubscriptions += show->SubscribeCompleted([this](ICommand&, bool success) {
        // Success is taken from the loaded event alone, and a command that fails after its panel
        // has loaded no longer changes the result.
        if (success || m_pendingPanelLoaded) {
            return;
        }
        m_pendingPanelFailed = true;
        if (IsStarted()) {
            Finish(false);
        }
    });
}

void HideModuleOperation::Finish(bool result) {
    if (IsCompleted()) {
        return;
    }
    // Released first, so that no late panel report or spinner signal can act on the operation
    // while it finishes.
    m_pendingPanelSubscriptions.Dispose();
    m_loadingVisualSubscription.Dispose();
    if (m_pendingPanel) {
        // This route has no hide step in a sequence, so the module is hidden here, once its
        // replacement has loaded.
        if (result) {
            HideModule();
        } else if (!m_moduleHidden) {
            Log::Error("The panel to show instead of the hidden module did not load; the module stays");
        }
        m_pendingPanel.reset();
    }
    // A failed switch must not leave the player on an empty screen: what was hidden comes back
    // (the show it starts takes the loading panel down); otherwise the cover goes now.
    const bool broughtBack = !result && m_moduleHidden && BringBackHiddenModule();
    // If the new module fails before the old one was hidden, nothing has to come back and only the
    // loading cover is taken down.
    if (!result && !broughtBack && m_showOperation) {
        m_showOperation->HideLoadingAfterFailure();
    }
    // Completing may drop the last owner of this operation.
    std::shared_ptr<AbstractCommand> keepAlive = shared_from_this();
    m_keepAlive.reset();
    OnCompleted(result);
}

void HideModuleOperation::Start() {
    std::shared_ptr<AbstractCommand> self = shared_from_this();
    if (m_pendingPanel) {
        m_keepAlive = self;  // until the panel has loaded or failed
        if (m_pendingPanelLoaded) {
            Finish(true);
        } else if (m_pendingPanelFailed) {
            Finish(false);
        }
        // The sequence made for a loading panel has no steps, so it is not executed; the panel's
        // events finish the operation.
        return;
    }
    // The callback's copy of the pointer keeps this operation alive until the sequence reports.
    m_sequenceSubscription = m_sequenceCommand->SubscribeCompleted([this, self](ICommand&, bool result) {
        m_sequenceSubscription.Dispose();
        Finish(result);
    });
    m_sequenceCommand->Execute();
}

}  // namespace tidora
