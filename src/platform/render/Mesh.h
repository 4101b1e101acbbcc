#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Vector.h"

namespace tidora {

// A procedural mesh as content describes it: "Cube" (size), "RoundedBox" (size, radius,
// segments), "Cylinder" (radius, height, segments), "Quad", "Plane" (size.x, divisions).
struct MeshShape {
    std::string shape = "Cube";
    Vector3 size = Vector3::One();
    float radius = 0.5f;
    float height = 1;
    int segments = 4;
    int divisions = 1;

    bool operator==(const MeshShape&) const = default;
};

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

// Triangles in the object's local space. Procedural builders make what the game is built from
// (cubes, rounded boxes, cylinders, quads, planes); anything else comes from a mesh file.
//
// Every mesh has an id unique in the process and a version that grows on each edit, so a GPU
// backend can keep one upload per mesh and refresh it only when it changed.
class Mesh {
public:
    Mesh();
    Mesh(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices);

    const std::vector<MeshVertex>& Vertices() const { return m_vertices; }
    const std::vector<uint32_t>& Indices() const { return m_indices; }
    size_t TriangleCount() const { return m_indices.size() / 3; }
    // Replaces the geometry; indices that point past the vertices are dropped with a warning.
    void SetGeometry(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices);

    Vector3 BoundsMin() const { return m_min; }
    Vector3 BoundsMax() const { return m_max; }
    Vector3 BoundsCenter() const { return (m_min + m_max) * 0.5f; }

    // A closed surface whose triangles all wind counter-clockwise seen from outside: its faces
    // turned away from the camera are hidden behind its front, so a renderer may skip them.
    // The solids built here are closed; new geometry is not, until its maker says so.
    bool IsClosed() const { return m_closed; }
    void SetClosed(bool closed) { m_closed = closed; }

    uint64_t Id() const { return m_id; }
    uint64_t Version() const { return m_version; }

    // ---- procedural meshes, centred on the origin
    // A box of `size` with flat faces.
    static std::shared_ptr<Mesh> Cube(Vector3 size = Vector3::One());
    // A box whose edges and corners are rounded with `radius` (clamped to half the smallest side),
    // in `segments` steps per rounded edge.
    static std::shared_ptr<Mesh> RoundedBox(Vector3 size, float radius, int segments = 4);
    // Upright along y, with caps.
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1, int segments = 24);
    // A 1 × 1 square in the xy plane, facing -z (towards a camera that looks along +z).
    static std::shared_ptr<Mesh> Quad();
    // A square in the xz plane facing up, split into `divisions` cells per side.
    static std::shared_ptr<Mesh> Plane(float size = 10, int divisions = 1);

    // The mesh of a description, remembering it (see Shape); null for an unknown shape.
    static std::shared_ptr<Mesh> FromShape(const MeshShape& shape);
    // The description a procedural mesh was made from by FromShape; none for any other mesh.
    const std::optional<MeshShape>& Shape() const { return m_shape; }

    // ---- mesh files
    // A text format, one record a line:
    //   tidora-mesh 1
    //   v px py pz nx ny nz u v
    //   f a b c              (zero-based vertex indices)
    // Lines starting with '#' are comments. A bad file gives nothing and logs why.
    static std::shared_ptr<Mesh> Parse(const std::string& text, const std::string& origin = "mesh");
    static std::shared_ptr<Mesh> LoadFile(const std::string& path);
    std::string Serialize() const;

private:
    void UpdateBounds();

    std::vector<MeshVertex> m_vertices;
    std::vector<uint32_t> m_indices;
    Vector3 m_min, m_max;
    std::optional<MeshShape> m_shape;
    uint64_t m_id;
    uint64_t m_version = 1;
    bool m_closed = false;
};

}  // namespace tidora
