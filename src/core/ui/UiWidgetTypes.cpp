/*
 * Describes the popup and widget components to the type registry and the component table, so that
 * content files can name them and fill them in. Each type is first registered with its plain
 * fields and properties, then added as a component with the references it takes. Names bind
 * straight to members where the stored value can be used as it is; the curve and the 3D slot's
 * bounds go through conversion functions instead.
 */
#include "core/ui/UiWidgetTypes.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/ui/ButtonWidget.h"
#include "core/ui/ComponentPool.h"
#include "core/ui/ConfirmPopupPanel.h"
#include "core/ui/DeviceChange.h"
#include "core/ui/DialoguePopupPanel.h"
#include "core/ui/NotificationPopupPanel.h"
#include "core/ui/TransactPanel.h"
#include "core/ui/UI3DObject.h"
#include "core/ui/UICurveLayoutGroup.h"
#include "core/ui/UIPanelAnimator.h"
#include "core/ui/UIScreenSafeArea.h"
#include "core/ui/UiAnimatedWidget.h"
#include "platform/animation/Animator.h"
#include "platform/content/ComponentTypes.h"
#include "platform/types/TypeBuilder.h"
#include "platform/types/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiGraphic.h"  // completes the graphic reference that Button.h holds
#include "platform/ui/UiRect.h"

