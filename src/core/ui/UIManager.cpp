/*
 * Keeps the shown panels by key and turns requests to show, hide, update, change or unload them
 * into commands. A request first looks through the commands in progress, then at the registered
 * panels, and may be answered by a running command, dropped or put off. Two maps hold what is put
 * off: shows waiting for a hide of the same key, and data waiting for a show to finish. Completion
 * listeners update the registry and then release that waiting work. The manager also creates the
 * canvas layers by sort order, from a template or in code.
 */
#include "core/ui/UIManager.h"

#include "core/ui/ChangePanelCommand.h"
#include "core/ui/HidePanelCommand.h"
#include "core/ui/LoadPanelCommand.h"
#include "core/ui/PanelLayer.h"
#include "core/ui/ShowPanelCommand.h"
#include "core/ui/StartHidePanelSignal.h"
#include "core/ui/UIPanels.h"
#include "core/ui/UnloadPanelCommand.h"
#include "core/ui/UpdatePanelCommand.h"
#include "platform/camera/Camera.h"
#include "platform/container/SignalBus.h"
#include "platform/content/AssetLoad.h"
#include "platform/content/AssetSystem.h"
#include "platform/content/ComponentTypes.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/scene/SceneManager.h"
#include "platform/types/TypeBuilder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

namespace tidora {

namespace {

constexpr const char* DEFAULT_LAYER_NAME = "PanelLayer";

}  // namespace

SceneObject* UIManager::LayersRoot() const {
    return m_layersRoot.Get();
}

void UIManager::SetUiCamera(Camera* camera) {
    m_uiCamera = ObjectRef<Camera>(camera);
}

// Set before Inject, this keeps the template named by key from being loaded. Once such a load
// exists, BuildLayer uses the load and not this template.
void UIManager::SetLayerTemplate(std::shared_ptr<const ObjectTemplate> layerTemplate) {
    m_layerTemplate = std::move(layerTemplate);
}

// Must run before panels are requested, as the command factories come from here. A binding that is
// absent leaves its pointer null, and the methods test their factory before using it. The
// container is kept as a bare pointer and is the default for shows and layers, so it has to
// outlive that use.
void UIManager::Inject(DependencyContainer& container) {
    m_container = &container;
    m_signalBus = container.TryResolve<SignalBus>();
    m_types = container.TryResolve<TypeRegistry>();
    m_loadFactory = container.TryResolve<LoadPanelCommand::Factory>();
    m_showFactory = container.TryResolve<ShowPanelCommand::Factory>();
    m_hideFactory = container.TryResolve<HidePanelCommand::Factory>();
    m_unloadFactory = container.TryResolve<UnloadPanelCommand::Factory>();
    m_changeFactory = container.TryResolve<ChangePanelCommand::Factory>();
    m_updateFactory = container.TryResolve<UpdatePanelCommand::Factory>();
    AddPanelGuids(UIPanels::Panels());
    // Asked for now, so that it has loaded before the first panel's template (loads end in the
    // order they were asked for, and no panel is shown before the next frame).
    m_assets = container.TryResolve<AssetSystem>();
    // The load is requested once: a second Inject finds it and does not ask again.
    if (m_layerTemplateKey.IsValid() && !m_layerTemplate && !m_layerTemplateLoad) {
        if (m_assets) {
            m_layerTemplateLoad = m_assets->LoadByKey(m_layerTemplateKey);
        } else {
            Log::ErrorFormat("The layer template {0} cannot be loaded: no asset system is bound",
                             m_layerTemplateKey.Text());
        }
    }
}

// Tables add up. One added before Inject takes precedence over the built-in panels for the same
// class name.
void UIManager::AddPanelGuids(const PanelGuidTable& table) {
    for (const auto& [className, key] : table) {
        m_panelGuids.emplace(className, key);  // the first entry of a class name wins
    }
}

// An unregistered type, or a missing registry, becomes an empty name; PanelGuidOfName then logs
// the compiler's type name and returns nothing.
std::optional<std::string> UIManager::PanelGuidOfType(std::type_index type) const {
    const TypeInfo* info = m_types ? m_types->Find(type) : nullptr;
    return PanelGuidOfName(info ? std::string_view(info->FullName()) : std::string_view(), type.name());
}

std::optional<std::string> UIManager::PanelGuidOfName(std::string_view fullName,
                                                      std::string_view typeLabel) const {
    if (fullName.empty()) {
        Log::ErrorFormat("Name null for type {0}", std::string(typeLabel));
        return std::nullopt;
    }
    const auto it = m_panelGuids.find(std::string(fullName));
    if (it == m_panelGuids.end()) {
        Log::ErrorFormat("The given key '{0}' was not present in the panel table", std::string(fullName));
        return std::nullopt;
    }
    return it->second;
}

void UIManager::Start() {
    const std::vector<std::string> keys = m_startPanels;
    for (const std::string& key : keys) {
        ShowPanel(key);
    }
}

void UIManager::Update() {
    // A tick may hide or show panels; go over the panels as they were when the frame began.
    std::vector<ObjectRef<UIPanel>> panels;
    panels.reserve(m_panels.size());
    for (const auto& [key, panel] : m_panels) {
        panels.push_back(panel);
    }
    for (const ObjectRef<UIPanel>& panel : panels) {
        // The reference yields null for a panel that an earlier tick in this loop has destroyed.
        if (UIPanel* live = panel.Get()) {
            live->Tick();
        }
    }
}

// The keys are copied first because Unload erases from m_panels, at once or when its command
// completes. The unloads also register themselves as commands, so the lists are cleared after the
// loop.
void UIManager::OnDestroyed() {
    std::vector<std::string> keys;
    for (const auto& [key, panel] : m_panels) {
        keys.push_back(key);
    }
    for (const std::string& key : keys) {
        Unload(key);
    }
    // Commands hold the manager through their completion listeners; a manager that is gone lets
    // go of the ones it still tracks, so neither keeps the other alive.
    m_commandsInProgress.clear();
    m_showsAfterHide.clear();
    m_updatesAfterShow.clear();
    // Balances the LoadByKey call made in Inject.
    if (m_assets && m_layerTemplateLoad) {
        m_assets->Release(m_layerTemplateLoad);
        m_layerTemplateLoad.reset();
    }
}

// A change command counts twice: while A is being changed to B, this finds it for B and
// HideInProgress finds it for A. Both return null when nothing matches.
std::shared_ptr<PanelCommand> UIManager::ShowInProgress(const std::string& panelGuid) const {
    for (const std::shared_ptr<PanelCommand>& command : m_commandsInProgress) {
        const bool shows = command->PanelId() == panelGuid && dynamic_cast<ShowPanelCommand*>(command.get());
        const auto* change = dynamic_cast<const ChangePanelCommand*>(command.get());
        if (shows || (change != nullptr && change->ShowPanelId() == panelGuid)) {
            return command;
        }
    }
    return nullptr;
}

std::shared_ptr<PanelCommand> UIManager::HideInProgress(const std::string& panelGuid) const {
    for (const std::shared_ptr<PanelCommand>& command : m_commandsInProgress) {
        if (command->PanelId() == panelGuid && (dynamic_cast<HidePanelCommand*>(command.get()) ||
                                                dynamic_cast<ChangePanelCommand*>(command.get()))) {
            return command;
        }
    }
    return nullptr;
}

// Has to come before Execute, so that a command completing at once is also taken off the list. It
// must be off the list before ApplyUpdateAfterShow runs, or UpdatePanel would take the show as
// still running and store the data again.
void UIManager::Register(const std::shared_ptr<PanelCommand>& command) {
    m_commandsInProgress.push_back(command);
    // A command can finish after the manager is destroyed; the reference then yields null where a
    // captured this would dangle.
    ObjectRef<UIManager> self(*this);
    command
        ->SubscribeCompleted([self](ICommand& done, bool) {
            if (UIManager* manager = self.Get()) {
                manager->Unregister(static_cast<const PanelCommand*>(&done));
            }
        })
        .Release();
}

// Matches the command itself and not its key, since a hide and a waiting show of one key can be
// listed together.
void UIManager::Unregister(const PanelCommand* command) {
    std::erase_if(m_commandsInProgress,
                  [command](const std::shared_ptr<PanelCommand>& entry) { return entry.get() == command; });
}

// Returns the command that answers the request: a show or change already bringing the panel in, an
// update of a panel already shown, or a new show. Null means the needed factory is not bound. With
// a running command the data and showAction of this call are not used, and with an update
// showAction is not called.
std::shared_ptr<PanelCommand> UIManager::ShowPanel(const std::string& panelGuid, UIPanelDataPtr data,
                                                   DependencyContainer* container, Action showAction,
                                                   bool showInstant) {
    // Checked before the registry: a panel whose hide is requested is still registered and shown
    // until that hide starts, and an update of it would be lost with it.
    if (std::shared_ptr<PanelCommand> running = ShowInProgress(panelGuid)) {
        return running;
    }
    // A panel on its way out is not updated. It gets a new show, which waits for the hide to
    // finish.
    const bool hiding = HideInProgress(panelGuid) != nullptr;
    if (UIPanel* shown = TryGetPanel(panelGuid);
        !hiding && shown != nullptr && shown->State() == PanelState::Show) {
        if (!m_updateFactory) {
            Log::ErrorFormat("Cannot update panel {0}: no update command factory is bound", panelGuid);
            return nullptr;
        }
        std::shared_ptr<PanelCommand> update = m_updateFactory->Create(shown, std::move(data));
        Register(update);
        update->Execute();
        return update;
    }
    if (!m_showFactory) {
        Log::ErrorFormat("Cannot show panel {0}: no show command factory is bound", panelGuid);
        return nullptr;
    }
    std::shared_ptr<ShowPanelCommand> show = m_showFactory->Create(
        panelGuid, UiCamera(), std::move(data), container ? container : m_container, showInstant);
    Register(show);
    ObjectRef<UIManager> self(*this);
    show->SubscribeCompleted(
            [self, panelGuid, showAction = std::move(showAction)](ICommand& done, bool result) {
                UIManager* manager = self.Get();
                if (manager == nullptr) {
                    return;
                }
                UIPanel* panel = static_cast<ShowPanelCommand&>(done).Panel();
                if (!result || panel == nullptr) {
                    manager->m_updatesAfterShow.erase(panelGuid);  // they were for this show
                    return;
                }
                // Registered before showAction and the event, so that both can already find the
                // panel by its key.
                manager->m_panels[panelGuid] = ObjectRef<UIPanel>(panel);
                if (showAction) {
                    showAction();
                }
                manager->EventPanelShow.Raise(*panel);
                manager->ApplyUpdateAfterShow(panelGuid);
            })
        .Release();
    if (hiding) {
        // The old panel goes first; the new one is started once its hide has finished.
        m_showsAfterHide[panelGuid] = show;
    } else {
        show->Execute();
    }
    return show;
}

void UIManager::HidePanel(const std::string& panelGuid, Action hideAction, bool hideInstant) {
    // The latest request wins: a show still on its way is cancelled before anything else, even
    // when a hide of the key is already running.
    if (std::shared_ptr<PanelCommand> running = ShowInProgress(panelGuid)) {
        running->Cancel();
    }
    // A second hide is dropped together with its hideAction. With a hide running and a show
    // waiting behind it, this call has just cancelled that show, and StartShowAfterHide will find
    // it completed and skip it.
    if (HideInProgress(panelGuid)) {
        return;
    }
    UIPanel* panel = TryGetPanel(panelGuid);
    // Also the end for a show cancelled before it registered a panel, unless an older panel still
    // holds the key.
    if (panel == nullptr) {
        return;
    }
    if (!m_hideFactory) {
        Log::ErrorFormat("Cannot hide panel {0}: no hide command factory is bound", panelGuid);
        return;
    }
    std::shared_ptr<HidePanelCommand> hide = m_hideFactory->Create(panel, hideInstant);
    Register(hide);
    ObjectRef<UIManager> self(*this);
    ObjectRef<UIPanel> hidden(panel);
    hide->SubscribeCompleted(
            [self, hidden, panelGuid, hideAction = std::move(hideAction)](ICommand&, bool result) {
                UIManager* manager = self.Get();
                if (manager == nullptr) {
                    return;
                }
                // Done for a failed hide too, and before the waiting show starts, since that show
                // will register its own panel under the same key.
                manager->Forget(panelGuid, hidden);
                if (result) {
                    if (hideAction) {
                        hideAction();
                    }
                    // The panel's object is destroyed at the end of this frame: listeners still see
                    // it whole.
                    if (UIPanel* gone = hidden.Get()) {
                        manager->EventPanelHide.Raise(*gone);
                    }
                }
                // Runs whatever the result, otherwise a show queued behind a failed hide would
                // wait forever.
                manager->StartShowAfterHide(panelGuid);
            })
        .Release();
    hide->Execute();
    // Fired after Execute, so a hide that completes at once has already run its listener;
    // receivers get the command itself and can look at its state.
    if (m_signalBus) {
        m_signalBus->Fire(StartHidePanelSignal{panel, hide});
    }
}

void UIManager::UpdatePanel(const std::string& panelGuid, UIPanelDataPtr data) {
    // A panel on its way in takes the data once it is shown; one on its way out takes none.
    if (ShowInProgress(panelGuid)) {
        // One entry per key: of two updates made during the same show, the second replaces the
        // first and is the one applied.
        m_updatesAfterShow[panelGuid] = std::move(data);
        return;
    }
    if (HideInProgress(panelGuid)) {
        return;
    }
    UIPanel* panel = TryGetPanel(panelGuid);
    if (panel == nullptr || !m_updateFactory) {
        return;
    }
    std::shared_ptr<PanelCommand> update = m_updateFactory->Create(panel, std::move(data));
    Register(update);
    update->Execute();
}

// Nothing happens when the outgoing panel is not registered: the new panel is not shown and
// changeAction is not called.
void UIManager::ChangePanel(const std::string& hideGuid, const std::string& showGuid, UIPanelDataPtr data,
                            DependencyContainer* container, Action changeAction, bool changeInstance) {
    UIPanel* panel = TryGetPanel(hideGuid);
    if (panel == nullptr || !m_changeFactory) {
        return;
    }
    std::shared_ptr<ChangePanelCommand> change = m_changeFactory->Create(
        panel, showGuid, UiCamera(), std::move(data), container ? container : m_container, changeInstance);
    Register(change);
    ObjectRef<UIManager> self(*this);
    ObjectRef<UIPanel> hidden(panel);
    change
        ->SubscribeCompleted([self, hidden, hideGuid, showGuid, changeAction = std::move(changeAction)](
                                 ICommand& done, bool result) {
            // Called for failed changes as well, and before the check for the manager, so it runs
            // even when the manager is gone.
            if (changeAction) {
                changeAction();
            }
            UIManager* manager = self.Get();
            if (manager == nullptr) {
                return;
            }
            const auto& command = static_cast<const ChangePanelCommand&>(done);
            // An old panel that never started hiding (the new template did not load) stays
            // registered, so that it can still be hidden.
            if (command.HideStarted()) {
                manager->Forget(hideGuid, hidden);
            }
            // The change may end without having made its show command, which counts as no new
            // panel.
            UIPanel* shown = command.ShowCommand() ? command.ShowCommand()->Panel() : nullptr;
            if (result && shown != nullptr) {
                manager->m_panels[showGuid] = ObjectRef<UIPanel>(shown);
            }
            if (UIPanel* gone = hidden.Get()) {
                manager->EventPanelChange.Raise(*gone);
            }
            if (result && shown != nullptr) {
                manager->ApplyUpdateAfterShow(showGuid);
            } else {
                manager->m_updatesAfterShow.erase(showGuid);
            }
            // HideInProgress reports a change as a hide of the old key, so a ShowPanel for that
            // key made during the change was queued and starts here.
            manager->StartShowAfterHide(hideGuid);
        })
        .Release();
    change->Execute();
}

// Erases the entry only if it still refers to the given panel or to a dead one. A newer panel
// registered under the same key meanwhile is kept.
void UIManager::Forget(const std::string& panelGuid, const ObjectRef<UIPanel>& panel) {
    const auto it = m_panels.find(panelGuid);
    if (it != m_panels.end() && (it->second == panel || !it->second.IsAlive())) {
        m_panels.erase(it);
    }
}

void UIManager::StartShowAfterHide(const std::string& panelGuid) {
    const auto it = m_showsAfterHide.find(panelGuid);
    if (it == m_showsAfterHide.end()) {
        return;
    }
    // Taken out of the map before it runs, because Execute may complete at once and its listeners
    // may change the map.
    const std::shared_ptr<ShowPanelCommand> show = it->second;
    m_showsAfterHide.erase(it);
    if (!show->IsCompleted()) {  // not cancelled meanwhile
        show->Execute();
    }
}

void UIManager::ApplyUpdateAfterShow(const std::string& panelGuid) {
    const auto it = m_updatesAfterShow.find(panelGuid);
    if (it == m_updatesAfterShow.end()) {
        return;
    }
    // Moved out and erased first, since UpdatePanel can store data under this key again if another
    // show has begun.
    UIPanelDataPtr data = std::move(it->second);
    m_updatesAfterShow.erase(it);
    UpdatePanel(panelGuid, std::move(data));
}

// The command is not registered, so a load does not count as a show or hide in progress and does
// not block either. onLoadAction gets false when there is no factory and the command's result
// otherwise.
void UIManager::LoadPanel(const std::string& panelGuid, LoadAction onLoadAction) {
    if (!m_loadFactory) {
        Log::ErrorFormat("Cannot load panel {0}: no load command factory is bound", panelGuid);
        if (onLoadAction) {
            onLoadAction(false);
        }
        return;
    }
    std::shared_ptr<LoadPanelCommand> load = m_loadFactory->Create(panelGuid);
    load->SubscribeCompleted([onLoadAction = std::move(onLoadAction)](ICommand&, bool result) {
            if (onLoadAction) {
                onLoadAction(result);
            }
        })
        .Release();
    load->Execute();
}

void UIManager::Unload(const std::string& panelGuid) {
    UIPanel* panel = TryGetPanel(panelGuid);
    // With no live panel to unload, or no factory to do it, dropping the entry is all that is
    // left. This also clears the entries of panels destroyed elsewhere.
    if (panel == nullptr || !m_unloadFactory) {
        m_panels.erase(panelGuid);
        return;
    }
    std::shared_ptr<UnloadPanelCommand> unload = m_unloadFactory->Create(panel);
    Register(unload);
    ObjectRef<UIManager> self(*this);
    ObjectRef<UIPanel> unloaded(panel);
    unload
        ->SubscribeCompleted([self, unloaded, panelGuid](ICommand&, bool) {
            if (UIManager* manager = self.Get()) {
                manager->Forget(panelGuid, unloaded);
            }
        })
        .Release();
    unload->Execute();
}

// Null stands both for an unknown key and for a registered panel that has since been destroyed.
UIPanel* UIManager::TryGetPanel(const std::string& panelGuid) const {
    const auto it = m_panels.find(panelGuid);
    return it == m_panels.end() ? nullptr : it->second.Get();
}

PanelLayer* UIManager::FindLayer(int order) const {
    const auto it = m_layers.find(order);
    return it == m_layers.end() ? nullptr : it->second.Get();
}

PanelLayer* UIManager::GetOrCreateLayer(int order) {
    // A layer already marked as destroyed is not reused, even if its reference still yields it; a
    // new one takes its place in the map.
    if (PanelLayer* layer = FindLayer(order); layer != nullptr && !layer->IsDestroyed()) {
        return layer;
    }
    PanelLayer* layer = BuildLayer(order);
    if (layer == nullptr) {
        m_layers.erase(order);
        return nullptr;
    }
    // The number is added to whatever name the layer came with: one built in code for order 5
    // becomes "PanelLayer_5" and its canvas sorts at 5.
    layer->Object().SetName(fmt::format("{0}_{1}", layer->Object().Name(), order));
    if (Canvas* canvas = layer->GetCanvas()) {
        canvas->SetSortOrder(order);
    }
    layer->Object().SetActive(true);
    m_layers[order] = ObjectRef<PanelLayer>(layer);
    return layer;
}

// Tries one template source and then falls back to code. A load by key comes first, and if it
// failed or is unfinished the template set directly is not tried. It does not wait for a load, so
// a layer asked for too early is built in code and stays so while it exists.
PanelLayer* UIManager::BuildLayer(int order) {
    SceneObject* root = LayersRoot();
    if (m_layerTemplateLoad && m_container != nullptr) {
        if (m_layerTemplateLoad->Succeeded()) {
            SceneObject* object = m_assets->InstantiateTemplate(*m_layerTemplateLoad, root, *m_container);
            if (PanelLayer* layer = object ? object->GetComponent<PanelLayer>() : nullptr) {
                return layer;
            }
            Log::ErrorFormat("The layer template {0} has no PanelLayer; layer {1} is built in code",
                             m_layerTemplateKey.Text(), order);
            // The useless instance would otherwise remain under the layers' root.
            if (object != nullptr) {
                object->Destroy();
            }
        } else {
            Log::ErrorFormat("The layer template {0} {1}; layer {2} is built in code",
                             m_layerTemplateKey.Text(),
                             m_layerTemplateLoad->IsDone() ? "did not load: " + m_layerTemplateLoad->Error()
                                                           : std::string("has not loaded yet"),
                             order);
        }
    } else if (m_layerTemplate && m_container != nullptr) {
        const std::shared_ptr<const TypeRegistry> registry = m_container->TryResolve<TypeRegistry>();
        const std::shared_ptr<const ComponentTypes> components = m_container->TryResolve<ComponentTypes>();
        const std::shared_ptr<const AssetSystem> assets = m_container->TryResolve<AssetSystem>();
        if (registry && components) {
            SceneObject* object = m_layerTemplate->Instantiate(
                assets ? assets->Content() : ContentTypes{*registry, *components}, Component::Manager(), root,
                *m_container);
            PanelLayer* layer = object ? object->GetComponent<PanelLayer>() : nullptr;
            if (layer != nullptr) {
                return layer;
            }
            Log::ErrorFormat("The layer template has no PanelLayer; layer {0} is built in code", order);
            if (object != nullptr) {
                object->Destroy();
            }
        }
    }
    // Built in code: a full-screen overlay canvas at the reference size of the layouts.
    SceneObject& object =
        root ? root->CreateChild(DEFAULT_LAYER_NAME) : Component::Manager().CreateObject(DEFAULT_LAYER_NAME);
    Canvas& canvas = object.AddComponent<Canvas>();
    CanvasScaler scaler;
    scaler.matchWidthOrHeight = 0.5f;
    canvas.SetScaler(scaler);
    object.AddComponent<UiRect>().Stretch();
    PanelLayer& layer = object.AddComponent<PanelLayer>();
    layer.SetCanvas(&canvas);
    return &layer;
}

// A layer that still holds a panel stays. The map is searched by value because the caller gives
// the layer and not its order, and the entry goes before the object so that the next
// GetOrCreateLayer builds a new one.
void UIManager::TryDestroyLayer(PanelLayer* layer) {
    if (layer == nullptr || layer->HasPanel()) {
        return;
    }
    for (auto it = m_layers.begin(); it != m_layers.end(); ++it) {
        if (it->second.Get() == layer) {
            m_layers.erase(it);
            break;
        }
    }
    layer->Object().Destroy();
}

// The content field "m_layerTemplate" fills the key, not the member of that name; Inject turns the
// key into a load. The layers root and the camera are bound as references to objects instead of
// plain fields.
void UIManager::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<UIManager>("Tidora.Core.UI.UIManager", "Tidora.Core.UI")
        .Field("m_startPanels", &UIManager::m_startPanels)
        .Field("m_layerTemplate", &UIManager::m_layerTemplateKey);
    components.Add<UIManager>(registry)
        .Reference("m_layersRoot", &UIManager::m_layersRoot)
        .Reference("m_uiCamera", &UIManager::m_uiCamera);
}

}  // namespace tidora
