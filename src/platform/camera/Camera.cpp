/*
 * Turns an object's pose, a lens and a normalised screen rectangle into matrices, point
 * conversions and picking rays. Screen conversions pass through viewport space: PixelRect relates
 * pixels to the viewport, and the lens and pose relate the viewport to the world. Pixel sizes and
 * matrices are computed on each call from the current screen and transform, so nothing needs
 * refreshing after a change. Setters keep the lens and rectangle within ranges the conversions
 * rely on, and enabling or disabling the component adds it to or removes it from the engine's
 * camera registry.
 */
#include "platform/camera/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/CameraRegistry.h"
#include "platform/camera/Screen.h"
#include "platform/content/ComponentTypes.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

Camera* Camera::Main(SceneManager& manager) {
    return manager.GetEngine().Cameras().Main();
}

void Camera::SetFieldOfView(float degrees) {
    m_fieldOfView = std::clamp(degrees, MIN_FIELD_OF_VIEW, MAX_FIELD_OF_VIEW);
}

void Camera::SetOrthographicSize(float halfHeight) {
    // A negative size is taken by its magnitude and 0 becomes 1e-4, so the orthographic
    // conversions have a non-zero half height to divide by.
    m_orthographicSize = std::max(std::fabs(halfHeight), MIN_ORTHOGRAPHIC_SIZE);
}

void Camera::SetClipPlanes(float nearClip, float farClip) {
    // Written as negated comparisons so that NaN, for which >= and > are false, is refused too.
    // Both planes are checked before either is stored, so a refused pair leaves the old one
    // intact.
    if (!(nearClip >= MIN_NEAR_CLIP) || !(farClip > nearClip)) {
        Log::WarningFormat(
            "Camera {0}: clip planes {1}..{2} ignored; near must be positive and far beyond it.", Name(),
            nearClip, farClip);
        return;
    }
    m_nearClip = nearClip;
    m_farClip = farClip;
}

bool Camera::DrawsLayer(int layer) const {
    // Checked before the shift, because shifting a 32-bit value by a negative count or by 32 or
    // more is undefined.
    if (layer < SceneObject::MIN_LAYER || layer > SceneObject::MAX_LAYER) {
        return false;
    }
    return (m_cullingMask >> layer) & 1u;
}

void Camera::SetViewport(ViewRect rect) {
    // The corner is clamped first because it bounds the size: x = 0.25 with width 1 leaves a width
    // of 0.75, and x = 1 leaves 0.
    rect.x = math::Clamp01(rect.x);
    rect.y = math::Clamp01(rect.y);
    rect.width = std::clamp(rect.width, 0.0f, 1.0f - rect.x);
    rect.height = std::clamp(rect.height, 0.0f, 1.0f - rect.y);
    m_viewport = rect;
}

ViewRect Camera::PixelRect() const {
    const Screen& screen = GetEngine().GetScreen();
    const float w = static_cast<float>(screen.Width());
    const float h = static_cast<float>(screen.Height());
    return {m_viewport.x * w, m_viewport.y * h, m_viewport.width * w, m_viewport.height * h};
}

float Camera::Aspect() const {
    const ViewRect rect = PixelRect();
    // An empty viewport draws nothing; a square aspect keeps the maths finite.
    return rect.width > 0 && rect.height > 0 ? rect.width / rect.height : 1.0f;
}

bool Camera::AddToStack(Camera& overlay) {
    if (m_renderType != CameraRenderType::Base) {
        Log::WarningFormat("Camera {0} is an overlay camera and cannot hold a stack.", Name());
        return false;
    }
    if (&overlay == this || overlay.RenderType() != CameraRenderType::Overlay) {
        Log::WarningFormat("Camera {0} cannot be stacked on camera {1}: only another, overlay camera can.",
                           overlay.Name(), Name());
        return false;
    }
    const bool present = std::any_of(m_stack.begin(), m_stack.end(),
                                     [&](const ObjectRef<Camera>& c) { return c.Get() == &overlay; });
    if (!present) {
        m_stack.emplace_back(overlay);
    }
    return true;
}

