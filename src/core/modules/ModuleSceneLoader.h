#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/container/DependencyContainer.h"
#include "platform/content/ContentTypes.h"
#include "platform/content/SceneFile.h"
#include "platform/scene/SceneManager.h"

namespace tidora {

// Loads scenes from scene files with a container of their own: each loaded scene gets a root
// object "SceneContext" holding a child of the application container (a ModuleContext), its
// objects are injected from that container, and the load's extra-binding hook runs on it before
// it is built. A scene loaded without this loader's LoadScene (the loader's fallback) gets its
// container without extra bindings.
class ModuleSceneLoader {
public:
    static constexpr std::string_view CONTEXT_OBJECT_NAME = "SceneContext";
    // Runs on the new scene's container once the scene's objects exist, before the container is
    // built; it may build the container itself.
    using ExtraBindings = std::function<void(DependencyContainer& container, Scene& scene)>;

    // `types` and `project` must outlive the scenes.
    ModuleSceneLoader(SceneManager& scenes, DependencyContainer& project, ContentTypes types);

    // Appends the scene to the build list; false (logged) when its name is there already.
    bool AddSceneFile(std::shared_ptr<const SceneFile> file);
    // Loads a scene of the build list with `extraBindings` (may be empty).
    AsyncOperation LoadScene(std::string_view name, LoadSceneMode mode, ExtraBindings extraBindings);

    SceneManager& Scenes() const { return m_scenes; }

private:
    void BuildScene(const SceneFile& file, Scene& scene);

    SceneManager& m_scenes;
    DependencyContainer& m_project;
    ContentTypes m_types;
    std::unordered_map<std::string, std::deque<ExtraBindings>> m_pending;
};

}  // namespace tidora
