#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/ContentTypes.h"
#include "platform/types/JsonContext.h"

namespace tidora {

class DependencyContainer;
class Scene;
class SceneManager;

// A scene read from a content file: {"name": "Game", "buildIndex": 1, "objects": [<node>...]};
// the nodes are those of object templates (see ObjectTreeBuilder), and references start at one of
// the scene's root objects.
class SceneFile {
public:
    // Null, with the error logged under `file`, when the text is not JSON or lacks a name.
    static std::shared_ptr<SceneFile> Parse(std::string_view text, std::string file);
    static std::shared_ptr<SceneFile> Load(const std::filesystem::path& path);

    const std::string& Name() const { return m_name; }
    // -1 when the file gives none.
    int BuildIndex() const { return m_buildIndex; }
    const std::string& File() const { return m_file; }

    // Fills a scene that is being built (from a SceneManager builder): creates the root objects and
    // their trees, resolves references and injects every component from `container` (when given).
    // The scene manager runs the hooks once the scene is whole.
    void Build(Scene& scene, ContentTypes types, SceneManager& manager, DependencyContainer* container) const;

private:
    SceneFile(Json objects, std::string name, int buildIndex, std::string file)
        : m_objects(std::move(objects)),
          m_name(std::move(name)),
          m_buildIndex(buildIndex),
          m_file(std::move(file)) {}

    Json m_objects;
    std::string m_name;
    int m_buildIndex;
    std::string m_file;
};

// Appends the scenes to the manager's build list in the order of their build indexes (files
// without one last), so that a scene's index in the list is the one its file gives; a gap or a
// clash is logged. Scenes are built from their files when loaded, injected from `container`.
// `types` and `container` must outlive the manager's scenes.
void AddScenesToBuildList(SceneManager& manager, std::vector<std::shared_ptr<const SceneFile>> scenes,
                          ContentTypes types, DependencyContainer* container);

}  // namespace tidora
