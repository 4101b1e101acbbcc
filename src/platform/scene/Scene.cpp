/*
 * Answers each query by locking the handle's weak pointer at that moment, so a handle kept after
 * its scene state is gone yields an empty name or list, -1, 0, false or null rather than stale
 * data.
 */
#include "platform/scene/Scene.h"

#include "platform/scene/SceneObject.h"

namespace tidora {

detail::SceneState* Scene::State() const {
    return m_state.lock().get();
}

bool Scene::IsLoaded() const {
    const auto* state = State();
    return state && state->loaded;
}

std::string Scene::Name() const {
    const auto* state = State();
    return state ? state->name : std::string();
}

int Scene::BuildIndex() const {
    const auto* state = State();
    return state ? state->buildIndex : -1;
}

bool Scene::IsPersistent() const {
    const auto* state = State();
    return state && state->persistent;
}

size_t Scene::RootCount() const {
    const auto* state = State();
    return state ? state->roots.size() : 0;
}

std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> roots;
    if (const auto* state = State()) {
        for (const auto& root : state->roots) {
            roots.push_back(root.get());
        }
    }
    return roots;
}

SceneObject* Scene::Find(std::string_view nameOrPath) const {
    const auto* state = State();
    if (!state || nameOrPath.empty()) {
        return nullptr;
    }
    // For "Canvas/Panel/Title" the root name is "Canvas" and FindChild gets "Panel/Title"; with no
    // slash, substr takes the whole text. A root that matches but lacks the child does not end the
    // search, since a later root may share its name.
    const size_t slash = nameOrPath.find('/');
    const std::string_view rootName = nameOrPath.substr(0, slash);
    for (const auto& root : state->roots) {
        if (root->Name() != rootName) {
            continue;
        }
        if (slash == std::string_view::npos) {
            return root.get();
        }
        if (SceneObject* found = root->FindChild(nameOrPath.substr(slash + 1))) {
            return found;
        }
    }
    return nullptr;
}

uint64_t Scene::Handle() const {
    const auto* state = State();
    return state ? state->handle : 0;
}

bool Scene::operator==(const Scene& other) const {
    // The manager numbers scenes from 1, so two invalid handles both read 0 and compare equal.
    return Handle() == other.Handle();
}

}  // namespace tidora
