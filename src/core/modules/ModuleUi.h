#pragma once

#include <memory>

#include "core/modules/DependedUiBase.h"
#include "core/modules/Module.h"
#include "core/modules/ModuleUiPanelData.h"
#include "core/modules/ModuleViewBase.h"

namespace tidora {

// A UI that depends on one part of its container: TDepend, found as its framework base TBase.
template <typename TDepend, typename TBase>
class DependedUi : public DependedUiBase {
public:
    const std::shared_ptr<TDepend>& DependObject() const { return m_dependObject; }

protected:
    void OnInjected(DependencyContainer& container) override {
        DependedUiBase::OnInjected(container);
        m_dependObject = std::dynamic_pointer_cast<TDepend>(container.TryResolve<TBase>());
        if (!m_dependObject) {
            Log::ErrorFormat("{0} found no part it depends on in its container", TypeName());
        }
    }

    // Shows or hides this UI whenever `part` is shown or hidden, for the life of the UI.
    void FollowShowState(BaseModule& part) {
        Subscribe(part.IsShowed(), [this](const bool& showed) {
            if (showed == IsShowed().Value()) {
                return;
            }
            if (showed) {
                Show(nullptr);
            } else {
                Hide();
            }
        });
    }

private:
    std::shared_ptr<TDepend> m_dependObject;
};

// The UI of a module of class TModule. The module becomes dependent: its load ends when this UI
// has loaded its panel, and its show when the panel is shown.
template <typename TModule>
class ModuleUi : public DependedUi<TModule, ::tidora::Module> {
    using Base = DependedUi<TModule, ::tidora::Module>;

public:
    const std::shared_ptr<TModule>& Module() const { return this->DependObject(); }

protected:
    void OnInit() override {
        Base::OnInit();
        ::tidora::Module* module = this->DependObject().get();
        if (module == nullptr) {
            return;
        }
        this->Subscribe(module->LoadingAssets(), [this](const bool& loading) {
            if (loading && loading != this->LoadingAssets().Value()) {
                this->LoadAssets(nullptr, nullptr);
            }
        });
        this->FollowShowState(*module);
        module->SetDependent(true);
    }
    void OnUILoaded(bool result) override {
        if (this->DependObject()) {
            DependedUiBase::ReportAssetsLoaded(*this->DependObject(), result);
        }
    }
    void OnUIShowed() override {
        if (this->DependObject()) {
            DependedUiBase::ReportShowed(*this->DependObject());
        }
    }
    UIPanelDataPtr CreatePanelData() override {
        return std::make_shared<TypedModuleUiPanelData<TModule>>(this->DependObject());
    }
};

// The UI of a module shown with arguments of type TArgs.
template <typename TModule, typename TArgs>
class ModuleUiWithArgs : public ModuleUi<TModule> {
public:
    std::shared_ptr<TArgs> Args() const { return this->Module() ? this->Module()->Args() : nullptr; }

protected:
    UIPanelDataPtr CreatePanelData() override {
        return std::make_shared<ModuleWithArgsUiPanelData<TModule, TArgs>>(this->DependObject());
    }
};

// The UI of a module's view: it follows the module's show state but takes no part in loading.
template <typename TView, typename TModule>
class ViewUi : public DependedUi<TView, ModuleViewBase> {
    using Base = DependedUi<TView, ModuleViewBase>;

public:
    const std::shared_ptr<TView>& View() const { return this->DependObject(); }
    std::shared_ptr<TModule> Module() const {
        return View() ? std::dynamic_pointer_cast<TModule>(View()->ModuleBase()) : nullptr;
    }

protected:
    void OnInit() override {
        Base::OnInit();
        if (std::shared_ptr<TModule> module = Module()) {
            this->FollowShowState(*module);
        }
    }
};

template <typename TView, typename TModule, typename TArgs>
class ViewUiWithArgs : public ViewUi<TView, TModule> {
public:
    std::shared_ptr<TArgs> Args() const { return this->Module() ? this->Module()->Args() : nullptr; }
};

}  // namespace tidora
