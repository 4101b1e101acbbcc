/*
 * Gathers the registration of the UI framework's types into one call. The tuning asset is
 * described here directly, while the scene components describe themselves through their own static
 * RegisterType, which receives both registries.
 */
#include "core/ui/CoreUiTypes.h"

#include "core/ui/ButtonWidget.h"
#include "core/ui/ComponentPool.h"
#include "core/ui/ConfirmPopupPanel.h"
#include "core/ui/CoreUIConfig.h"
#include "core/ui/DeviceChange.h"
#include "core/ui/DialoguePopupPanel.h"
#include "core/ui/LoadingPanel.h"
#include "core/ui/NotificationPopupPanel.h"
#include "core/ui/PanelLayer.h"
#include "core/ui/TransactPanel.h"
#include "core/ui/UI3DObject.h"
#include "core/ui/UICurveLayoutGroup.h"
#include "core/ui/UIManager.h"
#include "core/ui/UIPanel.h"
#include "core/ui/UIPanelAnimator.h"
#include "core/ui/UIScreenSafeArea.h"
#include "core/ui/UiAnimatedWidget.h"
#include "platform/animation/Animator.h"
#include "platform/types/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiGraphic.h"  // completes the graphic reference that Button.h holds
#include "platform/ui/UiRect.h"

namespace tidora {

void RegisterCoreUiTypes(TypeRegistry& registry, ComponentTypes& components) {
    // This plain struct has no RegisterType of its own and goes into the type registry alone, as
    // it is data and not a component. The quoted field name is separate from the C++ member, so
    // renaming the member must leave the string as it is.
    registry.Register<CoreUIConfig>("Tidora.Core.UI.CoreUIConfig", "Tidora.Core.UI")
        .Field("NotificationLifeTimeSeconds", &CoreUIConfig::NotificationLifeTimeSeconds);

    UIManager::RegisterType(registry, components);
    PanelLayer::RegisterType(registry, components);
    UIPanelAnimator::RegisterType(registry, components);
    // Bases come ahead of the types that name them: UIPanel before ConfirmPopupPanel and
    // DialoguePopupPanel, and UiAnimatedWidget before ButtonWidget. Keep to this order when adding
    // a type.
    UIPanel::RegisterType(registry, components);
    LoadingPanel::RegisterType(registry, components);
    ConfirmPopupPanel::RegisterType(registry, components);
    DialoguePopupPanel::RegisterType(registry, components);
    NotificationPopupPanel::RegisterType(registry, components);
    TransactPanel::RegisterType(registry, components);
    UiAnimatedWidget::RegisterType(registry, components);
    ButtonWidget::RegisterType(registry, components);
    UIScreenSafeArea::RegisterType(registry, components);
    DeviceChange::RegisterType(registry, components);
    UICurveLayoutGroup::RegisterType(registry, components);
    UI3DObject::RegisterType(registry, components);
    ImagePool::RegisterType(registry, components);
    TransformPool::RegisterType(registry, components);
}

}  // namespace tidora
