#pragma once

#include <memory>
#include <string>

#include "core/ui/PanelCommand.h"
#include "core/ui/UIPanelData.h"
#include "platform/container/Factory.h"
#include "platform/reactive/Event.h"

namespace tidora {

class AssetLoad;
class AssetsProvider;
class Camera;
class DependencyContainer;
class PanelLayer;
class UIManager;

// Loads a panel's template by its key, instantiates it on the layer of its order, initialises it
// with the data and shows it; completes with success once the panel is in state Show. A template
// that fails to load, or that carries no panel, completes with failure and leaves nothing behind.
// Cancelled after its panel was created, it destroys that panel at its next state check.
class ShowPanelCommand : public PanelCommand {
public:
    using Factory =
        ::tidora::Factory<ShowPanelCommand, std::string, Camera*, UIPanelDataPtr, DependencyContainer*, bool>;

    // `container` injects the new panel; null: the container the command was created with.
    ShowPanelCommand(DependencyContainer& owner, std::string panelId, Camera* uiCamera, UIPanelDataPtr data,
                     DependencyContainer* container, bool isInstanceAnim);

    // Raised once the template has loaded, before the panel is instantiated.
    Event<> PanelLoadedEvent;
    bool PanelLoaded() const { return m_panelLoaded; }
    PanelLayer* Layer() const;

protected:
    void Start() override;

private:
    void OnLoaded(const AssetLoad& load);
    void CheckState();
    void DestroyPanel();

    Camera* m_uiCamera;
    UIPanelDataPtr m_data;
    DependencyContainer* m_container;
    bool m_isInstanceAnim;
    std::shared_ptr<AssetsProvider> m_assetsProvider;
    std::weak_ptr<UIManager> m_uiManager;
    std::shared_ptr<AssetLoad> m_load;
    Disposable m_loadWait;
    Disposable m_stateCheck;
    ObjectRef<PanelLayer> m_panelLayer;
    bool m_panelLoaded = false;
};

}  // namespace tidora
