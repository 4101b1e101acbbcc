#pragma once

#include <memory>

#include "core/ui/UIPanel.h"
#include "gamecore/menu/MenuPanelData.h"

namespace tidora {

class ComponentTypes;
class TypeRegistry;
class GameCoreConfig;
class IStateComplete;
class ModulesController;

// The framework's menu: the play control starts the level; after a completed level it asks for
// the rate-us module when the configuration allows it.
class MenuPanel : public UiPanel<MenuPanelData> {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    void Inject(DependencyContainer& container) override;
    void ShowPanel(bool showInstant) override;

    // Bound to the play control.
    void OnStartGame();

protected:
    // Asks for "RateUsModule" when the menu follows a completed level and the configuration's
    // ShowRateUs is on.
    void TryShowRateUs();

    std::shared_ptr<IStateComplete> m_stateComplete;
    std::shared_ptr<ModulesController> m_modulesController;
    std::shared_ptr<GameCoreConfig> m_gameCoreConfig;
};

}  // namespace tidora
