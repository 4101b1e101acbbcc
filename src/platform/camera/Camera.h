#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/camera/Matrix4x4.h"
#include "platform/math/Color.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace tidora {

class ComponentTypes;
class TypeRegistry;

class SceneManager;

// What a camera does to its target before it draws.
enum class CameraClearFlags {
    Skybox,      // the sky, then depth
    SolidColor,  // the background colour, then depth
    DepthOnly,   // depth only: drawn over what is there
    Nothing,
};

// A base camera draws on its own; an overlay camera is drawn only as part of a base camera's
// stack, over that camera's image (the UI camera over the game camera).
enum class CameraRenderType { Base, Overlay };

// A rectangle in normalised view coordinates (0..1, origin bottom-left) or in pixels.
struct ViewRect {
    float x = 0, y = 0, width = 1, height = 1;
    constexpr bool operator==(const ViewRect&) const = default;
};

// A view into the scene from its object's pose: the camera sits at the object's world position
// and looks along its forward axis (+z) with its up axis (+y) up; the object's scale is ignored.
//
// Coordinates used by the conversions:
//   screen    pixels of its engine's `Screen`, origin bottom-left, y up
//   viewport  0..1 across the camera's own rectangle, origin bottom-left
//   depth     distance in world units in front of the camera, along its forward axis
//
// An enabled camera is listed in the `CameraRegistry` of its engine; `Camera::Main(scenes)` is
// the first enabled camera whose object is tagged "MainCamera".
class Camera : public Component {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    static constexpr std::string_view MAIN_CAMERA_TAG = "MainCamera";
    static constexpr uint32_t EVERYTHING = 0xFFFFFFFFu;
    static constexpr float MIN_FIELD_OF_VIEW = 1.0f;
    static constexpr float MAX_FIELD_OF_VIEW = 179.0f;
    static constexpr float MIN_ORTHOGRAPHIC_SIZE = 1e-4f;
    static constexpr float MIN_NEAR_CLIP = 1e-4f;

    // The main camera of the engine of `manager` (null when there is none).
    static Camera* Main(SceneManager& manager);

    // ---- lens
    // Vertical field of view in degrees, clamped to 1..179.
    float FieldOfView() const { return m_fieldOfView; }
    void SetFieldOfView(float degrees);
    bool IsOrthographic() const { return m_orthographic; }
    void SetOrthographic(bool orthographic) { m_orthographic = orthographic; }
    // Half the height of the view in world units, for an orthographic camera; kept positive.
    float OrthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float halfHeight);
    float NearClip() const { return m_nearClip; }
    float FarClip() const { return m_farClip; }
    // Near is kept positive and far beyond near; a pair that breaks this is logged and ignored.
    void SetClipPlanes(float nearClip, float farClip);

    // ---- what is drawn, and how
    // One bit per layer (0..31), as `SceneObject::Layer()`.
    uint32_t CullingMask() const { return m_cullingMask; }
    void SetCullingMask(uint32_t mask) { m_cullingMask = mask; }
    // Whether objects on `layer` are drawn / left out by this camera. A layer outside 0..31 is
    // never drawn.
    bool DrawsLayer(int layer) const;
    bool Culls(int layer) const { return !DrawsLayer(layer); }
    // Base cameras draw in ascending depth (later ones over earlier ones).
    float Depth() const { return m_depth; }
    void SetDepth(float depth) { m_depth = depth; }
    CameraClearFlags ClearFlags() const { return m_clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { m_clearFlags = flags; }
    Color BackgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(Color color) { m_backgroundColor = color; }

    // ---- where on the screen
    // The normalised rectangle of the screen the camera draws into; clamped into 0..1.
    ViewRect Viewport() const { return m_viewport; }
    void SetViewport(ViewRect rect);
    // The viewport in pixels of the current screen.
    ViewRect PixelRect() const;
    float PixelWidth() const { return PixelRect().width; }
    float PixelHeight() const { return PixelRect().height; }
    // Width over height of the pixel rectangle.
    float Aspect() const;

    // ---- base and overlay cameras
    CameraRenderType RenderType() const { return m_renderType; }
    void SetRenderType(CameraRenderType type) { m_renderType = type; }
    // Appends an overlay camera to this base camera's stack (drawn after the ones before it).
    // Refused with a warning when this camera is an overlay, when `overlay` is not an overlay
    // or is this camera; a camera already in the stack stays where it is.
    bool AddToStack(Camera& overlay);
    bool RemoveFromStack(Camera& overlay);
    // The overlay cameras of the stack in drawing order, destroyed ones left out.
    std::vector<Camera*> Stack() const;

    // ---- matrices
    // World to camera space (the inverse of the camera's unscaled world pose).
    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 CameraToWorldMatrix() const;
    // Camera space to clip space with the current lens and aspect.
    Matrix4x4 ProjectionMatrix() const;

    // ---- conversions
    // x, y in 0..1 over the viewport, z the depth in front of the camera (negative behind).
    Vector3 WorldToViewportPoint(Vector3 worldPoint) const;
    // The world point at viewport (x, y) and depth z in front of the camera.
    Vector3 ViewportToWorldPoint(Vector3 viewportAndDepth) const;
    // Pixels of the screen; a point behind a perspective camera lands mirrored, so callers that
    // care check `WorldToViewportPoint(p).z > 0` first.
    Vector2 WorldToScreenPoint(Vector3 worldPoint) const;
    // The world point under screen pixel (x, y) at depth z in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screenPixelsAndDepth) const;
    Vector2 ScreenToViewportPoint(Vector2 screenPixels) const;
    Vector2 ViewportToScreenPoint(Vector2 viewport) const;
    // The ray from the near plane through the point, away from the camera: from the camera's
    // eye for a perspective camera, parallel to the forward axis for an orthographic one.
    Ray ViewportPointToRay(Vector2 viewport) const;
    Ray ScreenPointToRay(Vector2 screenPixels) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float m_fieldOfView = 60.0f;
    bool m_orthographic = false;
    float m_orthographicSize = 5.0f;
    float m_nearClip = 0.3f;
    float m_farClip = 1000.0f;
    uint32_t m_cullingMask = EVERYTHING;
    float m_depth = 0;
    CameraClearFlags m_clearFlags = CameraClearFlags::Skybox;
    Color m_backgroundColor = Color::FromBytes(49, 77, 121);
    ViewRect m_viewport;
    CameraRenderType m_renderType = CameraRenderType::Base;
    std::vector<ObjectRef<Camera>> m_stack;
};

}  // namespace tidora
