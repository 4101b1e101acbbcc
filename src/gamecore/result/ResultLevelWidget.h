#pragma once

#include <memory>
#include <string>

#include "core/ui/UiAnimatedWidget.h"
#include "gamecore/result/ResultWidgetData.h"
#include "platform/reactive/Disposable.h"
#include "platform/scene/ObjectRef.h"
#include "platform/ui/Text.h"

namespace tidora {

class ComponentTypes;
class DependencyContainer;
class Localization;
class Text;
class TypeRegistry;

// The number of the level just played, through the localisation parameter "level_number" of its
// text; kept in the current language while shown. Without a translation the number alone shows.
//
// Content fields: "m_levelText" (the text), "m_levelTextKey" (default "level_number"), "m_animator".
class ResultLevelWidget : public UiAnimatedWidgetOf<ResultLevelWidgetData> {
public:
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    static constexpr const char* LEVEL_NUMBER_PARAMETER = "level_number";

    void Inject(DependencyContainer& container);
    void ShowWidget(UIPanelDataPtr widgetData, bool immediate) override;
    void HideWidget(bool immediate) override;

    ObjectRef<Text> m_levelText;
    std::string m_levelTextKey = "level_number";

protected:
    // The value of "level_number" for the shown record.
    virtual std::string LevelNumberText(const ResultLevelWidgetData& data) const;
    void RefreshText();

    std::shared_ptr<Localization> m_localization;

private:
    Disposable m_languageSubscription;
};

}  // namespace tidora
