/*
 * Plays the queue of end-of-level screens one at a time. ShowResult fills the queue and calls
 * ShowNextScreen, which discards items until one can be shown and then returns. The shown screen
 * leaves a callback behind, and when that screen hides, the callback calls ShowNextScreen again,
 * so progress depends on signals and not on a loop that waits. An empty queue leads to Hide and
 * then to the menu. The queue, the session and m_subscribers are shared by these steps, and Hide
 * clears the queue and the subscriptions whenever a run ends or is replaced.
 */
#include "gamecore/result/ResultScreenController.h"

#include <string>

#include "core/modules/HideLoadingOperation.h"
#include "core/modules/HideModuleOperation.h"
#include "core/modules/HideModuleSignal.h"
#include "core/modules/ModulesController.h"
#include "core/modules/ShowModuleOperation.h"
#include "core/ui/HidePanelCommand.h"
#include "core/ui/StartHidePanelSignal.h"
#include "core/ui/UIManager.h"
#include "gamecore/config/GameCoreConfig.h"
#include "gamecore/result/LosePanel.h"
#include "gamecore/result/LosePanelData.h"
#include "gamecore/result/RestartPanel.h"
#include "gamecore/result/ResultPanel.h"
#include "gamecore/result/ResultPanelData.h"
#include "gamecore/states/StateManagerProxy.h"
#include "platform/container/DependencyContainer.h"
#include "platform/container/SignalBus.h"
#include "platform/log/Log.h"

