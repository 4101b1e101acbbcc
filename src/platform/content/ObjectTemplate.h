#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/content/ContentTypes.h"
#include "platform/content/ObjectSources.h"
#include "platform/types/JsonContext.h"

namespace tidora {

class DependencyContainer;
class SceneManager;
class SceneObject;

// An object template read from a content file: {"root": <object node>} (see ObjectTreeBuilder for
// the node format). Reading checks only that the file is JSON with a root node; the types and
// fields are checked, and their errors logged, each time it is instantiated.
class ObjectTemplate {
public:
    // Null, with the error logged under `file`, when the text is not JSON or has no root node.
    static std::shared_ptr<ObjectTemplate> Parse(std::string_view text, std::string file);
    static std::shared_ptr<ObjectTemplate> Load(const std::filesystem::path& path);

    const std::string& File() const { return m_file; }
    const Json& RootNode() const { return m_document.at("root"); }
    // The root node's name, as authored.
    std::string Name() const;

    // Creates the tree as the last child of `parent` (as a root of the active scene when `parent`
    // is null), injects every component from `container`, then lets the hooks run (OnCreated,
    // OnEnable, when the parent is active). References resolve inside this instance only; the
    // templates its nodes place come from `types.templates`.
    // With `sources`, each object built from this file's nodes is listed there with where it was
    // authored (the node pointers stay valid while this template lives).
    SceneObject* Instantiate(ContentTypes types, SceneManager& manager, SceneObject* parent,
                             DependencyContainer& container, ObjectSources* sources = nullptr) const;

private:
    ObjectTemplate(Json document, std::string file)
        : m_document(std::move(document)), m_file(std::move(file)) {}

    Json m_document;
    std::string m_file;
};

}  // namespace tidora