bool Camera::RemoveFromStack(Camera& overlay) {
    const auto it = std::find_if(m_stack.begin(), m_stack.end(),
                                 [&](const ObjectRef<Camera>& c) { return c.Get() == &overlay; });
    if (it == m_stack.end()) {
        return false;
    }
    m_stack.erase(it);
    return true;
}

std::vector<Camera*> Camera::Stack() const {
    std::vector<Camera*> result;
    for (const auto& ref : m_stack) {
        // Entries whose reference yields null or a destroyed camera are skipped, while m_stack
        // itself stays unchanged.
        if (Camera* camera = ref.Get(); camera && !camera->IsDestroyed()) {
            result.push_back(camera);
        }
    }
    return result;
}

Matrix4x4 Camera::CameraToWorldMatrix() const {
    const Transform& t = GetTransform();
    // Unit scale keeps the view rigid, which lets WorldToCameraMatrix invert it with just the
    // inverse rotation and the negated position.
    return Matrix4x4::TRS(t.Position(), t.Rotation(), Vector3::One());
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    const Transform& t = GetTransform();
    const Quaternion inverse = t.Rotation().Inverse();
    // The pose rotates and then translates, so its inverse undoes the two in reverse: the
    // right-hand factor first moves the camera to the origin, then the rotation is undone.
    return Matrix4x4::Rotate(inverse) * Matrix4x4::Translate(-t.Position());
}

Matrix4x4 Camera::ProjectionMatrix() const {
    return m_orthographic ? Matrix4x4::Orthographic(m_orthographicSize, Aspect(), m_nearClip, m_farClip)
                          : Matrix4x4::Perspective(m_fieldOfView, Aspect(), m_nearClip, m_farClip);
}

// The conversions work in camera space directly rather than through the matrices: fewer
// operations, so round trips stay exact to float precision far from the origin.

Vector3 Camera::WorldToViewportPoint(Vector3 worldPoint) const {
    // Example: with a 90 degree field of view and aspect 1, a point 5 to the right and 10 in front
    // meets a half width of 10, so x = 0.5 + 0.5 * 5 / 10 = 0.75.
    const Transform& t = GetTransform();
    const Vector3 local = t.Rotation().Inverse() * (worldPoint - t.Position());
    float halfHeight = m_orthographicSize;
    if (!m_orthographic) {
        const float tanHalf = std::tan(m_fieldOfView * 0.5f * math::DEG_TO_RAD);
        // On the eye plane a point has no image; keep it finite rather than dividing by zero.
        const float depth = std::fabs(local.z) > 1e-12f ? local.z : 1e-12f;
        // The sign of depth is kept, so behind the eye the half extents turn negative and x and y
        // come out mirrored.
        halfHeight = tanHalf * depth;
    }
    const float halfWidth = halfHeight * Aspect();
    return {0.5f + 0.5f * local.x / halfWidth, 0.5f + 0.5f * local.y / halfHeight, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewportAndDepth) const {
    const float depth = viewportAndDepth.z;
    const float halfHeight =
        m_orthographic ? m_orthographicSize : std::tan(m_fieldOfView * 0.5f * math::DEG_TO_RAD) * depth;
    const float halfWidth = halfHeight * Aspect();
    // Inverse of WorldToViewportPoint: x = 0.75 at half width 10 gives (1.5 - 1) * 10 = 5 to the
    // right. For a perspective camera, depth 0 gives the camera's own position whatever x and y
    // are.
    const Vector3 local{(viewportAndDepth.x * 2 - 1) * halfWidth, (viewportAndDepth.y * 2 - 1) * halfHeight,
                        depth};
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * local;
}

Vector2 Camera::ScreenToViewportPoint(Vector2 screenPixels) const {
    const ViewRect rect = PixelRect();
    // An empty rectangle has no scale, so 1 stands in as the divisor. Otherwise pixel 600 in a
    // rectangle that starts at 400 and is 800 wide gives 0.25.
    const float w = rect.width > 0 ? rect.width : 1.0f;
    const float h = rect.height > 0 ? rect.height : 1.0f;
    return {(screenPixels.x - rect.x) / w, (screenPixels.y - rect.y) / h};
}

Vector2 Camera::ViewportToScreenPoint(Vector2 viewport) const {
    const ViewRect rect = PixelRect();
    return {rect.x + viewport.x * rect.width, rect.y + viewport.y * rect.height};
}

Vector2 Camera::WorldToScreenPoint(Vector3 worldPoint) const {
    const Vector3 viewport = WorldToViewportPoint(worldPoint);
    return ViewportToScreenPoint({viewport.x, viewport.y});
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPixelsAndDepth) const {
    const Vector2 viewport = ScreenToViewportPoint({screenPixelsAndDepth.x, screenPixelsAndDepth.y});
    return ViewportToWorldPoint({viewport.x, viewport.y, screenPixelsAndDepth.z});
}

Ray Camera::ViewportPointToRay(Vector2 viewport) const {
    const Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, m_nearClip});
    if (m_orthographic) {
        return Ray(nearPoint, GetTransform().Forward());
    }
    return Ray(nearPoint, nearPoint - GetTransform().Position());
}

