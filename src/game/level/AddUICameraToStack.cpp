/*
 * Puts the UI camera on the base camera's stack when the component is created and takes it off
 * again when it is destroyed. Both references must be available by OnCreated, because the stacking
 * is tried only there.
 */
#include "game/level/AddUICameraToStack.h"

#include "platform/camera/Camera.h"
#include "platform/content/ComponentTypes.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

void AddUICameraToStack::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<AddUICameraToStack>("Tidora.Game.AddUICameraToStack", "Tidora.Game");
    components.Add<AddUICameraToStack>(registry)
        .Reference("m_cameraWithStack", &AddUICameraToStack::m_cameraWithStack)
        .Reference("m_uiCamera", &AddUICameraToStack::m_uiCamera);
}

void AddUICameraToStack::SetCameraWithStack(Camera* camera) {
    m_cameraWithStack = ObjectRef<Camera>(camera);
}

Camera* AddUICameraToStack::UiCamera() {
    if (!m_uiCamera) {
        // A search that finds no tagged object leaves the field empty, so the next call searches
        // again.
        if (SceneObject* tagged = Manager().FindWithTag(UI_CAMERA_TAG)) {
            m_uiCamera = ObjectRef<Camera>(tagged->GetComponent<Camera>());
        }
    }
    return m_uiCamera.Get();
}

void AddUICameraToStack::OnCreated() {
    Camera* base = m_cameraWithStack.Get();
    Camera* ui = UiCamera();
    if (base == nullptr || ui == nullptr) {
        Log::WarningFormat("{0}: no base camera or no UI camera; the UI camera is not stacked", Name());
        return;
    }
    // OnDestroyed undoes these two steps in reverse order: off the stack first, then back to a
    // base camera.
    ui->SetRenderType(CameraRenderType::Overlay);
    base->AddToStack(*ui);
}

void AddUICameraToStack::OnDestroyed() {
    // Reads the field and not UiCamera(), so teardown never starts a search by tag.
    Camera* ui = m_uiCamera.Get();
    if (ui != nullptr) {
        if (Camera* base = m_cameraWithStack.Get()) {
            base->RemoveFromStack(*ui);
        }
        ui->SetRenderType(CameraRenderType::Base);
    }
    Component::OnDestroyed();
}

}  // namespace tidora
