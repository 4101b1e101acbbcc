#pragma once

#include "core/ui/UiAnimatedWidget.h"
#include "gamecore/result/ResultWidgetData.h"
#include "platform/scene/ObjectRef.h"

namespace tidora {

class ComponentTypes;
class TypeRegistry;

// The headline of the result panel: the win group after a won play, the lose group otherwise.
//
// Content fields: "m_winGroup", "m_loseGroup" (objects), "m_animator".
class ResultTitleWidget : public UiAnimatedWidgetOf<ResultTitleWidgetData> {
public:
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    void ShowWidget(UIPanelDataPtr widgetData, bool immediate) override;

    ObjectRef<SceneObject> m_winGroup;
    ObjectRef<SceneObject> m_loseGroup;
};

}  // namespace tidora
