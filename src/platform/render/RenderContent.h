#pragma once

#include <memory>
#include <optional>

#include "platform/content/AssetRef.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace tidora {

// A Mesh asset is a text mesh file (see Mesh::Parse). In place of a reference, a field may
// describe a procedural mesh: {"shape": "RoundedBox", "size": {"x": 1, "y": 1, "z": 1},
// "radius": 0.12}. Equal descriptions share one mesh.
template <>
struct ContentReader<Mesh> {
    static constexpr ContentKind KIND = ContentKind::Mesh;
    static std::shared_ptr<const Mesh> Read(const AssetFile& file);
    static std::shared_ptr<const Mesh> ReadInline(const Json& value, JsonContext& context);
    static std::optional<Json> WriteInline(const Mesh& mesh, JsonContext& context);
};

// A Material asset, or a material written in place of a reference:
//   {"color": {"r": 1, "g": 1, "b": 1, "a": 1}, "floats": {"shine": 0.3}, "transparent": false}
// Equal inline materials share one material (a renderer that edits its own gets a copy).
template <>
struct ContentReader<Material> {
    static constexpr ContentKind KIND = ContentKind::Material;
    static std::shared_ptr<const Material> Read(const AssetFile& file);
    static std::shared_ptr<const Material> ReadInline(const Json& value, JsonContext& context);
    static std::optional<Json> WriteInline(const Material& material, JsonContext& context);
};

// The value records of the render library (the mesh description, the material).
void RegisterRenderRecords(TypeRegistry& registry);

}  // namespace tidora
