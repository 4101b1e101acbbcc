#pragma once

#include <memory>
#include <string>

#include "core/assets/PanelAssetKey.h"
#include "core/modules/BaseModule.h"
#include "core/ui/UIPanelData.h"

namespace tidora {

class UIManager;

// A part that shows one UI panel (`m_startPanelRef`) for the part it depends on. Loading the part
// loads the panel's template, showing it shows the panel, hiding it hides the panel. Without a
// valid panel key it reports loaded and shown at once, with no panel.
class DependedUiBase : public BaseModule {
public:
    // Set in content: "m_startPanelRef".
    PanelAssetKey m_startPanelRef;

    // Null before injection, or when the application has no UI.
    UIManager* UiManager() const { return m_uiManager.lock().get(); }

protected:
    void OnInjected(DependencyContainer& container) override;
    void OnLoadAssets() override;
    void OnShow() override;
    void OnHide() override;
    void BindBaseClass(DependencyContainer& container, const std::string& id) override;
    bool IsBaseClassItself() const override { return typeid(*this) == typeid(DependedUiBase); }

    virtual void OnUILoaded(bool /*result*/) {}
    virtual void OnUIShowed() {}
    virtual UIPanelDataPtr CreatePanelData() { return std::make_shared<UIPanelData>(); }

    // The load and show reports of a part are its own protected steps; a UI that stands in for
    // its module makes them on the module's behalf.
    static void ReportAssetsLoaded(BaseModule& part, bool result);
    static void ReportShowed(BaseModule& part);

private:
    std::weak_ptr<UIManager> m_uiManager;
};

}  // namespace tidora
