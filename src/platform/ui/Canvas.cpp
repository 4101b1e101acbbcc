/*
 * Lays out a tree of UI objects, turns it into draw commands and converts points between the
 * canvas surface, the screen and the world. RebuildLayout sizes the root, then walks down the
 * children, storing a node per rectangle in m_nodes. AppendDrawCommands reads those nodes and the
 * values left in each UiRect, so a change shows only after RebuildLayout has run again. World
 * canvases work in local units and go through the camera at the end.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/content/ComponentTypes.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/types/TypeBuilder.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiControl.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiLayoutGroup.h"
#include "platform/ui/UiRect.h"

namespace tidora {

namespace {

Vector2 Multiply(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

// The turn of a rotation in the plane of the screen, radians counter-clockwise: where it takes
// the x axis. Exactly 0 for no rotation, so unturned layouts stay as they were.
float TurnAboutZ(Quaternion rotation) {
    if (rotation.x == 0 && rotation.y == 0 && rotation.z == 0) {
        return 0;
    }
    // Only the turned x axis counts: a quarter turn about z takes it to (0, 1), giving pi/2, while
    // a tilt about x leaves it in place and gives 0.
    const Vector3 axis = rotation * Vector3::Right();
    return std::atan2(axis.y, axis.x);
}

// Tells the graphics and controls of a laid-out object their rectangle and group state.
void NotifyLaidOut(SceneObject& object, const UiRect& rect, const UiCanvasNode& state) {
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* component = object.ComponentAt(i);
        if (component->IsDestroyed()) {
            continue;
        }
        if (auto* graphic = dynamic_cast<UiGraphic*>(component)) {
            graphic->OnLayout(rect);
        } else if (auto* control = dynamic_cast<UiControl*>(component)) {
            control->SetGroupInteractable(state.interactable);
        }
    }
}

}  // namespace

void Canvas::OnCreated() {
    if (!GetComponent<UiRect>()) {
        Object().AddComponent<UiRect>();
    }
}

void Canvas::OnEnable() {
    GetEngine().Renderers().canvases.Add(*this);
}

void Canvas::OnDisable() {
    GetEngine().Renderers().canvases.Remove(*this);
}

UiScreen& Canvas::Screen() const {
    return m_screen ? *m_screen : GetEngine().GetUiScreen();
}

std::vector<Canvas*> Canvas::InDrawOrder(const SceneManager& scenes) {
    std::vector<Canvas*> found = scenes.GetEngine().Renderers().canvases.Items();
    std::stable_sort(found.begin(), found.end(), [](const Canvas* a, const Canvas* b) {
        const bool aOverlay = a->m_mode == CanvasRenderMode::ScreenOverlay;
        const bool bOverlay = b->m_mode == CanvasRenderMode::ScreenOverlay;
        // Returning bOverlay puts the canvas that is not an overlay first: a world canvas with
        // sort order 50 still comes before an overlay with -1.
        if (aOverlay != bOverlay) {
            return bOverlay;
        }
        if (a->m_sortOrder != b->m_sortOrder) {
            return a->m_sortOrder < b->m_sortOrder;
        }
        // Creation order settles ties, so the result does not depend on the order in which
        // canvases were enabled.
        return a->CreationSerial() < b->CreationSerial();
    });
    return found;
}

float Canvas::ScaleFactor() const {
    if (m_mode == CanvasRenderMode::World) {
        return 1;
    }
    if (m_scaler.mode == CanvasScaler::Mode::ConstantPixelSize) {
        return m_scaler.scaleFactor > 0 ? m_scaler.scaleFactor : 1;
    }
    const Vector2 screen = Screen().Size();
    const Vector2 reference{std::max(m_scaler.referenceResolution.x, 1.0f),
                            std::max(m_scaler.referenceResolution.y, 1.0f)};
    // Blending in log space keeps a screen twice as wide and half as tall at scale 1 for 0.5.
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    const float match = std::clamp(m_scaler.matchWidthOrHeight, 0.0f, 1.0f);
    // On a 2160 by 1920 screen with reference 1080 by 1920 the logs are 1 and 0: match 0 gives
    // scale 2, match 1 gives 1, match 0.5 about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Vector2 Canvas::CanvasSize() const {
    if (m_mode == CanvasRenderMode::World) {
        const UiRect* rect = GetComponent<UiRect>();
        return rect ? rect->SizeDelta() : Vector2{};
    }
    return Screen().Size() / ScaleFactor();
}

UiBox Canvas::SafeArea() const {
    const UiBox safe = Screen().SafeArea();
    const float scale = ScaleFactor();
    return {safe.x / scale, safe.y / scale, safe.width / scale, safe.height / scale};
}

UiPadding Canvas::SafeAreaInsets() const {
    const UiBox safe = SafeArea();
    const Vector2 size = CanvasSize();
    // Sides are left, right, top, bottom, and y grows upwards: in a canvas 1920 high, a safe area
    // from y 60 to 1800 leaves 120 at the top and 60 at the bottom.
    return {safe.XMin(), size.x - safe.XMax(), size.y - safe.YMax(), safe.YMin()};
}

void Canvas::RebuildLayout() {
    // Cleared before the root check, so a canvas without a rectangle has no nodes rather than
    // those of its last layout.
    m_nodes.clear();
    UiRect* root = GetComponent<UiRect>();
    if (!root) {
        return;
    }
    const Vector2 size = CanvasSize();
    root->m_canvas = this;
    root->m_angle = 0;
    // Rectangles are kept relative to their pivot: a 1080 by 1920 root with pivot (0.5, 0.5)
    // starts at (-540, -960), and m_origin says where that pivot lies on the surface.
    root->m_rect = {-root->m_pivot.x * size.x, -root->m_pivot.y * size.y, size.x, size.y};
    if (IsScreenSpace()) {
        // The root spans the screen whatever it was authored with.
        const float scale = ScaleFactor();
        root->m_sizeDelta = size;
        root->m_scale = {scale, scale};
        root->m_origin = Multiply(root->m_pivot, size) * scale;
    } else {
        // A world root keeps its authored size delta, since CanvasSize reads it. Scale stays 1
        // because SurfaceToWorld applies the object's transform, which would otherwise count
        // twice.
        root->m_scale = {1, 1};
        root->m_origin = {};
    }
    UiCanvasNode state;
    if (const CanvasGroup* group = GetComponent<CanvasGroup>(); group && group->IsEnabled()) {
        state.alpha = group->Alpha();
        state.interactable = group->IsInteractable();
        state.touchable = group->BlocksTouches();
    }
    state.rect = root;
    state.box = root->SurfaceBox();
    m_nodes.push_back(state);
    NotifyLaidOut(Object(), *root, state);
    // Runs after the root's own rectangle is known and before its children's are computed, so what
    // the group sets on the children is read by LayoutChildren in the same pass.
    if (UiLayoutGroup* group = GetComponent<UiLayoutGroup>(); group && group->IsActiveAndEnabled()) {
        group->Arrange(*root);
    }
    LayoutChildren(Object(), *root, state);
}

void Canvas::LayoutRect(UiRect& rect, const UiRect& parent) {
    const UiBox area = parent.m_rect;
    const Vector2 anchorMin = area.Min() + Multiply(rect.m_anchorMin, area.Size());
    const Vector2 anchorMax = area.Min() + Multiply(rect.m_anchorMax, area.Size());
    const Vector2 size = anchorMax - anchorMin + rect.m_sizeDelta;
    const Vector2 pivotInParent =
        anchorMin + Multiply(anchorMax - anchorMin, rect.m_pivot) + rect.m_anchoredPosition;
    const Vector3 localScale = rect.GetTransform().LocalScale();
    rect.m_canvas = this;
    rect.m_rect = {-rect.m_pivot.x * size.x, -rect.m_pivot.y * size.y, size.x, size.y};
    rect.m_origin = parent.LocalToSurface(pivotInParent);
    rect.m_scale = Multiply(parent.m_scale, {localScale.x, localScale.y});
    rect.m_angle = parent.m_angle + TurnAboutZ(rect.GetTransform().LocalRotation());
}

// Walks depth first, adding an object's node before its children's, which gives the draw order.
// The state comes by value, so a group affects its own branch and not its siblings.
void Canvas::LayoutChildren(SceneObject& object, const UiRect& parent, UiCanvasNode state) {
    const size_t count = object.ChildCount();
    for (size_t i = 0; i < count; ++i) {
        SceneObject* child = object.Child(i);
        if (!child->IsActiveInHierarchy() || child->IsDestroyed() || child->GetComponent<Canvas>()) {
            continue;
        }
        UiCanvasNode childState = state;
        if (const CanvasGroup* group = child->GetComponent<CanvasGroup>(); group && group->IsEnabled()) {
            // An ignoring group starts from the defaults: under a parent at alpha 0.5, a group at
            // 0.5 gives 0.25, or 0.5 when it ignores the groups above.
            const UiCanvasNode base = group->IgnoresParentGroups() ? UiCanvasNode{} : state;
            childState.alpha = base.alpha * group->Alpha();
            childState.interactable = base.interactable && group->IsInteractable();
            childState.touchable = base.touchable && group->BlocksTouches();
        }
        UiRect* rect = child->GetComponent<UiRect>();
        if (!rect) {
            // A plain object: its children are laid out in the same rectangle.
            LayoutChildren(*child, parent, childState);
            continue;
        }
        LayoutRect(*rect, parent);
        childState.rect = rect;
        childState.box = rect->SurfaceBox();
        m_nodes.push_back(childState);
        NotifyLaidOut(*child, *rect, childState);
        if (UiLayoutGroup* group = child->GetComponent<UiLayoutGroup>();
            group && group->IsActiveAndEnabled()) {
            group->Arrange(*rect);
        }
        LayoutChildren(*child, *rect, childState);
    }
}

Vector3 Canvas::SurfaceToWorld(Vector2 surface) const {
    if (IsScreenSpace()) {
        return {surface.x, surface.y, 0};
    }
    return GetTransform().TransformPoint({surface.x, surface.y, 0});
}

bool Canvas::SurfaceToScreen(Vector2 surface, Vector2& screen) const {
    if (IsScreenSpace()) {
        screen = surface;
        return true;
    }
    return m_camera && m_camera->WorldToScreenPoint(SurfaceToWorld(surface), screen);
}

bool Canvas::ScreenToSurface(Vector2 screen, Vector2& surface) const {
    if (IsScreenSpace()) {
        surface = screen;
        return true;
    }
    if (!m_camera) {
        return false;
    }
    // Where the camera ray meets the canvas plane.
    Ray ray;
    if (!m_camera->ScreenPointToRay(screen, ray)) {
        return false;
    }
    const Vector3 normal = GetTransform().Forward();
    const float facing = Vector3::Dot(ray.direction, normal);
    if (std::abs(facing) < 1e-6f) {
        return false;
    }
    // From a ray origin at z 0 towards (0, 0, 1), a canvas at z 10 facing along z gives 10 / 1 =
    // 10. Flipping the normal changes both signs, so either face can be hit; a negative distance
    // means the plane is behind the ray's start.
    const float distance = Vector3::Dot(GetTransform().Position() - ray.origin, normal) / facing;
    if (distance < 0) {
        return false;
    }
    const Vector3 local = GetTransform().InverseTransformPoint(ray.GetPoint(distance));
    surface = {local.x, local.y};
    return true;
}

void Canvas::AppendDrawCommands(UiDrawList& list) const {
    if (!IsScreenSpace() && !m_camera) {
        return;
    }
    const size_t first = list.commands.size();
    for (const UiCanvasNode& node : m_nodes) {
        // Skips this object alone: a child group that ignores its parents has its own node and can
        // still show.
        if (node.alpha <= 0) {
            continue;
        }
        const float scale = std::abs(node.rect->m_scale.x);
        const size_t before = list.commands.size();
        for (const UiGraphic* graphic : node.rect->Object().GetComponents<UiGraphic>()) {
            if (graphic->IsEnabled()) {
                graphic->Emit(list, UiDrawContext{*node.rect, node.box, scale, node.alpha, m_sortOrder});
            }
        }
        // The boxes were emitted unturned, so the commands just added for this object get the
        // angle and the point to turn about.
        if (node.rect->m_angle != 0) {
            for (size_t i = before; i < list.commands.size(); ++i) {
                list.commands[i].rotation = node.rect->m_angle;
                list.commands[i].pivot = node.rect->m_origin;
            }
        }
    }
    if (IsScreenSpace()) {
        return;
    }
    // World canvas: map each command's box through the camera; sizes follow the box's scale.
    for (size_t i = first; i < list.commands.size(); ++i) {
        UiDrawCommand& command = list.commands[i];
        Vector2 a, b, pen;
        // A corner that cannot be projected makes the command fully transparent; it stays in the
        // list unmapped.
        if (!SurfaceToScreen(command.box.Min(), a) || !SurfaceToScreen(command.box.Max(), b)) {
            command.color.a = 0;
            continue;
        }
        // A box 100 units wide that spans 50 pixels gives 0.5, so a radius of 8 becomes 4; a box
        // without width leaves sizes as they are.
        const float ratio = command.box.width > 0 ? std::abs(b.x - a.x) / command.box.width : 1;
        SurfaceToScreen(command.baseline, pen);
        if (command.rotation != 0) {
            Vector2 pivot;
            SurfaceToScreen(command.pivot, pivot);
            command.pivot = pivot;
        }
        // A canvas seen mirrored or from behind can swap the projected corners, so minimum and
        // maximum are sorted out again.
        command.box = UiBox::FromMinMax({std::min(a.x, b.x), std::min(a.y, b.y)},
                                        {std::max(a.x, b.x), std::max(a.y, b.y)});
        command.baseline = pen;
        command.radius *= ratio;
        command.borderWidth *= ratio;
        command.shadowOffset = command.shadowOffset * ratio;
        command.shadowSoftness *= ratio;
        command.fontSize *= ratio;
    }
}

void Canvas::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<Canvas>("Tidora.UI.Canvas", "Tidora.UI")
        .Property("m_sortOrder", &Canvas::SortOrder, &Canvas::SetSortOrder)
        .Property(
            "m_matchWidthOrHeight", [](const Canvas& canvas) { return canvas.Scaler().matchWidthOrHeight; },
            [](Canvas& canvas, float match) {
                // Scaler gives a const reference, so the value is changed on a copy and the other
                // scaler settings survive.
                CanvasScaler scaler = canvas.Scaler();
                scaler.matchWidthOrHeight = std::clamp(match, 0.0f, 1.0f);
                canvas.SetScaler(scaler);
            });
    components.Add<Canvas>(registry);
}

}  // namespace tidora
