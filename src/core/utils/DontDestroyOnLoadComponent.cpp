/*
 * Hands the component's own object to the scene manager at start.
 */
#include "core/utils/DontDestroyOnLoadComponent.h"

#include "platform/scene/SceneManager.h"

namespace tidora {

void DontDestroyOnLoadComponent::Start() {
    Manager().DontDestroyOnLoad(Object());
}

}  // namespace tidora
