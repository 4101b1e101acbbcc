#pragma once

#include <memory>

#include "core/modules/Operation.h"
#include "platform/container/Factory.h"

namespace tidora {

class UIManager;
class UILoadingAwaiter;

// Hides the loading panel once it may close (its spinner's minimum time is over); used after a
// module show that was asked to leave the loading panel up.
class HideLoadingOperation : public Operation {
public:
    using Factory = ::tidora::Factory<HideLoadingOperation>;

    explicit HideLoadingOperation(DependencyContainer& container);

protected:
    void Start() override;

private:
    std::shared_ptr<UILoadingAwaiter> m_uiLoadingAwaiter;
    std::weak_ptr<UIManager> m_uiManager;
};

}  // namespace tidora
