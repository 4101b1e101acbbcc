/*
 * Drives one panel from template request to visible state. Start requests the template, OnLoaded
 * builds and sets up the panel when the load reports back, and from then on CheckState polls on
 * each update until the panel is shown, gone or cancelled. Failures before that point complete the
 * command on the spot; success is reported from CheckState alone. DestroyPanel undoes the
 * placement for a cancelled show.
 */
#include "core/ui/ShowPanelCommand.h"

#include "core/assets/AssetsProvider.h"
#include "core/ui/PanelLayer.h"
#include "core/ui/UIManager.h"
#include "core/ui/UIPanel.h"
#include "platform/animation/Animator.h"
#include "platform/content/AssetLoad.h"
#include "platform/content/AssetSystem.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/tween/TweenManager.h"

namespace tidora {

// The asset provider and the UI manager come from `owner` even when another container is given;
// that one serves only to instantiate the template. It is held as a plain pointer, so it must
// outlive the load.
ShowPanelCommand::ShowPanelCommand(DependencyContainer& owner, std::string panelId, Camera* uiCamera,
                                   UIPanelDataPtr data, DependencyContainer* container, bool isInstanceAnim)
    : PanelCommand(owner),
      m_uiCamera(uiCamera),
      m_data(std::move(data)),
      m_container(container ? container : &owner),
      m_isInstanceAnim(isInstanceAnim),
      m_assetsProvider(owner.TryResolve<AssetsProvider>()),
      m_uiManager(owner.TryResolve<UIManager>()) {
    SetPanelId(std::move(panelId));
}

PanelLayer* ShowPanelCommand::Layer() const {
    return m_panelLayer.Get();
}

void ShowPanelCommand::Start() {
    if (!m_assetsProvider) {
        Log::ErrorFormat("Cannot show panel {0}: no asset provider is bound", PanelId());
        Complete(false);
        return;
    }
    m_load = m_assetsProvider->LoadByGuid(PanelId());
    if (!m_load) {
        Log::ErrorFormat("Cannot show panel {0}: its template could not be requested", PanelId());
        Complete(false);
        return;
    }
    // The UI manager keeps this command while it runs; the shared load must not keep it too.
    std::weak_ptr<AbstractCommand> weak = weak_from_this();
    m_loadWait = m_load->WhenDone([this, weak](const AssetLoad& load) {
        if (const std::shared_ptr<AbstractCommand> self = weak.lock()) {
            OnLoaded(load);
        }
    });
}

void ShowPanelCommand::OnLoaded(const AssetLoad& load) {
    if (Canceled()) {
        return;
    }
    const LoadedAsset* result = load.Result();
    if (result == nullptr || !result->objectTemplate) {
        // Reported as a failure so that the key is free again for a later request.
        Log::ErrorFormat("Panel {0} was not shown: its template did not load ({1})", PanelId(), load.Error());
        Complete(false);
        return;
    }
    // Set before the event is raised, so a listener asking PanelLoaded() gets true. It speaks of
    // the template only: the show can still fail below.
    m_panelLoaded = true;
    PanelLoadedEvent.Raise();
    // A listener may have cancelled the command during the event, so this is checked again before
    // anything is created.
    if (Canceled()) {
        return;
    }
    const std::shared_ptr<UIManager> manager = m_uiManager.lock();
    if (!manager || manager->IsDestroyed()) {
        Log::ErrorFormat("Panel {0} was not shown: the UI manager is gone", PanelId());
        Complete(false);
        return;
    }

    // The template is created under the layers' root and then moved onto the layer its panel asks
    // for, so that the order comes from the panel itself (subclasses may compute it).
    SceneObject* instance =
        m_assetsProvider->Assets().InstantiateTemplate(load, manager->LayersRoot(), *m_container);
    UIPanel* panel = instance ? instance->GetComponent<UIPanel>() : nullptr;
    if (panel == nullptr) {
        Log::ErrorFormat("Panel {0} was not shown: its template has no panel on its root", PanelId());
        if (instance != nullptr) {
            instance->Destroy();
        }
        Complete(false);
        return;
    }
    SetPanel(panel);
    PanelLayer* layer = manager->GetOrCreateLayer(panel->GetPanelOrder());
    m_panelLayer = ObjectRef<PanelLayer>(layer);
    // Without a layer the panel stays under the layers' root and is given no canvas here.
    if (layer != nullptr) {
        instance->SetParent(&layer->Object(), false);
    }
    if (Animator* animator = instance->GetComponentInChildren<Animator>(true)) {
        animator->Update(0);
    }
    if (layer != nullptr) {
        layer->AddPanel(*panel);
        panel->SetCanvas(layer->GetCanvas());
    }
    // Canvas, id and camera are in place before Initialize, so its code can already use them.
    panel->SetPanelId(PanelId());
    panel->SetUiCamera(m_uiCamera);
    panel->Initialize(m_data);

    std::shared_ptr<AbstractCommand> self = shared_from_this();
    // The polling callback holds a strong reference, so the command lives on until m_stateCheck is
    // disposed. Each final branch of CheckState therefore disposes it before completing.
    m_stateCheck = Loop().EveryUpdate([this, self] { CheckState(); });
    panel->ShowPanel(m_isInstanceAnim);
}

void ShowPanelCommand::CheckState() {
    // Tested first, so a panel that reaches Show in the same update as a cancel is still destroyed
    // and reported as a failure.
    if (Canceled()) {
        m_stateCheck.Dispose();
        DestroyPanel();
        Complete(false);
        return;
    }
    UIPanel* panel = Panel();
    if (panel == nullptr || panel->IsDestroyed()) {
        m_stateCheck.Dispose();
        Log::WarningFormat("Panel {0} was destroyed while it was being shown", PanelId());
        Complete(false);
        return;
    }
    if (panel->State() == PanelState::Show) {
        m_stateCheck.Dispose();
        Complete(true);
    }
}

void ShowPanelCommand::DestroyPanel() {
    UIPanel* panel = Panel();
    if (panel == nullptr) {
        return;
    }
    PanelLayer* layer = m_panelLayer.Get();
    if (layer != nullptr) {
        // The panel leaves its layer first, so that the layer no longer holds it when
        // TryDestroyLayer runs below.
        layer->RemovePanel(*panel);
    }
    TweenManager& tweens = panel->GetEngine().Tweens();
    // Tweens are killed by target address, and the object and its transform are separate targets,
    // so each needs its own call before the object goes.
    tweens.Kill(static_cast<const void*>(&panel->Object()));
    tweens.Kill(&panel->GetTransform());
    panel->Object().Destroy();
    const std::shared_ptr<UIManager> manager = m_uiManager.lock();
    if (manager && layer != nullptr) {
        manager->TryDestroyLayer(layer);
    }
}

}  // namespace tidora
