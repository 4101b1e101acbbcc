#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/ui/PanelCommand.h"
#include "core/ui/UIPanel.h"
#include "core/ui/UIPanelData.h"
#include "platform/container/DependencyContainer.h"
#include "platform/content/AssetKey.h"
#include "platform/log/Log.h"
#include "platform/reactive/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace tidora {

class AssetLoad;
class AssetSystem;
class ComponentTypes;
class TypeRegistry;

class Camera;
class ObjectTemplate;
class PanelLayer;
class SignalBus;
class ShowPanelCommand;
class HidePanelCommand;
class UnloadPanelCommand;
class LoadPanelCommand;
class UpdatePanelCommand;
class ChangePanelCommand;
struct ContentTypes;

// The panel class names a panel table knows, mapped to their panel keys.
using PanelGuidTable = std::vector<std::pair<std::string, std::string>>;

// The single owner of the visible panels. Every show, hide, update, change and unload runs as a
// panel command (which starts on the next frame); the manager keeps the commands in progress, the
// registry of shown panels (a panel enters when its show completes and leaves when its hide
// completes, when it is unloaded or changed away), one layer per sort order, and ticks the
// registered panels every frame.
//
// Requests for different panels run side by side. For one key the latest request wins, whatever
// the frames between them, and every command reports once:
//   show   while its show (or a change to it) runs: returns that command, the new data is dropped;
//          while its hide runs: a new show that starts once the hide has finished;
//          when shown: an update command with the new data;
//   hide   cancels a show still on its way (started or waiting for a hide), then does nothing when
//          a hide already runs;
//   update while its show runs: applied once the panel is shown; while its hide runs: dropped;
//          when shown: an update command.
//
// Panels are named by their panel key (the asset key of their object template) or by their class,
// through the panel table (UIPanels): `ShowPanel<LoadingPanel>()`.
class UIManager : public Component, public IUpdate {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    using Action = std::function<void()>;
    using LoadAction = std::function<void(bool loaded)>;

    // ---- set by the content or the code that builds the manager
    // Keys shown, in order, when the manager starts.
    std::vector<std::string>& StartPanels() { return m_startPanels; }
    void SetLayersRoot(SceneObject* root) { m_layersRoot = ObjectRef<SceneObject>(root); }
    SceneObject* LayersRoot() const;
    // The template of a layer (it carries a PanelLayer); content names it by asset key
    // ("m_layerTemplate"), loaded when the manager is injected. Without one, layers are built in
    // code.
    void SetLayerTemplate(std::shared_ptr<const ObjectTemplate> layerTemplate);
    void SetUiCamera(Camera* camera);
    Camera* UiCamera() const { return m_uiCamera.Get(); }

    // Takes the application container, the panel command factories and the signal bus, and reads
    // the panel table.
    void Inject(DependencyContainer& container);
    // Adds rows to the panel table; a class name already there keeps its first key.
    void AddPanelGuids(const PanelGuidTable& table);

    // ---- requests
    // Returns the command that handles the request (an update command when the panel is shown
    // already, the command in progress when one brings the key's panel in), or null when the
    // manager cannot create commands.
    std::shared_ptr<PanelCommand> ShowPanel(const std::string& panelGuid, UIPanelDataPtr data = nullptr,
                                            DependencyContainer* container = nullptr, Action showAction = {},
                                            bool showInstant = false);
    template <typename T>
    std::shared_ptr<PanelCommand> ShowPanel(UIPanelDataPtr data = nullptr,
                                            DependencyContainer* container = nullptr, Action showAction = {},
                                            bool showInstant = false) {
        const std::optional<std::string> key = PanelGuidOf<T>();
        return key ? ShowPanel(*key, std::move(data), container, std::move(showAction), showInstant)
                   : nullptr;
    }

    void HidePanel(const std::string& panelGuid, Action hideAction = {}, bool hideInstant = false);
    template <typename T>
    void HidePanel(Action hideAction = {}, bool hideInstant = false) {
        if (const std::optional<std::string> key = PanelGuidOf<T>()) {
            HidePanel(*key, std::move(hideAction), hideInstant);
        }
    }

    // Nothing when the panel is neither registered nor on its way in.
    void UpdatePanel(const std::string& panelGuid, UIPanelDataPtr data);
    template <typename T>
    void UpdatePanel(UIPanelDataPtr data) {
        if (const std::optional<std::string> key = PanelGuidOf<T>()) {
            UpdatePanel(*key, std::move(data));
        }
    }

    // Hides the registered panel THide as soon as TShow's template has loaded and shows TShow,
    // which is then registered like any shown panel. `changeAction` runs when the change command
    // completes, whatever its result. Nothing when THide is not registered.
    void ChangePanel(const std::string& hideGuid, const std::string& showGuid, UIPanelDataPtr data = nullptr,
                     DependencyContainer* container = nullptr, Action changeAction = {},
                     bool changeInstance = false);
    template <typename THide, typename TShow>
    void ChangePanel(UIPanelDataPtr data = nullptr, DependencyContainer* container = nullptr,
                     Action changeAction = {}, bool changeInstance = false) {
        const std::optional<std::string> hide = PanelGuidOf<THide>();
        const std::optional<std::string> show = PanelGuidOf<TShow>();
        if (hide && show) {
            ChangePanel(*hide, *show, std::move(data), container, std::move(changeAction), changeInstance);
        }
    }

