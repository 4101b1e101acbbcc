/*
 * Builds each scene from its file around a container of its own. AddSceneFile hands the scene
 * manager a build callback, LoadScene queues the load's hook under the scene name, and BuildScene
 * takes the oldest hook of that name when the scene is built. The queue is the only link between a
 * load and its build.
 */
#include "core/modules/ModuleSceneLoader.h"

#include "core/modules/ModuleContext.h"
#include "platform/log/Log.h"

namespace tidora {

ModuleSceneLoader::ModuleSceneLoader(SceneManager& scenes, DependencyContainer& project, ContentTypes types)
    : m_scenes(scenes), m_project(project), m_types(types) {}

bool ModuleSceneLoader::AddSceneFile(std::shared_ptr<const SceneFile> file) {
    if (!file) {
        return false;
    }
    if (m_scenes.BuildIndexOf(file->Name()) >= 0) {
        Log::ErrorFormat("Scene '{0}' of {1} is already in the build list; the file is ignored", file->Name(),
                         file->File());
        return false;
    }
    // The callback shares ownership of the file but holds the loader by plain pointer, so the
    // loader must outlive the scene builds.
    const int index =
        m_scenes.AddBuildScene(file->Name(), [this, file](Scene& scene) { BuildScene(*file, scene); });
    // A negative index asks for no position. A file that asks for 3 and gets 2 is logged, yet
    // stays in the list and counts as added.
    if (file->BuildIndex() >= 0 && file->BuildIndex() != index) {
        Log::ErrorFormat("Scene '{0}' of {1} asks for build index {2} but has {3}", file->Name(),
                         file->File(), file->BuildIndex(), index);
    }
    return true;
}

AsyncOperation ModuleSceneLoader::LoadScene(std::string_view name, LoadSceneMode mode,
                                            ExtraBindings extraBindings) {
    // Returning before the queue is touched keeps a hook from waiting there for a later load of
    // that name.
    if (m_scenes.BuildIndexOf(name) < 0) {
        return m_scenes.LoadSceneAsync(name, mode);  // logged there; fails next frame
    }
    // Empty hooks are queued too: after one load without a hook and one with hook B, the first
    // build takes the empty entry and the second takes B.
    m_pending[std::string(name)].push_back(std::move(extraBindings));
    return m_scenes.LoadSceneAsync(name, mode);
}

void ModuleSceneLoader::BuildScene(const SceneFile& file, Scene& scene) {
    SceneObject& contextObject = m_scenes.CreateObject(std::string(CONTEXT_OBJECT_NAME), scene);
    auto& context =
        contextObject.AddComponent<ModuleContext>(m_project.CreateChild(), ModuleContext::Kind::Scene);
    DependencyContainer& container = context.Container();
    // Not owning: the context owns the container, which must not keep the context alive.
    container.Bind<ModuleContext>().FromInstance(
        std::shared_ptr<ModuleContext>(std::shared_ptr<void>(), &context));
    file.Build(scene, m_types, m_scenes, &container);

    ExtraBindings extraBindings;
    if (auto found = m_pending.find(file.Name()); found != m_pending.end() && !found->second.empty()) {
        extraBindings = std::move(found->second.front());
        found->second.pop_front();
    }
    if (extraBindings) {
        extraBindings(container, scene);
    }
    container.Build();
}

}  // namespace tidora