namespace tidora {

namespace {

constexpr const char* ASSEMBLY = "Tidora.Core.UI";

// The UIPanel base must be registered (by the UI installer) for Base<UIPanel> to resolve.
template <typename T>
TypeBuilder<T> RegisterPanel(TypeRegistry& registry, std::string_view fullName) {
    TypeBuilder<T> builder = registry.Register<T>(std::string(fullName), ASSEMBLY);
    // The template keyword is needed because the builder's type depends on T; without it the <
    // would be read as a comparison.
    builder.template Base<UIPanel>();
    return builder;
}

}  // namespace

void RegisterUiWidgetTypes(TypeRegistry& registry, ComponentTypes& components) {
    RegisterPanel<ConfirmPopupPanel>(registry, ConfirmPopupPanel::FULL_NAME);
    // The animator list belongs to the UIPanel base and is reached through its read, clear and add
    // methods, while the other references bind to members of the popup itself. The panels below
    // repeat this entry, as references are listed for each component separately.
    components.Add<ConfirmPopupPanel>(registry)
        .ReferenceList("m_animators", &UIPanel::Animators, &UIPanel::ClearAnimators, &UIPanel::AddAnimator)
        .Reference("m_message", &ConfirmPopupPanel::m_message)
        .Reference("m_buttonName", &ConfirmPopupPanel::m_buttonName)
        .Reference("m_button", &ConfirmPopupPanel::m_button);

    RegisterPanel<DialoguePopupPanel>(registry, DialoguePopupPanel::FULL_NAME);
    components.Add<DialoguePopupPanel>(registry)
        .ReferenceList("m_animators", &UIPanel::Animators, &UIPanel::ClearAnimators, &UIPanel::AddAnimator)
        .Reference("m_message", &DialoguePopupPanel::m_message)
        .Reference("m_confirmButtonName", &DialoguePopupPanel::m_confirmButtonName)
        .Reference("m_declineButtonName", &DialoguePopupPanel::m_declineButtonName)
        .Reference("m_confirmButton", &DialoguePopupPanel::m_confirmButton)
        .Reference("m_declineButton", &DialoguePopupPanel::m_declineButton);

    RegisterPanel<NotificationPopupPanel>(registry, NotificationPopupPanel::FULL_NAME);
    components.Add<NotificationPopupPanel>(registry)
        .ReferenceList("m_animators", &UIPanel::Animators, &UIPanel::ClearAnimators, &UIPanel::AddAnimator)
        .Reference("m_message", &NotificationPopupPanel::m_message);

    RegisterPanel<TransactPanel>(registry, TransactPanel::FULL_NAME);
    // The base's list m_animators and this panel's single m_animator are separate references, and
    // content can set both.
    components.Add<TransactPanel>(registry)
        .ReferenceList("m_animators", &UIPanel::Animators, &UIPanel::ClearAnimators, &UIPanel::AddAnimator)
        .Reference("m_animator", &TransactPanel::m_animator);

    registry.Register<UiAnimatedWidget>("Tidora.Core.UI.UiAnimatedWidget", ASSEMBLY);
    components.Add<UiAnimatedWidget>(registry).Reference("m_animator", &UiAnimatedWidget::m_animator);

    // UiAnimatedWidget is registered just above so that Base can find it; keep this block after
    // it.
    registry.Register<ButtonWidget>("Tidora.Core.UI.ButtonWidget", ASSEMBLY)
        .Base<UiAnimatedWidget>()
        .Field("m_clickTrigger", &ButtonWidget::m_clickTrigger);
    components.Add<ButtonWidget>(registry)
        .Reference("m_animator", &UiAnimatedWidget::m_animator)
        .Reference("m_button", &ButtonWidget::m_button)
        .Reference("m_clickAnimator", &ButtonWidget::m_clickAnimator);

    registry.Register<UIScreenSafeArea>("Tidora.Core.UI.UIScreenSafeArea", ASSEMBLY)
        .Field("m_LeftSide", &UIScreenSafeArea::m_LeftSide)
        .Field("m_RightSide", &UIScreenSafeArea::m_RightSide)
        .Field("m_UpSide", &UIScreenSafeArea::m_UpSide)
        .Field("m_BottomSide", &UIScreenSafeArea::m_BottomSide);
    // Content knows the canvas reference as m_CanvasScaler, so the name has to stay although the
    // member is called m_canvas.
    components.Add<UIScreenSafeArea>(registry)
        .Reference("m_CanvasScaler", &UIScreenSafeArea::m_canvas)
        .Reference("m_rect", &UIScreenSafeArea::m_rect);

    // Has no content fields and is registered by name alone. UIScreenSafeArea listens to the
    // events of this class.
    registry.Register<DeviceChange>("Tidora.Core.UI.DeviceChange", ASSEMBLY);
    components.Add<DeviceChange>(registry);

    // The curve's keys as points: x the time, y the value; linear between them.
    registry.Register<UICurveLayoutGroup>("Tidora.Core.UI.UICurveLayoutGroup", ASSEMBLY)
        .Property(
            "m_animationCurve",
            [](const UICurveLayoutGroup& group) {
                // Only time and value are handed out. A key's interpolation is not, so a curve
                // that is read and written back comes out linear throughout.
                std::vector<Vector2> points;
                for (const Keyframe& key : group.m_animationCurve.keys) {
                    points.push_back({key.time, key.value});
                }
                return points;
            },
            [](UICurveLayoutGroup& group, std::vector<Vector2> points) {
                std::vector<Keyframe> keys;
                for (const Vector2& point : points) {
                    keys.push_back({point.x, point.y, KeyInterpolation::Linear});
                }
                // Points may be listed in any order. Given (1, 5), (0, 2), (1, 7), the keys get
                // the times 0, 1, 1 and the values 2, 5, 7: the stable sort keeps points of equal
                // time as listed, and none is dropped.
                std::stable_sort(keys.begin(), keys.end(),
                                 [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
                group.SetCurve(std::move(keys));
            })
        .Field("m_curveStepsCount", &UICurveLayoutGroup::m_curveStepsCount);
    components.Add<UICurveLayoutGroup>(registry);

    registry.Register<UI3DObject>("Tidora.Core.UI.UI3DObject", ASSEMBLY)
        .Property(
            "m_BorderCenter", [](const UI3DObject& slot) { return slot.m_BorderBounds.Centre(); },
            [](UI3DObject& slot, Vector3 center) {
                // Each of the two setters changes one half of the bounds and passes the current
                // other half back in, so centre and size can be set in either order. With centre
                // (0, 0, 0) and size (1, 1, 1), a new centre (0, 2, 0) goes in with the size (1,
                // 1, 1).
                slot.SetBorderBounds(center, slot.m_BorderBounds.Size());
            })
        .Property(
            "m_BorderSize", [](const UI3DObject& slot) { return slot.m_BorderBounds.Size(); },
            [](UI3DObject& slot, Vector3 size) { slot.SetBorderBounds(slot.m_BorderBounds.Centre(), size); })
        .Field("m_EulerAngles", &UI3DObject::m_EulerAngles);
    components.Add<UI3DObject>(registry);

    registry.Register<ImagePool>("Tidora.Core.UI.ImagePool", ASSEMBLY);
    components.Add<ImagePool>(registry).Reference("m_proto", &ImagePool::m_proto);
    registry.Register<TransformPool>("Tidora.Core.UI.TransformPool", ASSEMBLY);
    components.Add<TransformPool>(registry).Reference("m_proto", &TransformPool::m_proto);
}

}  // namespace tidora