    // Loads the panel's template without showing it; tells `onLoadAction` whether it loaded.
    void LoadPanel(const std::string& panelGuid, LoadAction onLoadAction = {});

    // ---- queries
    template <typename T>
    bool IsShow() const {
        const std::optional<std::string> key = PanelGuidOf<T>();
        const UIPanel* panel = key ? TryGetPanel(*key) : nullptr;
        return panel != nullptr && dynamic_cast<const T*>(panel) != nullptr &&
               panel->State() == PanelState::Show;
    }
    // The registered panel of the key, or null.
    UIPanel* TryGetPanel(const std::string& panelGuid) const;
    template <typename T>
    T* TryGetPanel(const std::string& panelGuid) const {
        return dynamic_cast<T*>(TryGetPanel(panelGuid));
    }
    // The first registered panel of class T (in key order), or null.
    template <typename T>
    T* TryGetPanel() const {
        for (const auto& [key, panel] : m_panels) {
            if (T* typed = dynamic_cast<T*>(panel.Get())) {
                return typed;
            }
        }
        return nullptr;
    }
    // The panel key of a class from the panel table, by the full name the class is registered
    // under in the type registry. A class the registry does not know logs "Name null for type
    // {0}"; a class missing from the table logs a key-not-found error; both give none.
    template <typename T>
    std::optional<std::string> PanelGuidOf() const {
        return PanelGuidOfType(typeid(T));
    }
    std::optional<std::string> PanelGuidOfType(std::type_index type) const;
    std::optional<std::string> PanelGuidOfName(std::string_view fullName, std::string_view typeLabel) const;

    size_t RegisteredCount() const { return m_panels.size(); }
    const std::vector<std::shared_ptr<PanelCommand>>& CommandsInProgress() const {
        return m_commandsInProgress;
    }

    // ---- layers
    PanelLayer* GetOrCreateLayer(int order);
    // Forgets and destroys the layer when it holds no panel.
    void TryDestroyLayer(PanelLayer* layer);
    PanelLayer* FindLayer(int order) const;
    size_t LayerCount() const { return m_layers.size(); }

    // ---- events, each with the panel
    Event<UIPanel&> EventPanelShow;
    Event<UIPanel&> EventPanelHide;
    Event<UIPanel&> EventPanelChange;

    DependencyContainer* AppContainer() const { return m_container; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroyed() override;

private:
    friend class UIInstaller;

    void Register(const std::shared_ptr<PanelCommand>& command);
    void Unregister(const PanelCommand* command);
    void Unload(const std::string& panelGuid);
    // The command bringing the key's panel in (a show, or a change to it) / taking it out (a hide,
    // or a change away from it), or null.
    std::shared_ptr<PanelCommand> ShowInProgress(const std::string& panelGuid) const;
    std::shared_ptr<PanelCommand> HideInProgress(const std::string& panelGuid) const;
    // Removes the key's registry entry when it is `panel` (or a panel that is gone).
    void Forget(const std::string& panelGuid, const ObjectRef<UIPanel>& panel);
    void StartShowAfterHide(const std::string& panelGuid);
    void ApplyUpdateAfterShow(const std::string& panelGuid);
    PanelLayer* BuildLayer(int order);

    std::vector<std::string> m_startPanels;
    ObjectRef<SceneObject> m_layersRoot;
    std::shared_ptr<const ObjectTemplate> m_layerTemplate;
    AssetKey m_layerTemplateKey;
    std::shared_ptr<AssetSystem> m_assets;
    std::shared_ptr<AssetLoad> m_layerTemplateLoad;
    ObjectRef<Camera> m_uiCamera;

    std::map<int, ObjectRef<PanelLayer>> m_layers;
    std::map<std::string, ObjectRef<UIPanel>> m_panels;
    std::vector<std::shared_ptr<PanelCommand>> m_commandsInProgress;
    std::unordered_map<std::string, std::string> m_panelGuids;
    // Shows asked while the key's panel was hiding; each starts when that hide has finished.
    std::map<std::string, std::shared_ptr<ShowPanelCommand>> m_showsAfterHide;
    // The newest data of updates asked while the key's panel was on its way in.
    std::map<std::string, UIPanelDataPtr> m_updatesAfterShow;

    DependencyContainer* m_container = nullptr;
    std::shared_ptr<const TypeRegistry> m_types;
    std::shared_ptr<SignalBus> m_signalBus;
    std::shared_ptr<Factory<LoadPanelCommand, std::string>> m_loadFactory;
    std::shared_ptr<
        Factory<ShowPanelCommand, std::string, Camera*, UIPanelDataPtr, DependencyContainer*, bool>>
        m_showFactory;
    std::shared_ptr<Factory<HidePanelCommand, UIPanel*, bool>> m_hideFactory;
    std::shared_ptr<Factory<UnloadPanelCommand, UIPanel*>> m_unloadFactory;
    std::shared_ptr<Factory<ChangePanelCommand, UIPanel*, std::string, Camera*, UIPanelDataPtr,
                            DependencyContainer*, bool>>
        m_changeFactory;
    std::shared_ptr<Factory<UpdatePanelCommand, UIPanel*, UIPanelDataPtr>> m_updateFactory;
};

}  // namespace tidora
