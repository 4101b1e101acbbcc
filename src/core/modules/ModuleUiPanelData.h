#pragma once

#include <memory>

#include "core/modules/Module.h"
#include "core/ui/UIPanelData.h"

namespace tidora {

// The data of a panel shown by a module's UI: the module it belongs to.
class ModuleUiPanelData : public UIPanelData {
public:
    explicit ModuleUiPanelData(std::shared_ptr<::tidora::Module> module) : m_moduleBase(std::move(module)) {}

    const std::shared_ptr<::tidora::Module>& ModuleBase() const { return m_moduleBase; }

private:
    std::shared_ptr<::tidora::Module> m_moduleBase;
};

// The same, typed by the module's class.
template <typename TModule>
class TypedModuleUiPanelData : public ModuleUiPanelData {
public:
    explicit TypedModuleUiPanelData(std::shared_ptr<TModule> module)
        : ModuleUiPanelData(module), m_module(std::move(module)) {}

    const std::shared_ptr<TModule>& Module() const { return m_module; }

private:
    std::shared_ptr<TModule> m_module;
};

// The data of a panel of a module shown with arguments: the module's current arguments too.
template <typename TModule, typename TArgs>
class ModuleWithArgsUiPanelData : public TypedModuleUiPanelData<TModule> {
public:
    using TypedModuleUiPanelData<TModule>::TypedModuleUiPanelData;

    std::shared_ptr<TArgs> Args() const { return this->Module() ? this->Module()->Args() : nullptr; }
};

}  // namespace tidora
