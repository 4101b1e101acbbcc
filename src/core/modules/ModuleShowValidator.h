#pragma once

#include <memory>

#include "core/modules/BaseModule.h"
#include "platform/log/Log.h"

namespace tidora {

// Decides whether a module may be shown with the given arguments (a data asset of a module's
// configuration). A configuration without one may always be shown.
class ModuleShowValidator {
public:
    virtual ~ModuleShowValidator() = default;
    virtual bool CanShow(std::shared_ptr<BaseModule::AbstractArgs> args) = 0;
    // Called when the application container injects the module configurations.
    virtual void Inject(DependencyContainer& container) { (void)container; }
};

// A validator of modules shown with arguments of type TArgs. Missing arguments reach
// CanShowArgs as null; arguments of another type are refused (logged).
template <typename TArgs>
class ModuleShowValidatorArgs : public ModuleShowValidator {
public:
    bool CanShow(std::shared_ptr<BaseModule::AbstractArgs> args) final {
        std::shared_ptr<TArgs> typed = std::dynamic_pointer_cast<TArgs>(args);
        if (args && !typed) {
            Log::Error("A module show validator was given arguments of another type than it takes; refused");
            return false;
        }
        return CanShowArgs(std::move(typed));
    }

protected:
    virtual bool CanShowArgs(std::shared_ptr<TArgs> args) = 0;
};

}  // namespace tidora
