#pragma once

#include <string>

#include "core/ui/UiAnimatedWidget.h"
#include "gamecore/result/ResultWidgetData.h"
#include "platform/scene/ObjectRef.h"

namespace tidora {

class ComponentTypes;
class Text;
class TypeRegistry;

// The game's level widget: "N-M", the level and the sub-level, on the HUD and the win screen. A
// plain level record (no sub-level) shows the level number alone.
//
// Content fields: "m_text" (the label) and the animated part of UiAnimatedWidget.
class CustomResultLevelWidget : public UiAnimatedWidgetOf<ResultLevelWidgetData> {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    void ShowWidget(UIPanelDataPtr widgetData, bool immediate) override;
    // What the label says for the record.
    static std::string TextOf(const ResultLevelWidgetData& data);

    Text* Label() const { return m_text.Get(); }

private:
    ObjectRef<Text> m_text;
};

}  // namespace tidora
