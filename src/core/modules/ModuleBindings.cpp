/*
 * Wires the objects under the given roots into a module's container. Install creates the
 * animators' state behaviours, gathers the module parts, orders them by ClassRank, lets them all
 * bind, then initialises them and builds the container last.
 */
#include "core/modules/ModuleBindings.h"

#include <algorithm>
#include <limits>

#include "core/commands/TypeName.h"
#include "core/modules/Module.h"
#include "core/modules/ModuleContext.h"
#include "core/modules/Registrator.h"
#include "core/modules/StateBehaviourTypes.h"
#include "platform/animation/Animator.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

namespace tidora {

// The first matching class decides, and lower ranks go first. An unknown type is logged and gets
// the largest int, so it is still installed, but after the known ones.
int ModuleBindings::ClassRank(const BaseModule& part) {
    if (dynamic_cast<const Module*>(&part) != nullptr) {
        return 1;
    }
    if (dynamic_cast<const ModuleViewBase*>(&part) != nullptr) {
        return 2;
    }
    if (dynamic_cast<const DependedUiBase*>(&part) != nullptr) {
        return 3;
    }
    Log::ErrorFormat("Unknown base type for {0}", ReadableTypeName(typeid(part)));
    return std::numeric_limits<int>::max();
}

void ModuleBindings::CreateStateBehaviours(DependencyContainer& container,
                                           const std::vector<SceneObject*>& roots) {
    std::shared_ptr<StateBehaviourTypes> types = container.TryResolve<StateBehaviourTypes>();
    for (SceneObject* root : roots) {
        if (root == nullptr) {
            continue;
        }
        for (Animator* animator : root->GetComponentsInChildren<Animator>(true)) {
            if (!animator->HasBehavioursToCreate()) {
                continue;
            }
            // Reached only for an animator with behaviours to create, so roots without any need no
            // bound types.
            if (!types) {
                Log::ErrorFormat(
                    "The animator on '{0}' names state behaviours, but no behaviour types are bound",
                    animator->Object().Name());
                continue;
            }
            animator->CreateBehaviours([&](std::string_view name) { return types->Create(name, container); });
        }
    }
}

void ModuleBindings::Install(DependencyContainer& container, const std::vector<SceneObject*>& roots) {
    CreateStateBehaviours(container, roots);
    std::vector<std::pair<int, BaseModule*>> parts;
    for (SceneObject* root : roots) {
        if (root == nullptr) {
            continue;
        }
        for (BaseModule* part : root->GetComponentsInChildren<BaseModule>(true)) {
            parts.emplace_back(ClassRank(*part), part);
        }
    }
    // Ranks found as 2, 3, 1, 2 become 1, 2, 2, 3; the sort is stable, so parts of equal rank keep
    // the order in which they were found.
    std::stable_sort(parts.begin(), parts.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [rank, part] : parts) {
        part->InstallBindings(container);
    }
    // A separate loop, so every part has added its bindings before the first Init runs and may
    // look for another part's.
    for (auto& [rank, part] : parts) {
        part->Init(container);
    }
    // Has to be bound before Build, so that the finished container includes it.
    container.BindInterfacesAndSelfTo<Registrator, IDisposableService>().AsSingle().NonLazy();
    container.Build();
}

}  // namespace tidora
