#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace tidora {

class ComponentTypes;
class TypeRegistry;

class Canvas;
struct CanvasScaler;
class UIPanel;

// One layer of the UI: a canvas whose sort order is the layer's order, and the panels on it in
// the order they were added (later ones are drawn above earlier ones).
class PanelLayer : public Component {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    // The canvas of the layer; the object's own Canvas unless one was set.
    Canvas* GetCanvas() const { return m_canvas.Get(); }
    void SetCanvas(Canvas* canvas);
    const CanvasScaler* GetCanvasScaler() const;
    // The canvas's sort order (0 without a canvas).
    int LayerOrder() const;

    // Adds the panel (once) as the topmost of the layer.
    void AddPanel(UIPanel& panel);
    // False when the panel was not on the layer.
    bool RemovePanel(const UIPanel& panel);
    bool HasPanel() const;
    // The live panels, bottom first.
    std::vector<UIPanel*> Panels() const;

protected:
    void OnCreated() override;

private:
    friend class UIInstaller;

    ObjectRef<Canvas> m_canvas;
    std::vector<ObjectRef<UIPanel>> m_panels;
};

}  // namespace tidora
