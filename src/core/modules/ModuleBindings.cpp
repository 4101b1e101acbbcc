#include "core/modules/ModuleBindings.h"

#include <algorithm>
#include <limits>

#include "core/commands/TypeName.h"
#include "core/modules/Module.h"
#include "core/modules/ModuleContext.h"
#include "core/modules/Registrator.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

namespace tidora {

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

void ModuleBindings::Install(DependencyContainer& container, const std::vector<SceneObject*>& roots) {
    std::vector<std::pair<int, BaseModule*>> parts;
    for (SceneObject* root : roots) {
        if (root == nullptr) {
            continue;
        }
        for (BaseModule* part : root->GetComponentsInChildren<BaseModule>(true)) {
            parts.emplace_back(ClassRank(*part), part);
        }
    }
    std::stable_sort(parts.begin(), parts.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [rank, part] : parts) {
        part->InstallBindings(container);
    }
    for (auto& [rank, part] : parts) {
        part->Init(container);
    }
    container.BindInterfacesAndSelfTo<Registrator, IDisposableService>().AsSingle().NonLazy();
    container.Build();
}

}  // namespace tidora
