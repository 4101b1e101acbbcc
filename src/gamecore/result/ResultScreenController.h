#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>

#include "core/utils/SubscribersContainer.h"
#include "gamecore/config/ResultScreenItem.h"
#include "gamecore/states/GameStateInterfaces.h"
#include "platform/container/Factory.h"
#include "platform/container/InterfaceList.h"

namespace tidora {

class AbstractCommand;
class GameCoreConfig;
class HideLoadingOperation;
class HideModuleOperation;
class ModulesController;
class SignalBus;
class StateManagerProxy;
class UIManager;

// Runs the result screens of one ended level, in the order the game-core configuration lists
// them: modules, panels and the result screen itself (the result panel after a win, the restart
// or lose panel after a fail). Items meant only for wins or only for fails are passed over on the
// other outcome. When the last one is done the level-complete state goes to the menu; a restart
// or a return to the menu from elsewhere ends the run at once.
class ResultScreenController : public IResultScreenController {
public:
    using Interfaces = InterfaceList<IResultScreenController>;

    void Inject(DependencyContainer& container);

    void ShowResult(const std::shared_ptr<SessionArgs>& args, DependencyContainer& container) override;
    // Hides the result panel if it is shown, forgets the screens left and every subscription.
    void Hide();

    // The screen shown now; none between runs.
    const std::optional<ResultScreenItem>& CurrentItem() const { return m_currentResultScreenItem; }
    size_t ScreensLeft() const { return m_screenQueue.size(); }

private:
    // Shows the next screen that applies, chained after `hideOperation` when a module is being
    // hidden. Returns the module operation it started, or null.
    std::shared_ptr<AbstractCommand> ShowNextScreen(
        const std::shared_ptr<HideModuleOperation>& hideOperation);
    // True when the module could be shown.
    bool ShowModule(const ResultScreenItem& item, const std::shared_ptr<HideModuleOperation>& hideOperation,
                    std::shared_ptr<AbstractCommand>& started);
    void ShowUiPanel(const ResultScreenItem& item);
    void ShowResultScreen(const std::shared_ptr<HideModuleOperation>& hideOperation);
    void ShowResultPanel(const std::shared_ptr<HideModuleOperation>& hideOperation);
    void ShowLosePanel(bool restart);

    std::deque<ResultScreenItem> m_screenQueue;
    std::optional<ResultScreenItem> m_currentResultScreenItem;
    DependencyContainer* m_container = nullptr;
    std::shared_ptr<SessionArgs> m_args;
    // Counts the runs, so that callbacks of an earlier one are told apart.
    uint64_t m_run = 0;

    std::shared_ptr<ILevelExit> m_levelExit;
    std::shared_ptr<StateManagerProxy> m_proxy;
    std::shared_ptr<GameCoreConfig> m_gameCoreConfig;
    std::shared_ptr<ModulesController> m_modulesController;
    std::shared_ptr<SignalBus> m_signalBus;
    std::weak_ptr<UIManager> m_uiManager;
    std::shared_ptr<Factory<HideLoadingOperation>> m_hideLoadingFactory;

    SubscribersContainer m_subscribers;
};

}  // namespace tidora
