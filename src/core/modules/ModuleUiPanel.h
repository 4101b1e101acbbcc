#pragma once

#include <memory>

#include "core/modules/ModuleUiPanelData.h"
#include "core/ui/UIPanel.h"

namespace tidora {

// A panel shown by a module's UI; `Module()` is the module its data names.
template <typename TModule, typename TData = TypedModuleUiPanelData<TModule>>
class ModuleUiPanel : public UiPanel<TData> {
public:
    std::shared_ptr<TModule> Module() const { return this->Data() ? this->Data()->Module() : nullptr; }
};

// A panel of a module shown with arguments; `Args()` are the module's current arguments.
template <typename TModule, typename TArgs, typename TData = ModuleWithArgsUiPanelData<TModule, TArgs>>
class UiPanelWithArgs : public ModuleUiPanel<TModule, TData> {
public:
    std::shared_ptr<TArgs> Args() const { return this->Data() ? this->Data()->Args() : nullptr; }
};

}  // namespace tidora
