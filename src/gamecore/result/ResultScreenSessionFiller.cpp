/*
 * Listens for ended sessions and adds the records the result widgets are shown with. Inject looks
 * up the sources and subscribes; OnSessionArgsFill then reads the level number and try index
 * afresh for each session it is given.
 */
#include "gamecore/result/ResultScreenSessionFiller.h"

#include "data/user/User.h"
#include "gamecore/levels/LevelMultipliersConfig.h"
#include "gamecore/result/ResultScreenData.h"
#include "gamecore/result/ResultWidgetData.h"
#include "gamecore/states/SessionArgsSignal.h"
#include "platform/container/DependencyContainer.h"
#include "platform/container/SignalBus.h"
#include "platform/log/Log.h"

namespace tidora {

void ResultScreenSessionFiller::Inject(DependencyContainer& container) {
    m_signalBus = container.TryResolve<SignalBus>();
    m_user = container.TryResolve<User>();
    m_levelMultipliersConfig = container.TryResolve<LevelMultipliersConfig>();
    m_resultScreenData = container.TryResolve<ResultScreenData>();
    if (m_signalBus && m_signalBus->IsDeclared<SessionArgsSignal>()) {
        m_subscription = m_signalBus->Subscribe<SessionArgsSignal>([this](const SessionArgsSignal& signal) {
            if (signal.Session) {
                OnSessionArgsFill(*signal.Session);
            }
        });
    } else {
        Log::Warning("The result screen's filler hears no session signal; the widgets get no records");
    }
}

void ResultScreenSessionFiller::OnSessionArgsFill(SessionArgs& session) {
    // Without a user the level counts as 1, which becomes index 0 in the multiplier lookup.
    const int levelNumber = m_user ? m_user->Data()->CurrentLevelNumber : 1;
    if (!session.GetWidgetArgs<ResultTitleWidgetData>()) {
        auto title = std::make_shared<ResultTitleWidgetData>();
        title->IsWin = session.IsWin;
        session.AddWidgetArgs(title);
    }
    if (!session.GetWidgetArgs<ResultLevelWidgetData>()) {
        auto level = std::make_shared<ResultLevelWidgetData>();
        level->LevelNumber = levelNumber;
        session.AddWidgetArgs(level);
    }
    // Unlike the two records above, an existing one is changed: multiplier and outcome are
    // overwritten, while a SoftMoneyProfit already set stays.
    std::shared_ptr<MoneyProfitData> money = session.GetOrCreateWidgetArgs<MoneyProfitData>();
    const int tryIndex = m_resultScreenData ? m_resultScreenData->Data()->ProfitMultiplierTryIndex : 0;
    // Level numbers start at 1 and the lookup at 0, so level 5 asks for index 4. The fallback of 1
    // makes HasMultiplier false.
    money->Multiplier = m_levelMultipliersConfig
                            ? m_levelMultipliersConfig->GetLevelMultiplier(levelNumber - 1, tryIndex)
                            : 1;
    money->IsWin = session.IsWin;
}

}  // namespace tidora