Ray Camera::ScreenPointToRay(Vector2 screenPixels) const {
    return ViewportPointToRay(ScreenToViewportPoint(screenPixels));
}

void Camera::OnEnable() {
    GetEngine().Cameras().Add(*this);
}

void Camera::OnDisable() {
    GetEngine().Cameras().Remove(*this);
}

// "m_stack": the overlay cameras drawn over this one, in order: [{"$ref": "UI/Camera"}].
void Camera::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<ViewRect>("Tidora.Camera.ViewRect", "Tidora.Camera")
        .Field("x", &ViewRect::x)
        .Field("y", &ViewRect::y)
        .Field("width", &ViewRect::width)
        .Field("height", &ViewRect::height);
    // Properties are bound to setters rather than to the members, so loaded values are clamped or
    // refused just as values set from code are.
    registry.Register<Camera>("Tidora.Camera.Camera", "Tidora.Camera")
        .Property("m_fieldOfView", &Camera::FieldOfView, &Camera::SetFieldOfView)
        .Property("m_orthographic", &Camera::IsOrthographic, &Camera::SetOrthographic)
        .Property("m_orthographicSize", &Camera::OrthographicSize, &Camera::SetOrthographicSize)
        .Property("m_nearClip", &Camera::NearClip,
                  [](Camera& c, float near) { c.SetClipPlanes(near, c.FarClip()); })
        .Property("m_farClip", &Camera::FarClip,
                  [](Camera& c, float far) { c.SetClipPlanes(c.NearClip(), far); })
        .Property("m_cullingMask", &Camera::CullingMask, &Camera::SetCullingMask)
        .Property("m_depth", &Camera::Depth, &Camera::SetDepth)
        .Property(
            "m_clearFlags", [](const Camera& c) { return c.ClearFlags(); }, &Camera::SetClearFlags)
        .Property("m_backgroundColor", &Camera::BackgroundColor, &Camera::SetBackgroundColor)
        .Property("m_viewport", &Camera::Viewport, &Camera::SetViewport)
        .Property(
            "m_renderType", [](const Camera& c) { return c.RenderType(); }, &Camera::SetRenderType);
    // AddToStack checks the render types, so the overlay's m_renderType must be set before its
    // reference is resolved, or the entry is refused with a warning.
    components.Add<Camera>(registry).ReferenceList<Camera>(
        "m_stack", [](Camera& self, Camera& overlay, const Json&) { return self.AddToStack(overlay); },
        [](Camera& self) {
            // Stack returns a separate vector, so erasing from m_stack inside the loop does not
            // disturb the iteration.
            for (Camera* overlay : self.Stack()) {
                self.RemoveFromStack(*overlay);
            }
        },
        [](const Camera& self) {
            std::vector<ReferenceTarget> targets;
            for (Camera* overlay : self.Stack()) {
                targets.push_back(ReferenceTarget{&overlay->Object(), overlay});
            }
            return targets;
        });
}

}  // namespace tidora
