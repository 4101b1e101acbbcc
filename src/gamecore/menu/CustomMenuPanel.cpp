// The play control only, until the menu is drawn.
#include "gamecore/menu/CustomMenuPanel.h"
namespace tidora {
void CustomMenuPanel::RegisterType(TypeRegistry&, ComponentTypes&) {}
void CustomMenuPanel::ShowPanel(bool showInstant) {
    UIPanel::ShowPanel(showInstant);
}
void CustomMenuPanel::AfterCurtain() {}
}  // namespace tidora
