#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tidora {

class SceneObject;
class SceneManager;

namespace detail {

// What the scene manager keeps about one scene; game code sees it through `Scene`.
struct SceneState : std::enable_shared_from_this<SceneState> {
    uint64_t handle = 0;
    std::string name;
    int buildIndex = -1;
    bool loaded = false;
    bool building = false;  // its builder is running: hooks wait until the scene is whole
    bool persistent = false;
    std::vector<std::shared_ptr<SceneObject>> roots;
};

}  // namespace detail

// A handle on a scene: a cheap value, safe to keep. A scene is valid from the moment its load is
// requested until it has been unloaded; it is loaded once its content has been built. A
// default-constructed handle, or one on an unloaded scene, is invalid and reads as empty.
class Scene {
public:
    Scene() = default;

    bool IsValid() const { return !m_state.expired(); }
    bool IsLoaded() const;
    // Empty for an invalid scene.
    std::string Name() const;
    // -1 for scenes made at run time (and for the persistent scene and invalid handles).
    int BuildIndex() const;
    // True for the scene that holds the objects kept across scene loads.
    bool IsPersistent() const;
    size_t RootCount() const;
    std::vector<SceneObject*> RootObjects() const;
    // A root object by name, or a descendant by a path "Root/Child/Grandchild"; null if none.
    SceneObject* Find(std::string_view nameOrPath) const;
    // A number that tells scenes apart; 0 for an invalid handle.
    uint64_t Handle() const;

    bool operator==(const Scene& other) const;

private:
    friend class SceneManager;
    friend class SceneObject;
    explicit Scene(const std::shared_ptr<detail::SceneState>& state) : m_state(state) {}
    detail::SceneState* State() const;

    std::weak_ptr<detail::SceneState> m_state;
};

}  // namespace tidora
