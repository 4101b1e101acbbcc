#include "core/ui/SceneNodeUtils.h"

#include "platform/content/SceneObjectCopier.h"
#include "platform/ui/UiRect.h"

namespace tidora {

namespace {

Vector2 Scale(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

// The rectangle a UI rectangle is laid out in: that of its nearest ancestor with one.
const UiRect* EnclosingRect(const UiRect& rect) {
    const SceneObject* parent = rect.Object().Parent();
    return parent ? parent->GetComponentInParent<UiRect>(true) : nullptr;
}

// Where the pivot of a rectangle with these anchors and this position sits in the parent's space.
Vector2 PivotInParent(const UiBox& area, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                      Vector2 anchoredPosition) {
    const Vector2 min = area.Min() + Scale(anchorMin, area.Size());
    const Vector2 max = area.Min() + Scale(anchorMax, area.Size());
    return min + Scale(max - min, pivot) + anchoredPosition;
}

}  // namespace

std::vector<SceneObject*> SceneNodeUtils::GetAllChildrenList(const SceneObject* node) {
    return node ? node->Children() : std::vector<SceneObject*>{};
}

std::vector<SceneObject*> SceneNodeUtils::GetActiveChildren(const SceneObject* node) {
    std::vector<SceneObject*> active;
    for (SceneObject* child : GetAllChildrenList(node)) {
        if (child->IsActiveSelf()) {
            active.push_back(child);
        }
    }
    return active;
}

SceneObject* SceneNodeUtils::AddChild(const SceneObjectCopier& copier, SceneObject* node,
                                      const SceneObject* prototype) {
    if (node == nullptr || prototype == nullptr) {
        return nullptr;
    }
    SceneObject& copy = copier.Copy(*prototype, node);
    const Transform& from = prototype->GetTransform();
    copy.GetTransform().SetLocalPositionAndRotation(from.LocalPosition(), from.LocalRotation());
    copy.GetTransform().SetLocalScale(from.LocalScale());
    copy.SetActive(true);
    return &copy;
}

void SceneNodeUtils::SetChildrenCount(const SceneObjectCopier& copier, SceneObject* node, int count) {
    if (node == nullptr || node->ChildCount() == 0) {
        return;
    }
    SceneObject* prototype = node->Child(0);
    while (static_cast<int>(node->ChildCount()) - 1 < count) {
        AddChild(copier, node, prototype);
    }
    for (size_t i = 1; i < node->ChildCount(); ++i) {
        node->Child(i)->SetActive(static_cast<int>(i) <= count);
    }
    prototype->SetActive(false);
}

void SceneNodeUtils::SetPivot(UiRect* rect, Vector2 pivot) {
    if (rect == nullptr) {
        return;
    }
    // The lower-left corner sits at anchor point + position − pivot × size delta (the anchors'
    // span moves with the pivot on its own), so the position takes up the rest of the change.
    const Vector2 change = pivot - rect->Pivot();
    rect->SetAnchoredPosition(rect->AnchoredPosition() + Scale(rect->SizeDelta(), change));
    rect->SetPivot(pivot);
}

void SceneNodeUtils::SetAnchor(UiRect* rect, Vector2 anchorMin, Vector2 anchorMax) {
    if (rect == nullptr) {
        return;
    }
    if (const UiRect* parent = EnclosingRect(*rect)) {
        const UiBox area = parent->Rect();
        const Vector2 pivotAt = PivotInParent(area, rect->AnchorMin(), rect->AnchorMax(), rect->Pivot(),
                                              rect->AnchoredPosition());
        const Vector2 newAnchorPoint = PivotInParent(area, anchorMin, anchorMax, rect->Pivot(), {});
        rect->SetAnchoredPosition(pivotAt - newAnchorPoint);
    }
    rect->SetAnchors(anchorMin, anchorMax);
}

}  // namespace tidora
