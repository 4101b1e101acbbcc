/*
 * Connects meshes and materials to the content system, both as files and as values written in
 * place. Reading in place fills a local description, gives up if that raised errors, and then asks
 * the asset resolver for a shared object identified by the description's JSON text. Writing goes
 * the other way, through the same registered fields.
 */
#include "platform/render/RenderContent.h"

#include "platform/content/AssetCatalog.h"
#include "platform/content/ContentFile.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

namespace {

// Inline content shared by everyone who describes it alike: the description is its identity.
template <typename Content, typename Description>
std::shared_ptr<const Content> ShareInline(const Description& description, JsonContext& context,
                                           const std::function<std::shared_ptr<const void>()>& make) {
    const IAssetResolver* assets = context.Assets();
    // Without a resolver there is nowhere to share, so each call makes its own object.
    if (assets == nullptr) {
        return std::static_pointer_cast<const Content>(make());
    }
    // The text comes from the parsed description, not the source JSON, so spacing or key order in
    // the content does not split equal values. A separate context keeps this writing step apart
    // from the caller's reading state.
    JsonContext writing(context.Registry());
    const std::string identity = WriteJsonValue(description, writing).dump();
    return std::static_pointer_cast<const Content>(assets->Share(typeid(Content), identity, make));
}

}  // namespace

void RegisterRenderRecords(TypeRegistry& registry) {
    registry.Register<MeshShape>("Tidora.Render.MeshShape", "Tidora.Render")
        .Field("shape", &MeshShape::shape)
        .Field("size", &MeshShape::size)
        .Field("radius", &MeshShape::radius)
        .Field("height", &MeshShape::height)
        .Field("segments", &MeshShape::segments)
        .Field("divisions", &MeshShape::divisions);
    registry.Register<Material>("Tidora.Render.Material", "Tidora.Render")
        .Property("color", &Material::GetColor, &Material::SetColor)
        .Property(
            "floats", [](const Material& m) { return m.Floats(); },
            [](Material& m, std::map<std::string, float> floats) {
                // Values are set one by one, so floats that the map does not name keep what the
                // material already had.
                for (const auto& [name, value] : floats) {
                    m.SetFloat(name, value);
                }
            })
        .Property("texture", &Material::Texture, &Material::SetTexture)
        .Property(
            "transparent", [](const Material& m) { return m.IsTransparent(); }, &Material::SetTransparent);
}

std::shared_ptr<const Mesh> ContentReader<Mesh>::Read(const AssetFile& file) {
    return Mesh::Parse(std::string(file.Text()), file.Origin());
}

std::shared_ptr<const Mesh> ContentReader<Mesh>::ReadInline(const Json& value, JsonContext& context) {
    MeshShape shape;
    // The context may already hold errors from earlier fields, so the count is compared with its
    // value on entry, not with zero. Two errors before and three after means this shape failed.
    const size_t errors = context.ErrorCount();
    ReadJsonValue(value, shape, context);
    if (context.ErrorCount() != errors) {
        return nullptr;
    }
    std::shared_ptr<const Mesh> mesh =
        ShareInline<Mesh>(shape, context, [&shape] { return Mesh::FromShape(shape); });
    if (!mesh) {
        context.Error("unknown mesh shape '" + shape.shape + "'");
    }
    return mesh;
}

std::optional<Json> ContentReader<Mesh>::WriteInline(const Mesh& mesh, JsonContext& context) {
    // Only meshes made by FromShape carry a description; others have nothing that could be written
    // in place.
    if (!mesh.Shape()) {
        return std::nullopt;
    }
    return WriteJsonValue(*mesh.Shape(), context);
}

std::shared_ptr<const Material> ContentReader<Material>::Read(const AssetFile& file) {
    const std::optional<Json> document = ContentFile::ParseJson(file.Text(), file.Origin());
    if (!document || !document->is_object()) {
        return nullptr;
    }
    JsonContext context(file.registry);
    context.SetAssets(&file.assets);
    auto material = std::make_shared<Material>();
    ReadJsonValue(*document, *material, context);
    // Field errors are logged and the material is still returned, unlike ReadInline, which returns
    // null on an error. Only a document that fails to parse or is not an object gives null here.
    LogContentErrors(file.Origin(), context.Errors());
    return material;
}

std::shared_ptr<const Material> ContentReader<Material>::ReadInline(const Json& value, JsonContext& context) {
    Material material;
    const size_t errors = context.ErrorCount();
    ReadJsonValue(value, material, context);
    if (context.ErrorCount() != errors) {
        return nullptr;
    }
    // The factory copies the local material to the heap, so the result does not depend on this
    // stack object.
    return ShareInline<Material>(material, context,
                                 [&material] { return std::make_shared<Material>(material); });
}

std::optional<Json> ContentReader<Material>::WriteInline(const Material& material, JsonContext& context) {
    return WriteJsonValue(material, context);
}

}  // namespace tidora
