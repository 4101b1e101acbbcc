#pragma once

#include <memory>
#include <string>

#include "core/ui/UIPanel.h"
#include "gamecore/menu/MenuPanelData.h"
#include "platform/reactive/Disposable.h"
#include "platform/scene/ObjectRef.h"

namespace tidora {

class Button;
class ComponentTypes;
class TypeRegistry;
class GameCoreConfig;
class IStateComplete;
class Localization;
class ModulesController;
class Text;
class User;

// The framework's menu: the play control starts the level; after a completed level it asks for
// the rate-us module when the configuration allows it. It shows the number of the level it starts
// on the play control, read from the User when the menu is shown. The coins balance is the coins
// panel's.
//
// Content fields: "m_playButton" (the play control), "m_playText" (its label), "m_levelText" (the
// level number under it), "m_playTextKey" and "m_levelTextKey" (the
// localisation keys; the level text takes the named parameter "level_number"). A label whose key
// has no translation keeps its authored text.
class MenuPanel : public UiPanel<MenuPanelData> {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    static constexpr const char* RATE_US_MODULE = "RateUsModule";
    static constexpr const char* LEVEL_NUMBER_PARAMETER = "level_number";

    void Inject(DependencyContainer& container) override;
    void ShowPanel(bool showInstant) override;

    // Bound to the play control.
    void OnStartGame();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

    // Asks for "RateUsModule" when the menu follows a completed level and the configuration's
    // ShowRateUs is on.
    void TryShowRateUs();
    // Fills the texts from the player's record and keeps them in the current language until the
    // hide.
    void ShowPlayerState();

    std::shared_ptr<IStateComplete> m_stateComplete;
    std::shared_ptr<ModulesController> m_modulesController;
    std::shared_ptr<GameCoreConfig> m_gameCoreConfig;
    std::shared_ptr<User> m_user;
    std::shared_ptr<Localization> m_localization;

    ObjectRef<::tidora::Button> m_playButton;
    ObjectRef<Text> m_playText;
    ObjectRef<Text> m_levelText;
    std::string m_playTextKey = "menu_play";
    std::string m_levelTextKey = "level_number";

private:
    void RefreshLabels();

    Disposable m_playSubscription;
};

}  // namespace tidora
