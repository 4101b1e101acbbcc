// The play control only, until the menu is drawn.
#include "gamecore/menu/MenuPanel.h"
#include "core/modules/ModulesController.h"
#include "gamecore/config/GameCoreConfig.h"
#include "gamecore/states/GameStateInterfaces.h"
#include "platform/container/DependencyContainer.h"
namespace tidora {
void MenuPanel::RegisterType(TypeRegistry&, ComponentTypes&) {}
void MenuPanel::Inject(DependencyContainer& container) {
    UIPanel::Inject(container);
    m_stateComplete = container.TryResolve<IStateComplete>();
}
void MenuPanel::ShowPanel(bool showInstant) {
    UIPanel::ShowPanel(showInstant);
}
void MenuPanel::OnStartGame() {
    if (m_stateComplete)
        m_stateComplete->OnStateComplete();
}
void MenuPanel::TryShowRateUs() {}
}  // namespace tidora
