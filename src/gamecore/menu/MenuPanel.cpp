/*
 * Drives the menu panel: it finds its services, wires the play control, and on a show fills the
 * labels and may ask for the rate-us module. The services are optional and are tested again where
 * they are used, so the panel still works when some are absent. The click subscription lasts from
 * OnCreated to OnDestroyed, while the language subscription is made at each show. CustomMenuPanel
 * calls ShowPlayerState and TryShowRateUs itself, with its curtain wait between them.
 */
#include "gamecore/menu/MenuPanel.h"

#include <map>
#include <string>
#include <vector>

#include "core/modules/ModulesController.h"
#include "core/ui/UIPanelAnimator.h"
#include "data/user/User.h"
#include "gamecore/config/GameCoreConfig.h"
#include "gamecore/states/GameStateInterfaces.h"
#include "platform/container/DependencyContainer.h"
#include "platform/content/ComponentTypes.h"
#include "platform/localization/Localization.h"
#include "platform/log/Log.h"
#include "platform/types/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiGraphic.h"  // completes the graphic reference that Button.h holds

namespace tidora {

void MenuPanel::Inject(DependencyContainer& container) {
    UIPanel::Inject(container);
    m_stateComplete = container.TryResolve<IStateComplete>();
    m_modulesController = container.TryResolve<ModulesController>();
    m_gameCoreConfig = container.TryResolve<GameCoreConfig>();
    m_user = container.TryResolve<User>();
    // Missing localisation gives no warning: the play label then keeps its authored text and the
    // level label shows the bare number.
    m_localization = container.TryResolve<Localization>();
    // The menu still shows without them; what each one drives is left out.
    if (!m_stateComplete) {
        Log::WarningFormat("Menu panel {0}: no IStateComplete, the play control does nothing", Name());
    }
    if (!m_modulesController) {
        Log::WarningFormat("Menu panel {0}: no ModulesController, the rate-us prompt is never asked for",
                           Name());
    }
    if (!m_gameCoreConfig) {
        Log::WarningFormat("Menu panel {0}: no GameCoreConfig, the rate-us prompt is never asked for",
                           Name());
    }
    if (!m_user) {
        Log::WarningFormat("Menu panel {0}: no User, the level keeps its authored text", Name());
    }
}

void MenuPanel::OnCreated() {
    UIPanel::OnCreated();
    if (::tidora::Button* button = m_playButton.Get()) {
        // The handler holds a bare pointer to this panel, so the subscription is kept in a member
        // and OnDestroyed disposes it before the base class is torn down.
        m_playSubscription = button->EventClick.Subscribe([this] { OnStartGame(); });
    } else {
        Log::WarningFormat("Menu panel {0} has no play control", Name());
    }
}

void MenuPanel::OnDestroyed() {
    m_playSubscription.Dispose();
    UIPanel::OnDestroyed();
}

void MenuPanel::ShowPanel(bool showInstant) {
    UIPanel::ShowPanel(showInstant);
    ShowPlayerState();
    TryShowRateUs();
}

void MenuPanel::OnStartGame() {
    if (m_stateComplete) {
        // The menu loads no level itself; it only reports that its state is complete.
        m_stateComplete->OnStateComplete();
    } else {
        Log::WarningFormat("Menu panel {0}: play asked for with no IStateComplete", Name());
    }
}

void MenuPanel::TryShowRateUs() {
    // A menu shown without data counts as one that does not follow a completed level.
    const bool levelCompleted = Data() && Data()->LevelCompleted;
    if (!levelCompleted || !m_gameCoreConfig || !m_gameCoreConfig->ShowRateUs) {
        return;
    }
    // Tested after the other conditions, so the warning appears only when a prompt would really
    // have been asked for.
    if (!m_modulesController) {
        Log::WarningFormat("Menu panel {0}: rate-us is due but there is no ModulesController", Name());
        return;
    }
    // The module's validator decides whether the prompt is due; without a configuration of that
    // name nothing is shown.
    if (!m_modulesController->TryShowModule(RATE_US_MODULE, nullptr)) {
        Log::InfoFormat("Menu panel {0}: the module {1} was not shown", Name(), RATE_US_MODULE);
    }
}

void MenuPanel::ShowPlayerState() {
    RefreshLabels();
    if (m_localization) {
        // The language passed by the event is ignored, since RefreshLabels asks the localisation
        // for the texts again.
        Subscribe(m_localization->EventLanguageChanged, [this](const std::string&) { RefreshLabels(); });
    }
}

void MenuPanel::RefreshLabels() {
    Text* play = m_playText.Get();
    if (play && m_localization) {
        if (const std::optional<std::string> label = m_localization->TryTranslate(m_playTextKey)) {
            play->SetText(*label);
        }
    }
    Text* level = m_levelText.Get();
    if (level && m_user) {
        // The number of the level the play control starts: after a completed level the index has
        // moved on while the stored number is set only when the next level starts.
        const std::string number = std::to_string(m_user->Data()->CurrentLevelIndex.Value() + 1);
        // The index counts from zero, so index 4 is shown as 5. The number goes in as a named
        // parameter, which lets each translation place it where its wording needs it.
        const std::map<std::string, std::string, std::less<>> named = {{LEVEL_NUMBER_PARAMETER, number}};
        level->SetText(m_localization ? m_localization->Translate(m_levelTextKey, {}, named) : number);
    }
}

void MenuPanel::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<MenuPanel>("Orvel.GameCore.UI.Panels.MenuPanel", "Orvel.GameCore")
        .Base<UIPanel>()
        .Field("m_playTextKey", &MenuPanel::m_playTextKey)
        .Field("m_levelTextKey", &MenuPanel::m_levelTextKey);
    // UIPanel keeps the animators, so that list is bound through its read, clear and add methods
    // instead of a member pointer. CustomMenuPanel repeats these references for its own entry, so
    // the two lists have to change together.
    components.Add<MenuPanel>(registry)
        .ReferenceList("m_animators", &UIPanel::Animators, &UIPanel::ClearAnimators, &UIPanel::AddAnimator)
        .Reference("m_playButton", &MenuPanel::m_playButton)
        .Reference("m_playText", &MenuPanel::m_playText)
        .Reference("m_levelText", &MenuPanel::m_levelText);
}

}  // namespace tidora
