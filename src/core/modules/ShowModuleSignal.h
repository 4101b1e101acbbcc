#pragma once

#include <memory>
#include <string>

namespace tidora {

class ShowModuleOperation;

// Fired right after a module show operation was executed, before it starts.
struct ShowModuleSignal {
    std::shared_ptr<ShowModuleOperation> Operation;
    std::string ModuleName;
};

}  // namespace tidora
