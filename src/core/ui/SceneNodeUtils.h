#pragma once

#include <vector>

#include "platform/math/Vector.h"
#include "platform/scene/SceneObject.h"

namespace tidora {

class SceneObjectCopier;
class UiRect;

// Small operations on scene nodes and UI rectangles that screens use to build lists and to move
// rectangles about. A missing node or template is ignored.
class SceneNodeUtils {
public:
    // The direct children, in order.
    static std::vector<SceneObject*> GetAllChildrenList(const SceneObject* node);
    // The direct children that have a T, as their first T, in order.
    template <typename T>
    static std::vector<T*> GetAllChildrenList(const SceneObject* node) {
        std::vector<T*> found;
        for (SceneObject* child : GetAllChildrenList(node)) {
            if (T* component = child->GetComponent<T>()) {
                found.push_back(component);
            }
        }
        return found;
    }
    // The direct children whose own active flag is set (whatever their parents' state).
    static std::vector<SceneObject*> GetActiveChildren(const SceneObject* node);

    // A copy of `prototype` as the last child of `node`, with the prototype's local pose, active.
    // Null when either is missing.
    static SceneObject* AddChild(const SceneObjectCopier& copier, SceneObject* node,
                                 const SceneObject* prototype);
    // The same for a component's object; the copy's component of the same type.
    template <typename T>
    static T* AddChild(const SceneObjectCopier& copier, SceneObject* node, const T* prototype) {
        SceneObject* copy = prototype ? AddChild(copier, node, &prototype->Object()) : nullptr;
        return copy ? copy->GetComponent<T>() : nullptr;
    }

    // The node's first child is the template of a list: copies of it are added until there are
    // `count` besides it, the first `count` copies are activated and the others deactivated, and
    // the template itself is deactivated. Nothing when the node has no child.
    static void SetChildrenCount(const SceneObjectCopier& copier, SceneObject* node, int count);

    // Moves the pivot without moving the rectangle.
    static void SetPivot(UiRect* rect, Vector2 pivot);
    // Moves the anchors without moving the rectangle's pivot point (as of the last layout).
    static void SetAnchor(UiRect* rect, Vector2 anchorMin, Vector2 anchorMax);
};

}  // namespace tidora
