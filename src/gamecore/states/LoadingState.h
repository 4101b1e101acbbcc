#pragma once

#include <memory>

#include "gamecore/states/BaseGameState.h"
#include "gamecore/states/GameStateInterfaces.h"
#include "platform/container/InterfaceList.h"

namespace tidora {

class IAds;

// The first state: loads the player's current sub-level (when the configuration preloads levels)
// and goes on to the menu once it is loaded, or has failed to load; the start-up loading screen
// waits for it.
class LoadingState : public BaseGameState, public ILoadingState {
public:
    using Interfaces = InterfaceList<ILoadingState>;

    void Inject(DependencyContainer& container) override;
    bool IsComplete() const override { return m_isComplete; }

protected:
    void OnEnter() override;
    void OnExit() override;

private:
    std::shared_ptr<IAds> m_ads;
    bool m_isComplete = false;
    bool m_loading = false;
};

}  // namespace tidora
