/*
 * Keeps the panels of one canvas as a list of references and raises each added panel among its
 * siblings, which decides what is drawn on top. The references do not keep panels alive: a
 * destroyed one leaves a dead entry, which queries skip and RemovePanel sweeps out.
 */
#include "core/ui/PanelLayer.h"

#include <algorithm>

#include "core/ui/UIPanel.h"
#include "platform/content/ComponentTypes.h"
#include "platform/types/TypeBuilder.h"
#include "platform/ui/Canvas.h"

namespace tidora {

void PanelLayer::OnCreated() {
    // A canvas that is already set at this point is kept; the object's own is only a fallback.
    if (!m_canvas) {
        m_canvas = ObjectRef<Canvas>(GetComponent<Canvas>());
    }
}

void PanelLayer::SetCanvas(Canvas* canvas) {
    m_canvas = ObjectRef<Canvas>(canvas);
}

const CanvasScaler* PanelLayer::GetCanvasScaler() const {
    const Canvas* canvas = GetCanvas();
    // The pointer leads into the canvas, so it must not be kept beyond the canvas's life.
    return canvas ? &canvas->Scaler() : nullptr;
}

int PanelLayer::LayerOrder() const {
    const Canvas* canvas = GetCanvas();
    return canvas ? canvas->SortOrder() : 0;
}

void PanelLayer::AddPanel(UIPanel& panel) {
    const bool present =
        std::any_of(m_panels.begin(), m_panels.end(),
                    [&panel](const ObjectRef<UIPanel>& entry) { return entry.Get() == &panel; });
    // A panel already listed gets no second entry, yet it is still raised to the top below.
    if (!present) {
        m_panels.emplace_back(panel);
    }
    // Siblings draw in order, so the newest panel goes on top.
    panel.Object().SetAsLastSibling();
}

bool PanelLayer::RemovePanel(const UIPanel& panel) {
    const auto before = m_panels.size();
    std::erase_if(m_panels, [&panel](const ObjectRef<UIPanel>& entry) {
        return entry.Get() == &panel || !entry.IsAlive();
    });
    return m_panels.size() != before;
}

bool PanelLayer::HasPanel() const {
    // The list may hold only dead entries, so testing it for emptiness would not be enough.
    return std::any_of(m_panels.begin(), m_panels.end(),
                       [](const ObjectRef<UIPanel>& entry) { return entry.IsAlive(); });
}

std::vector<UIPanel*> PanelLayer::Panels() const {
    // The result is a separate list, so callers can add or remove panels while walking it.
    std::vector<UIPanel*> panels;
    for (const ObjectRef<UIPanel>& entry : m_panels) {
        if (UIPanel* panel = entry.Get()) {
            panels.push_back(panel);
        }
    }
    return panels;
}

void PanelLayer::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<PanelLayer>("Tidora.Core.UI.PanelLayer", "Tidora.Core.UI");
    // Content can supply only the canvas; panels join through AddPanel.
    components.Add<PanelLayer>(registry).Reference("m_canvas", &PanelLayer::m_canvas);
}

}  // namespace tidora
