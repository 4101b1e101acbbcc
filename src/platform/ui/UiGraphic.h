#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiDrawList.h"

namespace tidora {

class ComponentTypes;
class TypeRegistry;

class UiRect;

// What a graphic needs to draw itself: its rectangle, the canvas scale (surface units per
// canvas unit) and the alpha of the canvas groups above it.
struct UiDrawContext {
    const UiRect& rect;
    UiBox box;        // the rectangle on the canvas surface
    float scale = 1;  // canvas units → surface units, for radii and font sizes
    float alpha = 1;  // product of the enclosing canvas groups
    int sortOrder = 0;
};

// Something visible on a UI rectangle: an image, a text or a shape. It has a colour, and it is a
// touch target (it stops touches from reaching what lies below) unless that is switched off.
// It is drawn and touched only on an object with a UiRect under a canvas; it does not add the
// rectangle itself, so that whoever builds the object places it.
class UiGraphic : public Component {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    bool IsTouchTarget() const { return m_touchTarget; }
    void SetTouchTarget(bool target) { m_touchTarget = target; }

    // Appends this graphic's commands (on the canvas surface; the canvas maps them to screen).
    virtual void Emit(UiDrawList& list, const UiDrawContext& context) const = 0;
    // Called by the canvas once its rectangle is known, before anything reads it.
    virtual void OnLayout(const UiRect&) {}

protected:
    explicit UiGraphic(Color color = Color::White()) : m_color(color) {}

private:
    Color m_color;
    bool m_touchTarget = true;
};

}  // namespace tidora
