#pragma once

#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace tidora {

class Camera;
class ComponentTypes;
class TypeRegistry;

// Draws the UI camera over a base camera: the UI camera becomes an overlay in the base camera's
// stack while this component lives, and a base camera again after.
//
// Content fields: "m_cameraWithStack" (the base camera) and "m_uiCamera" (when not set, the camera
// of the object tagged "UiCamera", looked up the first time it is needed).
class AddUICameraToStack : public Component {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    static constexpr std::string_view UI_CAMERA_TAG = "UiCamera";

    Camera* CameraWithStack() const { return m_cameraWithStack.Get(); }
    // Before the component is created (content sets it in its field).
    void SetCameraWithStack(Camera* camera);
    // The set UI camera or the tagged one; null when there is none.
    Camera* UiCamera();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    ObjectRef<Camera> m_cameraWithStack;
    ObjectRef<Camera> m_uiCamera;
};

}  // namespace tidora
