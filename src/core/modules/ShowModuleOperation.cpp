/*
 * Shows a module through a sequence of four steps built in the constructor: put up the loading
 * panel, load the module, take the panel down, show the module. The steps share state through
 * members, with the load step leaving the module in m_module for the last one. Start runs the
 * sequence and passes its result on as the operation's own.
 */
#include "core/modules/ShowModuleOperation.h"

#include "core/modules/Module.h"
#include "core/ui/LoadingPanel.h"
#include "core/ui/UILoadingAwaiter.h"
#include "core/ui/UIManager.h"

namespace tidora {

ShowModuleOperation::ShowModuleOperation(DependencyContainer& container, std::string moduleName,
                                         std::shared_ptr<BaseModule::AbstractArgs> args)
    : ModuleOperation(container),
      m_moduleName(std::move(moduleName)),
      m_args(std::move(args)),
      m_sequenceCommandFactory(container.Resolve<MacroCommandsFactory>()),
      m_uiManager(container.TryResolve<UIManager>()),
      m_uiLoadingAwaiter(container.TryResolve<UILoadingAwaiter>()) {
    BuildSequence();
}

void ShowModuleOperation::BuildSequence() {
    m_sequenceCommand = m_sequenceCommandFactory->Create(MacroCommandType::Sequence);
    m_sequenceCommand->Add(m_actionCommandFactory->Create([this](ActionCommand::CompletionCallback done) {
        if (std::shared_ptr<UIManager> manager = m_uiManager.lock()) {
            manager->ShowPanel<LoadingPanel>();
        }
        done(true);
    }));
    m_sequenceCommand->Add(m_actionCommandFactory->Create([this](ActionCommand::CompletionCallback done) {
        LoadModule(m_moduleName, m_args, [this, done](bool result, std::shared_ptr<Module> module) {
            if (result) {
                // Only a weak reference is kept, so the operation does not keep the module alive;
                // the last step has to lock it again.
                m_module = module;
            }
            done(result);
        });
    }));
    m_sequenceCommand->Add(m_actionCommandFactory->Create([this](ActionCommand::CompletionCallback done) {
        // Read when the step runs, so DontHideLoading still works until this point.
        if (!m_hideLoading) {
            done(true);
            return;
        }
        HideLoadingPanel([done] { done(true); });
    }));
    m_sequenceCommand->Add(m_actionCommandFactory->Create([this](ActionCommand::CompletionCallback done) {
        std::shared_ptr<Module> module = m_module.lock();
        // Asked again because conditions may have changed during the load.
        if (!module || !IsCanShow(m_moduleName, m_args)) {
            done(false);
            return;
        }
        module->Show(nullptr);
        done(true);
    }));
}

void ShowModuleOperation::HideLoadingPanel(const std::function<void()>& hidden) {
    // The lambda captures this weak copy instead of `this`, so the wait does not rely on the
    // operation still existing.
    std::weak_ptr<UIManager> uiManager = m_uiManager;
    const auto hide = [uiManager, hidden] {
        if (std::shared_ptr<UIManager> manager = uiManager.lock()) {
            manager->HidePanel<LoadingPanel>();
        }
        hidden();
    };
    if (m_uiLoadingAwaiter) {
        m_uiLoadingAwaiter->Wait(hide);
    } else {
        hide();
    }
}

void ShowModuleOperation::HideLoadingAfterFailure() {
    if (m_hideLoading) {
        HideLoadingPanel([] {});
    }
}

void ShowModuleOperation::Start() {
    // The steps capture only `this`, so the completion handler holds the operation while the
    // sequence runs. Code that executes Command() directly bypasses this and has to hold the
    // operation itself.
    std::shared_ptr<AbstractCommand> self = shared_from_this();
    m_sequenceSubscription = m_sequenceCommand->SubscribeCompleted([this, self](ICommand&, bool result) {
        m_sequenceSubscription.Dispose();
        if (!result) {
            HideLoadingAfterFailure();
        }
        OnCompleted(result);
    });
    m_sequenceCommand->Execute();
}

}  // namespace tidora
