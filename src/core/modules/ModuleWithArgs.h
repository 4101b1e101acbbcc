#pragma once

#include <memory>
#include <type_traits>

#include "core/modules/Module.h"
#include "platform/log/Log.h"

namespace tidora {

// A module shown with arguments of type TArgs: `Args()` holds them while the module is shown.
template <typename TArgs>
class ModuleWithArgs : public Module {
    static_assert(std::is_base_of_v<BaseModule::AbstractArgs, TArgs>,
                  "module arguments derive from AbstractArgs");

public:
    using ArgsType = TArgs;

    const std::shared_ptr<TArgs>& Args() const { return m_args; }

protected:
    // The arguments used when the module is loaded without any.
    virtual std::shared_ptr<TArgs> CreateDefaultModuleArgs() { return nullptr; }

    std::shared_ptr<AbstractArgs> CreateDefaultArgs() override { return CreateDefaultModuleArgs(); }
    void OnShow() override {
        Module::OnShow();
        m_args = std::dynamic_pointer_cast<TArgs>(BaseArgs());
        if (BaseArgs() && !m_args) {
            Log::ErrorFormat("Module {0} was shown with arguments of another type than it takes", TypeName());
        }
    }
    void OnHide() override {
        m_args.reset();
        Module::OnHide();
    }

private:
    std::shared_ptr<TArgs> m_args;
};

}  // namespace tidora
