/*
 * Ties the load, show and hide steps of a part to one panel of the UI manager. Each step asks the
 * panel reference for its identifier and the weakly held manager for itself, then passes the
 * request on. Load and show end in OnUILoaded and OnUIShowed, which do nothing here: a subclass
 * has to report the step as finished.
 */
#include "core/modules/DependedUiBase.h"

#include "core/ui/UIManager.h"
#include "platform/log/Log.h"

namespace tidora {

void DependedUiBase::OnInjected(DependencyContainer& container) {
    m_uiManager = container.TryResolve<UIManager>();
}

void DependedUiBase::OnLoadAssets() {
    const std::optional<std::string> panel = m_startPanelRef.PanelId();
    if (!panel) {
        // No panel counts as a successful load, while a panel without a manager is a failed one.
        OnUILoaded(true);
        return;
    }
    UIManager* manager = UiManager();
    if (manager == nullptr) {
        Log::ErrorFormat("{0} cannot load its panel {1}: there is no UI manager", TypeName(), *panel);
        OnUILoaded(false);
        return;
    }
    // The manager may answer after this part is gone, so the callback locks the weak pointer
    // before it touches the part.
    std::weak_ptr<BaseModule> self = std::static_pointer_cast<BaseModule>(shared_from_this());
    manager->LoadPanel(*panel, [this, self](bool loaded) {
        if (self.lock()) {
            OnUILoaded(loaded);
        }
    });
}

void DependedUiBase::OnShow() {
    const std::optional<std::string> panel = m_startPanelRef.PanelId();
    UIManager* manager = UiManager();
    if (!panel || manager == nullptr) {
        // Nothing to put on screen: the part is shown as soon as it is asked to be.
        OnUIShowed();
        return;
    }
    std::weak_ptr<BaseModule> self = std::static_pointer_cast<BaseModule>(shared_from_this());
    manager->ShowPanel(*panel, CreatePanelData(), Container(), [this, self] {
        if (self.lock()) {
            OnUIShowed();
        }
    });
}

void DependedUiBase::OnHide() {
    const std::optional<std::string> panel = m_startPanelRef.PanelId();
    if (UIManager* manager = UiManager(); panel && manager != nullptr) {
        manager->HidePanel(*panel);
    }
}

// C++ does not let a derived class call a protected member on a plain BaseModule. A member pointer
// named through DependedUiBase passes the access check and still applies to any BaseModule.
void DependedUiBase::ReportAssetsLoaded(BaseModule& part, bool result) {
    (part.*(&DependedUiBase::OnAssetsLoaded))(result);
}

void DependedUiBase::ReportShowed(BaseModule& part) {
    (part.*(&DependedUiBase::OnShowed))();
}

void DependedUiBase::BindBaseClass(DependencyContainer& container, const std::string& id) {
    auto self =
        std::static_pointer_cast<DependedUiBase>(std::static_pointer_cast<BaseModule>(shared_from_this()));
    container.Bind<DependedUiBase>().WithId(id).FromInstance(self);
}

}  // namespace tidora
