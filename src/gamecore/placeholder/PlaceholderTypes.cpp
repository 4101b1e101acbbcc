/*
 * Describes the placeholder level and mode to the type registry and the component table, so that
 * content can name them and fill their members. Plain values are listed as fields of the
 * registered type, and links to other objects as references of the component entry.
 */
#include "gamecore/placeholder/PlaceholderTypes.h"

#include "gamecore/placeholder/PlaceholderLevel.h"
#include "gamecore/placeholder/PlaceholderMode.h"
#include "platform/animation/Animator.h"
#include "platform/content/ComponentTypes.h"
#include "platform/types/TypeBuilder.h"
#include "platform/types/TypeRegistry.h"

namespace tidora {

void RegisterPlaceholderTypes(TypeRegistry& registry, ComponentTypes& components) {
    constexpr const char* ASSEMBLY = "Tidora.GameCore";
    registry.Register<PlaceholderLevel>("Tidora.GameCore.PlaceholderLevel", ASSEMBLY)
        .Base<LevelInfo>()
        .Field("m_doorClosedState", &PlaceholderLevel::m_doorClosedState)
        .Field("m_doorOpenTrigger", &PlaceholderLevel::m_doorOpenTrigger);
    components.Add<PlaceholderLevel>(registry)
        .Reference("m_modesParent", &PlaceholderLevel::m_modesParent)
        .Reference("m_door", &PlaceholderLevel::m_door);

    registry.Register<PlaceholderMode>("Tidora.GameCore.PlaceholderMode", ASSEMBLY)
        .Field("m_completeAfterSeconds", &PlaceholderMode::m_completeAfterSeconds)
        .Field("m_completeOnTap", &PlaceholderMode::m_completeOnTap);
    // No references follow, since the mode's content settings are just the two plain values above.
    components.Add<PlaceholderMode>(registry);
}

}  // namespace tidora
