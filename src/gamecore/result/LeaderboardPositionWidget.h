#pragma once

#include <string>
#include <vector>

#include "core/ui/UiAnimatedWidget.h"
#include "gamecore/result/ResultWidgetData.h"
#include "platform/scene/ObjectRef.h"
#include "platform/ui/Text.h"

namespace tidora {

class ComponentTypes;
class Text;
class TypeRegistry;

// The player's place on the leaderboard: a crown for the first place, and the place as an
// ordinal ("1st!", "2nd", "3rd", "4th"); places past the list show no text.
//
// Content fields: "m_crown" (object), "m_positionText", "m_ordinalNumbers" (one format per place,
// from the first), "m_animator".
class LeaderboardPositionWidget : public UiAnimatedWidgetOf<LeaderboardPositionData> {
public:
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    void ShowWidget(UIPanelDataPtr widgetData, bool immediate) override;

    // The text shown for a place.
    std::string PositionText(int position) const;

    ObjectRef<SceneObject> m_crown;
    ObjectRef<Text> m_positionText;
    std::vector<std::string> m_ordinalNumbers = {"{0}st!", "{0}nd", "{0}rd", "{0}th"};
};

}  // namespace tidora
