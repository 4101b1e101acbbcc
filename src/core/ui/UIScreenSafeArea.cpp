/*
 * Fits a rectangle to the canvas's safe area by setting its two offset corners. Creation and the
 * device events end in the same resize, which works out both corners afresh, so repeated calls do
 * not add up.
 */
#include "core/ui/UIScreenSafeArea.h"

#include "core/ui/DeviceChange.h"
#include "platform/content/ComponentTypes.h"
#include "platform/types/TypeBuilder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

namespace tidora {

void UIScreenSafeArea::OnCreated() {
    FindMissing();
    Resize();
}

void UIScreenSafeArea::OnEnable() {
    // The callbacks capture this object, so they are held in a group that OnDisable disposes of.
    m_deviceChanges.Add(DeviceChange::OnResolutionChange.Subscribe([this](Vector2) { Resize(); }));
    m_deviceChanges.Add(DeviceChange::OnOrientationChange.Subscribe([this](ScreenOrientation) { Resize(); }));
}

void UIScreenSafeArea::OnDisable() {
    m_deviceChanges.Dispose();
}

void UIScreenSafeArea::FindMissing() {
    if (!m_rect) {
        m_rect = ObjectRef<UiRect>(GetComponent<UiRect>());
    }
    if (!m_canvas) {
        m_canvas = ObjectRef<Canvas>(GetComponentInParent<Canvas>(true));
    }
}

void UIScreenSafeArea::Resize() {
    FindMissing();
    Canvas* canvas = m_canvas.Get();
    UiRect* rect = m_rect.Get();
    if (canvas == nullptr || rect == nullptr) {
        return;
    }
    const UiPadding insets = canvas->SafeAreaInsets();
    rect->SetOffsetMin({m_LeftSide ? insets.left : 0.0f, m_BottomSide ? insets.bottom : 0.0f});
    // The maximum corner moves inwards by negative offsets. With insets of 44 at the top and 34 at
    // the bottom, none at the sides and every side on, the minimum is (0, 34) and the maximum (0,
    // -44); a side switched off gets 0.
    rect->SetOffsetMax({m_RightSide ? -insets.right : 0.0f, m_UpSide ? -insets.top : 0.0f});
}

void UIScreenSafeArea::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<UIScreenSafeArea>("Tidora.Core.UI.UIScreenSafeArea", "Tidora.Core.UI")
        .Field("m_LeftSide", &UIScreenSafeArea::m_LeftSide)
        .Field("m_RightSide", &UIScreenSafeArea::m_RightSide)
        .Field("m_UpSide", &UIScreenSafeArea::m_UpSide)
        .Field("m_BottomSide", &UIScreenSafeArea::m_BottomSide);
    components.Add<UIScreenSafeArea>(registry)
        .Reference("m_CanvasScaler", &UIScreenSafeArea::m_canvas)
        .Reference("m_rect", &UIScreenSafeArea::m_rect);
}

}  // namespace tidora