namespace tidora {

namespace {

// Keys of the controller's subscriptions that end before the run does.
constexpr int MODULE_HIDE_KEY = 1;
constexpr int PANEL_HIDDEN_KEY = 2;
constexpr int RESULT_HIDE_KEY = 3;

// The key is the address of the constant, not its number, so the argument has to be one of the
// constants above. A literal would bind to a temporary, and a later FreeSubscribers could not find
// the same key again.
SubscriberKey KeyOf(const int& key) {
    return SubscriberKey(static_cast<const void*>(&key));
}

}  // namespace

// Each dependency may be absent, so the methods below test a pointer before using it. The UI
// manager is held weakly and has to be locked anew at each use.
void ResultScreenController::Inject(DependencyContainer& container) {
    m_levelExit = container.TryResolve<ILevelExit>();
    m_proxy = container.TryResolve<StateManagerProxy>();
    m_gameCoreConfig = container.TryResolve<GameCoreConfig>();
    m_modulesController = container.TryResolve<ModulesController>();
    m_signalBus = container.TryResolve<SignalBus>();
    m_uiManager = container.TryResolve<UIManager>();
    m_hideLoadingFactory = container.TryResolve<Factory<HideLoadingOperation>>();
}

// The container is kept as a plain pointer and handed to panels shown later, so it must outlive
// the run and not just this call.
void ResultScreenController::ShowResult(const std::shared_ptr<SessionArgs>& args,
                                        DependencyContainer& container) {
    Hide();  // a run still going is over
    ++m_run;
    m_container = &container;
    // A caller without session arguments still gets a session object, which modules and the result
    // panel receive.
    m_args = args ? args : std::make_shared<SessionArgs>();
    if (m_proxy) {
        // These two carry no key, unlike the screen subscriptions, so they last through every
        // screen of the run until Hide frees them all.
        m_subscribers.Subscribe(m_proxy->OnLevelRestartEvent, [this] { Hide(); });
        m_subscribers.Subscribe(m_proxy->OnReturnToMenuEvent, [this] { Hide(); });
    }
    if (m_gameCoreConfig) {
        for (const ResultScreenItem& item : m_gameCoreConfig->ResultScreenItems()) {
            if (item.m_resultType != ResultScreenItem::ResultType::Undefined) {
                m_screenQueue.push_back(item);
            }
        }
    } else {
        Log::Warning("The result screen has no game-core configuration; no screen is listed");
    }
    // No module is being hidden before the first screen, hence the null. With nothing queued this
    // call goes straight on to the menu.
    ShowNextScreen(nullptr);
}

// Only a module yields a non-null result; a panel returns null although it was shown. The result
// panel's hide callback relies on this to decide whether it has something to wait for.
std::shared_ptr<AbstractCommand> ResultScreenController::ShowNextScreen(
    const std::shared_ptr<HideModuleOperation>& hideOperation) {
    while (true) {
        if (m_screenQueue.empty()) {
            // Hide comes before the exit, so the run's own subscriptions and queue are already
            // gone when OnReturnToMenu runs.
            Hide();
            if (m_levelExit) {
                m_levelExit->OnReturnToMenu();
            }
            return nullptr;
        }
        // Copied rather than referenced, because pop_front destroys the queue's element.
        ResultScreenItem item = m_screenQueue.front();
        m_screenQueue.pop_front();
        const bool isWin = m_args && m_args->IsWin;
        // A Result item ignores both flags; other kinds need the flag of the actual outcome. With
        // m_onWin true and m_onDefeat false after a fail, both brackets are false and the item is
        // passed over. An item with neither flag set is not shown at all.
        const bool applies = item.m_resultType == ResultScreenItem::ResultType::Result ||
                             (item.m_onWin && isWin) || (item.m_onDefeat && !isWin);
        if (!applies) {
            Log::InfoFormat("Not show [{0}]", item.ToString());
            continue;
        }
        Log::InfoFormat("ShowNextScreen [{0}]", item.ToString());
        m_currentResultScreenItem = item;
        switch (item.m_resultType) {
            case ResultScreenItem::ResultType::Module: {
                std::shared_ptr<AbstractCommand> started;
                if (ShowModule(item, hideOperation, started)) {
                    return started;
                }
                // This continues the while loop, not the switch: a module that could not be shown
                // gives way to the next item, which still gets the same hideOperation.
                continue;
            }
            case ResultScreenItem::ResultType::UiPanel:
                ShowUiPanel(item);
                return nullptr;
            case ResultScreenItem::ResultType::Result:
                ShowResultScreen(hideOperation);
                return nullptr;
            default:
                // A type from content the game does not know: nothing could show it.
                Log::WarningFormat("The result screen item {0} has no kind of screen; it is skipped",
                                   item.ToString());
                continue;
        }
    }
}

// Attaches the module to a hide already under way, or starts a fresh show when there is none. On
// false, `started` is untouched and no subscription is left, so the caller can try another item.
bool ResultScreenController::ShowModule(const ResultScreenItem& item,
                                        const std::shared_ptr<HideModuleOperation>& hideOperation,
                                        std::shared_ptr<AbstractCommand>& started) {
    if (hideOperation) {
        if (!hideOperation->AndShowModule(item.m_moduleName, m_args)) {
            return false;
        }
        // The hide operation now carries the show as well, so it is the command a caller has to
        // wait for.
        started = hideOperation;
    } else {
        if (!m_modulesController) {
            Log::WarningFormat("No module controller: the module {0} is not shown", item.m_moduleName);
            return false;
        }
        std::shared_ptr<ShowModuleOperation> operation =
            m_modulesController->TryShowModule(item.m_moduleName, m_args);
        if (!operation) {
            return false;
        }
        started = operation;
    }
    if (m_signalBus && m_signalBus->IsDeclared<HideModuleSignal>()) {
        // The name is copied into the callback because `item` refers to a local of ShowNextScreen
        // that is gone by the time the module hides.
        const std::string name = item.m_moduleName;
        m_subscribers.Subscribe(
            m_signalBus->Subscribe<HideModuleSignal>([this, name](const HideModuleSignal& signal) {
                if (signal.ModuleName != name) {
                    return;
                }
                // Freed before the next screen is shown: a following module subscribes under the
                // same key, and freeing afterwards would remove its new subscription.
                m_subscribers.FreeSubscribers(KeyOf(MODULE_HIDE_KEY));
                ShowNextScreen(signal.Operation);
            }),
            KeyOf(MODULE_HIDE_KEY));
    } else {
        Log::Warning("No module-hide signal: the result screen cannot follow the module's hide");
    }
    return true;
}

void ResultScreenController::ShowUiPanel(const ResultScreenItem& item) {
    const std::shared_ptr<UIManager> manager = m_uiManager.lock();
    if (!manager) {
        Log::WarningFormat("No UI manager: the panel of {0} is not shown", item.ToString());
        // A missing manager must not stall the run, so the queue moves on as if the panel had been
        // closed.
        ShowNextScreen(nullptr);
        return;
    }
    const std::string panelId = item.m_panelReference.Text();
    // Subscribed before ShowPanel, so that a hide raised while the panel is being shown is not
    // missed. The event reports other panels too, hence the comparison of ids.
    m_subscribers.Subscribe(
        manager->EventPanelHide,
        [this, panelId](UIPanel& panel) {
            if (panel.PanelId() != panelId) {
                return;
            }
            m_subscribers.FreeSubscribers(KeyOf(PANEL_HIDDEN_KEY));
            ShowNextScreen(nullptr);
        },
        KeyOf(PANEL_HIDDEN_KEY));
    manager->ShowPanel(panelId, nullptr, m_container);
}

// A win leads to the result panel. A fail with RestartsCount above 0 leads to the restart panel,
// even when the configuration turns the lose panel off; that setting counts only for a fail
// without restarts. Without a configuration the lose panel is shown.
void ResultScreenController::ShowResultScreen(const std::shared_ptr<HideModuleOperation>& hideOperation) {
    if (m_args && m_args->IsWin) {
        ShowResultPanel(hideOperation);
    } else if (m_args && m_args->RestartsCount > 0) {
        ShowLosePanel(true);
    } else if (m_gameCoreConfig && !m_gameCoreConfig->ShowLosePanelOnLose()) {
        ShowResultPanel(hideOperation);
    } else {
        ShowLosePanel(false);
    }
}

void ResultScreenController::ShowResultPanel(const std::shared_ptr<HideModuleOperation>& hideOperation) {
    const std::shared_ptr<UIManager> manager = m_uiManager.lock();
    if (!manager) {
        Log::Warning("No UI manager: the result panel is not shown");
        ShowNextScreen(nullptr);
        return;
    }
    if (m_signalBus && m_signalBus->IsDeclared<StartHidePanelSignal>()) {
        m_subscribers.Subscribe(
            m_signalBus->Subscribe<StartHidePanelSignal>([this](const StartHidePanelSignal& signal) {
                if (dynamic_cast<ResultPanel*>(signal.Panel) == nullptr) {
                    return;
                }
                // Dropped first, because the HidePanel below concerns the same panel and would
                // otherwise advance the queue a second time.
                m_subscribers.FreeSubscribers(KeyOf(RESULT_HIDE_KEY));
                std::shared_ptr<AbstractCommand> operation = ShowNextScreen(nullptr);
                // With no module started there is nothing to wait for, and the panel's own hide
                // goes ahead.
                if (!operation || !signal.Command) {
                    return;
                }
                // The panel stays until the module is up, so that the game is never bare between them.
                signal.Command->Cancel();
                std::weak_ptr<UIManager> weakManager = m_uiManager;
                // Completion hides the panel whatever the bool says. The weak pointer keeps this
                // callback from prolonging the manager's life.
                m_subscribers.Subscribe(operation->SubscribeCompleted([weakManager](ICommand&, bool) {
                    if (const std::shared_ptr<UIManager> ui = weakManager.lock()) {
                        ui->HidePanel<ResultPanel>();
                    }
                }));
            }),
            KeyOf(RESULT_HIDE_KEY));
    }
    std::shared_ptr<Factory<HideLoadingOperation>> factory = m_hideLoadingFactory;
    // The action holds the factory itself and not `this`, so it does not depend on the controller
    // when it is run.
    UIManager::Action showAction = [factory] {
        if (factory) {
            factory->Create()->Execute();
        }
    };
    auto data = std::make_shared<ResultPanelData>(m_args);
    if (hideOperation) {
        hideOperation->AndShowPanel<ResultPanel>(data, m_container, std::move(showAction));
    } else {
        manager->ShowPanel<ResultPanel>(data, m_container, std::move(showAction));
    }
}

void ResultScreenController::ShowLosePanel(bool restart) {
    const std::shared_ptr<UIManager> manager = m_uiManager.lock();
    if (!manager) {
        Log::Warning("No UI manager: the lose panel is not shown");
        // ShowResultPanel meets the same missing manager and moves on to the next item, so the run
        // still advances.
        ShowResultPanel(nullptr);
        return;
    }
    // A lose panel of an earlier run that is still on its way out leads nowhere.
    auto onReturn = [this, run = m_run] {
        // `run` is a copy taken when the panel was shown. If that was run 3 and ShowResult has
        // since raised m_run to 4, the callback does nothing.
        if (run == m_run) {
            ShowResultPanel(nullptr);
        }
    };
    if (restart) {
        manager->ShowPanel<RestartPanel>(std::make_shared<RestartPanelData>(onReturn), m_container);
    } else {
        manager->ShowPanel<LosePanel>(std::make_shared<LosePanelData>(onReturn), m_container);
    }
}

// Used to clear the ground before a run as well as to end one. The session, container and run
// number stay as they were until the next ShowResult replaces them.
void ResultScreenController::Hide() {
    // The subscriptions go first: the result panel's hide must not bring on another screen.
    m_subscribers.FreeAllSubscribers();
    m_screenQueue.clear();
    m_currentResultScreenItem.reset();
    if (const std::shared_ptr<UIManager> manager = m_uiManager.lock();
        manager && manager->IsShow<ResultPanel>()) {
        manager->HidePanel<ResultPanel>();
    }
}

}  // namespace tidora
