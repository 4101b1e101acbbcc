#pragma once

#include <vector>

#include "platform/container/DependencyContainer.h"

namespace tidora {

class BaseModule;
class SceneObject;

// Installs a module from the objects of its scene or template into the module's container: the
// state behaviours of every animator below the roots (made and registered by that container, see
// StateBehaviourTypes), then every module part below the roots (inactive ones too) by class rank
// (module, then view, then UI, then anything else), then initialises them, then registers the
// module through a Registrator and builds the container, which injects the behaviours. The
// container must hold the ModuleContext of the module.
class ModuleBindings {
public:
    static void Install(DependencyContainer& container, const std::vector<SceneObject*>& roots);
    static void CreateStateBehaviours(DependencyContainer& container, const std::vector<SceneObject*>& roots);
    // 1 module, 2 view, 3 UI; any other part is logged and sorts last.
    static int ClassRank(const BaseModule& part);
};

}  // namespace tidora
