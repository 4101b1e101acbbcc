/*
 * Turns JSON text into a template that can be stamped into a scene many times. Load reads a file
 * and passes it to Parse, which checks just the outer shape; Instantiate then runs a fresh
 * ObjectTreeBuilder over the root node, so instances share nothing but the parsed document.
 */
#include "platform/content/ObjectTemplate.h"

#include "platform/content/ContentFile.h"
#include "platform/content/ObjectTreeBuilder.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"

namespace tidora {

std::shared_ptr<ObjectTemplate> ObjectTemplate::Parse(std::string_view text, std::string file) {
    std::optional<Json> document = ContentFile::ParseJson(text, file);
    if (!document) {
        return nullptr;
    }
    // This check is what lets RootNode() call at("root") without a throw.
    if (!document->is_object() || !document->contains("root") || !(*document)["root"].is_object()) {
        Log::ErrorFormat("Content error in {0} at $.root: an object template needs a root object node", file);
        return nullptr;
    }
    return std::shared_ptr<ObjectTemplate>(new ObjectTemplate(std::move(*document), std::move(file)));
}

std::shared_ptr<ObjectTemplate> ObjectTemplate::Load(const std::filesystem::path& path) {
    const std::optional<std::string> text = ContentFile::ReadText(path);
    return text ? Parse(*text, path.string()) : nullptr;
}

// A missing or non-string name gives an empty string here, while a built object falls back to the
// builder's default name.
std::string ObjectTemplate::Name() const {
    const Json& root = RootNode();
    const auto name = root.find("name");
    return name != root.end() && name->is_string() ? name->get<std::string>() : std::string();
}

SceneObject* ObjectTemplate::Instantiate(ContentTypes types, SceneManager& manager, SceneObject* parent,
                                         DependencyContainer& container, ObjectSources* sources) const {
    if (parent && parent->IsDestroyed()) {
        Log::ErrorFormat("Template {0} is not instantiated under the destroyed object '{1}'", m_file,
                         parent->Name());
        return nullptr;
    }
    ObjectTreeBuilder builder(types, m_file);
    builder.RecordSources(sources);
    SceneObject* root = nullptr;
    {
        JsonContext::PathScope path(builder.Context(), "root");
        // The last argument holds activation back until Finish below, after references and
        // injection are done.
        root = builder.Build(RootNode(), manager, parent, Scene(), true);
    }
    builder.Finish(&container);
    return root;
}

}  // namespace tidora
