#pragma once

#include <memory>

#include "core/commands/AbstractCommand.h"
#include "platform/reactive/Observable.h"

namespace tidora {

// A loader that runs beside the others once the waiters are done; reports progress 0..1.
class IAppSubLoader {
public:
    virtual ~IAppSubLoader() = default;
    virtual ObservableValue<float>& LoadingProgress() = 0;
    // The command that does the loading; null to take no part.
    virtual std::shared_ptr<AbstractCommand> GetLoader() = 0;
};

}  // namespace tidora
