/*
 * Reads scene files and registers them with the scene manager as scenes it can build on demand.
 * Parse rejects a file without a usable name but tolerates a bad build index or object list, and
 * AddScenesToBuildList hands the manager a callback for each accepted file. When the manager runs
 * that callback, Build creates the file's objects in the given scene.
 */
#include "platform/content/SceneFile.h"

#include <algorithm>
#include <limits>

#include "platform/content/ContentFile.h"
#include "platform/content/ObjectTreeBuilder.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"

namespace tidora {

std::shared_ptr<SceneFile> SceneFile::Parse(std::string_view text, std::string file) {
    std::optional<Json> document = ContentFile::ParseJson(text, file);
    if (!document) {
        return nullptr;
    }
    if (!document->is_object()) {
        Log::ErrorFormat("Content error in {0} at $: a scene file holds an object", file);
        return nullptr;
    }
    const auto name = document->find("name");
    if (name == document->end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
        Log::ErrorFormat("Content error in {0} at $.name: a scene needs a name", file);
        return nullptr;
    }
    // -1 means that no index was asked for. A bad value is logged and leaves it at -1, so the
    // scene still loads.
    int buildIndex = -1;
    if (const auto index = document->find("buildIndex"); index != document->end()) {
        // Compared as 64-bit before narrowing, so 3000000000 is reported instead of wrapping into
        // some other int.
        if (index->is_number_integer() && index->get<int64_t>() >= 0 &&
            index->get<int64_t>() <= std::numeric_limits<int>::max()) {
            buildIndex = index->get<int>();
        } else {
            Log::ErrorFormat("Content error in {0} at $.buildIndex: expected a whole number of 0 or more",
                             file);
        }
    }
    // Stays an empty array when the list is missing or malformed, which gives a scene without
    // objects.
    Json objects = Json::array();
    if (const auto found = document->find("objects"); found != document->end()) {
        if (found->is_array()) {
            objects = *found;
        } else {
            Log::ErrorFormat("Content error in {0} at $.objects: expected an array", file);
        }
    }
    return std::shared_ptr<SceneFile>(
        new SceneFile(std::move(objects), name->get<std::string>(), buildIndex, std::move(file)));
}

std::shared_ptr<SceneFile> SceneFile::Load(const std::filesystem::path& path) {
    const std::optional<std::string> text = ContentFile::ReadText(path);
    return text ? Parse(*text, path.string()) : nullptr;
}

void SceneFile::Build(Scene& scene, ContentTypes types, SceneManager& manager,
                      DependencyContainer* container) const {
    // One builder serves all root objects, so references can cross from one root to another, and
    // Finish runs once after the last.
    ObjectTreeBuilder builder(types, m_file);
    {
        JsonContext::PathScope path(builder.Context(), "objects");
        for (size_t i = 0; i < m_objects.size(); ++i) {
            JsonContext::PathScope index(builder.Context(), i);
            builder.Build(m_objects[i], manager, nullptr, scene, false);
        }
    }
    builder.Finish(container);
}

void AddScenesToBuildList(SceneManager& manager, std::vector<std::shared_ptr<const SceneFile>> scenes,
                          ContentTypes types, DependencyContainer* container) {
    // Load and Parse return null for a failed file; those entries must go before the sort reads
    // their indexes.
    std::erase(scenes, nullptr);
    std::stable_sort(scenes.begin(), scenes.end(), [](const auto& a, const auto& b) {
        // Scenes without an index sort last, and the stable sort keeps their given order: 2, -1, 0
        // becomes 0, 2, -1.
        const auto order = [](int index) { return index < 0 ? std::numeric_limits<int>::max() : index; };
        return order(a->BuildIndex()) < order(b->BuildIndex());
    });
    for (const std::shared_ptr<const SceneFile>& file : scenes) {
        // The first scene to take a name keeps it, including scenes registered before this call.
        if (manager.BuildIndexOf(file->Name()) >= 0) {
            Log::ErrorFormat("Scene '{0}' of {1} is already in the build list; the file is ignored",
                             file->Name(), file->File());
            continue;
        }
        // The callback shares ownership of the file, but holds the manager by reference and the
        // container by pointer, so both must outlive it.
        const int index =
            manager.AddBuildScene(file->Name(), [file, types, container, &manager](Scene& scene) {
                file->Build(scene, types, manager, container);
            });
        // A mismatch is only logged; the scene stays registered under the index the manager gave.
        if (file->BuildIndex() >= 0 && file->BuildIndex() != index) {
            Log::ErrorFormat("Scene '{0}' of {1} asks for build index {2} but has {3}", file->Name(),
                             file->File(), file->BuildIndex(), index);
        }
    }
}

}  // namespace tidora
