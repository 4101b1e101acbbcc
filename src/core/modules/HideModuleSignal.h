#pragma once

#include <memory>
#include <string>

namespace tidora {

class HideModuleOperation;

// Fired right after a module hide operation was executed, before it starts; `ModuleName` is the
// hidden module's name.
struct HideModuleSignal {
    std::shared_ptr<HideModuleOperation> Operation;
    std::string ModuleName;
};

}  // namespace tidora
