#pragma once

#include <string>

#include "core/ui/UiAnimatedWidget.h"
#include "gamecore/result/ResultWidgetData.h"
#include "platform/scene/ObjectRef.h"
#include "platform/ui/Text.h"

namespace tidora {

class ComponentTypes;
class Text;
class TypeRegistry;

// The value the level aimed at, written after an authored format.
//
// Content fields: "m_targetParameterValueText", "m_targetParameterValueFormat" (default
// "{0:0.00} CpS"), "m_animator".
class TargetParameterWidget : public UiAnimatedWidgetOf<TargetParameterWidgetData> {
public:
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    void ShowWidget(UIPanelDataPtr widgetData, bool immediate) override;

    ObjectRef<Text> m_targetParameterValueText;
    std::string m_targetParameterValueFormat = "{0:0.00} CpS";
};

}  // namespace tidora
