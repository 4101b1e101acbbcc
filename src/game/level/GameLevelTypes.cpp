/*
 * Gathers the type registrations of the level code in one call, passing the same two registries to
 * each class in turn. It has to run before content that uses these types is loaded.
 */
#include "game/level/GameLevelTypes.h"

#include "game/level/AddUICameraToStack.h"
#include "game/level/AnimationScroller.h"
#include "game/level/CamerasManager.h"
#include "game/level/CustomResultLevelWidget.h"
#include "game/level/GameConfig.h"
#include "game/level/GamePanel.h"
#include "game/level/HudButtonWidget.h"
#include "game/level/ProgressWidget.h"
#include "game/level/RefrigeratorController.h"
#include "game/level/SceneGameInstaller.h"
#include "game/level/TidoraLevelInfo.h"
#include "game/level/TutorFinger.h"

namespace tidora {

void RegisterGameLevelTypes(TypeRegistry& registry, ComponentTypes& components) {
    // GameConfig takes only the type registry because it is a config asset and not a component. A
    // new component for content needs its own RegisterType call in this list.
    GameConfig::RegisterType(registry);
    RefrigeratorController::RegisterType(registry, components);
    TidoraLevelInfo::RegisterType(registry, components);
    TutorFinger::RegisterType(registry, components);
    ProgressWidget::RegisterType(registry, components);
    CustomResultLevelWidget::RegisterType(registry, components);
    HudButtonWidget::RegisterType(registry, components);
    GamePanel::RegisterType(registry, components);
    CamerasManager::RegisterType(registry, components);
    SceneGameInstaller::RegisterType(registry, components);
    AnimationScroller::RegisterType(registry, components);
    AddUICameraToStack::RegisterType(registry, components);
}

}  // namespace tidora
