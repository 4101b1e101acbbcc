#pragma once

#include <memory>
#include <string>

#include "core/modules/BaseModule.h"

namespace tidora {

class Module;

// A part that shows what its module holds. It adds no lifecycle steps of its own; it only finds
// the module of its container.
class ModuleViewBase : public BaseModule {
public:
    // The module of the same container; null before injection or when the container has none.
    const std::shared_ptr<Module>& ModuleBase() const { return m_module; }

protected:
    void OnInjected(DependencyContainer& container) override;
    void BindBaseClass(DependencyContainer& container, const std::string& id) override;
    bool IsBaseClassItself() const override { return typeid(*this) == typeid(ModuleViewBase); }

private:
    std::shared_ptr<Module> m_module;
};

// A view of a module of class TModule.
template <typename TModule>
class ModuleView : public ModuleViewBase {
public:
    const std::shared_ptr<TModule>& Module() const { return m_typed; }

protected:
    void OnInjected(DependencyContainer& container) override {
        ModuleViewBase::OnInjected(container);
        m_typed = std::dynamic_pointer_cast<TModule>(ModuleBase());
    }

private:
    std::shared_ptr<TModule> m_typed;
};

// A view of a module shown with arguments of type TArgs (a ModuleWithArgs<TArgs>).
template <typename TModule, typename TArgs>
class ModuleViewWithArgs : public ModuleView<TModule> {
public:
    std::shared_ptr<TArgs> Args() const { return this->Module() ? this->Module()->Args() : nullptr; }
};

}  // namespace tidora
