/*
 * Holds what layout groups share: choosing the children to lay out, placing them, and finding the
 * size a rectangle prefers. A group gets its children from LaidOutChildren and positions each with
 * Place.
 */
#include "platform/ui/UiLayoutGroup.h"

#include "platform/content/ComponentTypes.h"
#include "platform/scene/SceneObject.h"
#include "platform/types/TypeBuilder.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayoutElement.h"
#include "platform/ui/UiRect.h"

namespace tidora {

std::vector<UiRect*> UiLayoutGroup::LaidOutChildren() const {
    std::vector<UiRect*> children;
    const SceneObject& object = Object();
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        SceneObject* child = object.Child(i);
        if (!child->IsActiveInHierarchy() || child->IsDestroyed()) {
            continue;
        }
        const UiLayoutElement* element = child->GetComponent<UiLayoutElement>();
        // A disabled layout element has no say, so its object is laid out like any other.
        if (element && element->IsEnabled() && element->IgnoresLayout()) {
            continue;
        }
        if (UiRect* rect = child->GetComponent<UiRect>()) {
            children.push_back(rect);
        }
    }
    return children;
}

// Overwrites the child's anchors and pivot with the parent's top-left corner, so whatever was set
// on them before is lost. The offset counts downwards but y goes up: (10, 20) is stored as (10,
// -20).
void UiLayoutGroup::Place(UiRect& child, Vector2 fromTopLeft, Vector2 size) {
    child.SetAnchors({0, 1}, {0, 1});
    child.SetPivot({0, 1});
    child.SetAnchoredPosition({fromTopLeft.x, -fromTopLeft.y});
    child.SetSizeDelta(size);
}

// The size delta is the starting value; an enabled group on the object replaces it, otherwise an
// enabled text does. A wrapping text uses wrapWidth when it is positive and its own width
// otherwise.
Vector2 PreferredSizeOf(const UiRect& rect, float wrapWidth) {
    Vector2 size = rect.SizeDelta();
    const UiLayoutElement* element = rect.GetComponent<UiLayoutElement>();
    if (const UiLayoutGroup* group = rect.GetComponent<UiLayoutGroup>(); group && group->IsEnabled()) {
        size = group->PreferredSize(rect);
    } else if (const Text* text = rect.GetComponent<Text>(); text && text->IsEnabled()) {
        // Wrapped to a width, so that a paragraph grows downwards.
        size = text->PreferredSize(!text->Wraps() ? -1 : wrapWidth > 0 ? wrapWidth : rect.SizeDelta().x);
    }
    if (element && element->IsEnabled()) {
        // Each axis is decided separately, and zero counts as a set size: a preference of (-1, 40)
        // keeps the content's width and forces the height to 40.
        size.x = element->PreferredWidth() >= 0 ? element->PreferredWidth() : size.x;
        size.y = element->PreferredHeight() >= 0 ? element->PreferredHeight() : size.y;
    }
    return size;
}

// The padding and alignment every layout group has; the groups name this type as their base.
void UiLayoutGroup::RegisterType(TypeRegistry& registry, ComponentTypes&) {
    registry.Register<UiLayoutGroup>("Tidora.UI.UiLayoutGroup", "Tidora.UI")
        .Property("m_padding", &UiLayoutGroup::Padding, &UiLayoutGroup::SetPadding)
        .Property(
            "m_childAlignment", [](const UiLayoutGroup& g) { return g.ChildAlignment(); },
            &UiLayoutGroup::SetChildAlignment);
}

}  // namespace tidora
