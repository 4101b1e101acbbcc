#pragma once

#include <memory>

#include "platform/reactive/Disposable.h"

namespace tidora {

class DependencyContainer;
class LevelMultipliersConfig;
class ResultScreenData;
class SessionArgs;
class SignalBus;
class User;

// Puts the records of the framework's result widgets into every ended session (heard through
// SessionArgsSignal): the title and the level number unless the level put its own, and the coins
// record's multiplier, from the level's multiplier list at the player's try index.
class ResultScreenSessionFiller {
public:
    virtual ~ResultScreenSessionFiller() = default;

    void Inject(DependencyContainer& container);

    virtual void OnSessionArgsFill(SessionArgs& session);

private:
    std::shared_ptr<SignalBus> m_signalBus;
    std::shared_ptr<User> m_user;
    std::shared_ptr<LevelMultipliersConfig> m_levelMultipliersConfig;
    std::shared_ptr<ResultScreenData> m_resultScreenData;
    Disposable m_subscription;
};

}  // namespace tidora
