/*
 * Writes a level number into a text, inside a translated phrase where one exists. ShowWidget hands
 * the record to the base class first, because RefreshText reads it back through Data(), and then
 * listens for language changes that run RefreshText again. HideWidget ends that listening.
 * LevelNumberText is virtual, so a derived widget can change the number's wording and keep the
 * rest.
 */
#include "gamecore/result/ResultLevelWidget.h"

#include <map>

#include "platform/container/DependencyContainer.h"
#include "platform/content/ComponentTypes.h"
#include "platform/localization/Localization.h"
#include "platform/types/TypeBuilder.h"
#include "platform/ui/Text.h"

namespace tidora {

void ResultLevelWidget::Inject(DependencyContainer& container) {
    // Localisation is optional; the later uses check for null.
    m_localization = container.TryResolve<Localization>();
}

void ResultLevelWidget::ShowWidget(UIPanelDataPtr widgetData, bool immediate) {
    UiAnimatedWidgetOf::ShowWidget(std::move(widgetData), immediate);
    RefreshText();
    if (m_localization) {
        m_languageSubscription =
            m_localization->EventLanguageChanged.Subscribe([this](const std::string&) { RefreshText(); });
    }
}

void ResultLevelWidget::HideWidget(bool immediate) {
    // Dropped before the base class hides, so a language change no longer rewrites the text from
    // then on.
    m_languageSubscription.Dispose();
    UiAnimatedWidgetOf::HideWidget(immediate);
}

std::string ResultLevelWidget::LevelNumberText(const ResultLevelWidgetData& data) const {
    return std::to_string(data.LevelNumber);
}

void ResultLevelWidget::RefreshText() {
    Text* text = m_levelText.Get();
    // Without a text or a record nothing is written, and whatever the text held stays.
    if (text == nullptr || !Data()) {
        return;
    }
    const std::string number = LevelNumberText(*Data());
    // The number is passed by name, so a translation can place it where its language needs it.
    const std::map<std::string, std::string, std::less<>> named = {{LEVEL_NUMBER_PARAMETER, number}};
    text->SetText(m_localization && m_localization->TryTranslate(m_levelTextKey)
                      ? m_localization->Translate(m_levelTextKey, {}, named)
                      : number);
}

void ResultLevelWidget::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry
        .Register<ResultLevelWidget>("Orvel.ResultScreen.UI.Widgets.ResultLevelWidget", "Orvel.ResultScreen")
        .Base<UiAnimatedWidget>()
        .Field("m_levelTextKey", &ResultLevelWidget::m_levelTextKey);
    components.Add<ResultLevelWidget>(registry)
        .Reference("m_animator", &ResultLevelWidget::m_animator)
        .Reference("m_levelText", &ResultLevelWidget::m_levelText);
}

}  // namespace tidora
