/*
 * Builds and stores triangle meshes, made from primitive shapes, read from a line-based text
 * format or set directly. Geometry from the builders and from Parse goes through the constructor
 * into SetGeometry, which discards bad triangles, clears the closed flag and the shape, raises the
 * version and recomputes the bounds. Marking a mesh as closed or recording its shape therefore has
 * to follow construction, as in the box and cylinder builders and FromShape. Serialize writes the
 * text that Parse reads back, without the closed flag or the shape.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>

#include "platform/log/Log.h"

namespace tidora {

namespace {

// Atomic, so meshes made on different threads still get different ids; the first is 1.
std::atomic<uint64_t> g_nextMeshId{1};

// Coordinates along one axis of a box face: dense inside the rounded bands, so the arcs are
// smooth, and one flat stretch between them.
std::vector<float> FaceSteps(float half, float radius, int segments) {
    std::vector<float> steps;
    // A sharp edge needs only the two ends, and returning here also avoids dividing by zero
    // segments.
    if (radius <= 0 || segments <= 0) {
        return {-half, half};
    }
    for (int i = 0; i <= segments; ++i) {
        steps.push_back(-half + radius * static_cast<float>(i) / static_cast<float>(segments));
    }
    // For half 1, radius 0.25 and 2 segments the loops give -1, -0.875, -0.75, then 0.75, 0.875,
    // 1. When the radius equals half, both bands meet at 0 and the check drops the repeated value,
    // which would make a strip of zero width.
    for (int i = 0; i <= segments; ++i) {
        const float value = half - radius + radius * static_cast<float>(i) / static_cast<float>(segments);
        if (value > steps.back() + 1e-6f) {
            steps.push_back(value);
        }
    }
    return steps;
}

float Clamp(float v, float lo, float hi) {
    return std::min(std::max(v, lo), hi);
}

}  // namespace

Mesh::Mesh() : m_id(g_nextMeshId++) {}

Mesh::Mesh(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices) : Mesh() {
    SetGeometry(std::move(vertices), std::move(indices));
}

void Mesh::SetGeometry(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices) {
    // Drops a trailing partial triangle, so 8 indices become 6 and the reads at i + 1 and i + 2
    // stay in range.
    indices.resize(indices.size() / 3 * 3);
    std::vector<uint32_t> kept;
    kept.reserve(indices.size());
    size_t dropped = 0;
    for (size_t i = 0; i < indices.size(); i += 3) {
        if (indices[i] < vertices.size() && indices[i + 1] < vertices.size() &&
            indices[i + 2] < vertices.size()) {
            kept.insert(kept.end(), {indices[i], indices[i + 1], indices[i + 2]});
        } else {
            ++dropped;
        }
    }
    if (dropped > 0) {
        Log::WarningFormat("Mesh: dropped {0} triangles with indices past the {1} vertices", dropped,
                           vertices.size());
    }
    m_vertices = std::move(vertices);
    m_indices = std::move(kept);
    m_closed = false;
    m_shape.reset();  // no longer what a description would make
    ++m_version;
    UpdateBounds();
}

void Mesh::UpdateBounds() {
    if (m_vertices.empty()) {
        m_min = m_max = Vector3::Zero();
        return;
    }
    // Starting from a real vertex rather than zero keeps the origin out of the bounds of a mesh
    // that lies away from it. Vertices that no triangle uses count too.
    m_min = m_max = m_vertices.front().position;
    for (const MeshVertex& v : m_vertices) {
        m_min = {std::min(m_min.x, v.position.x), std::min(m_min.y, v.position.y),
                 std::min(m_min.z, v.position.z)};
        m_max = {std::max(m_max.x, v.position.x), std::max(m_max.y, v.position.y),
                 std::max(m_max.z, v.position.z)};
    }
}

std::shared_ptr<Mesh> Mesh::Cube(Vector3 size) {
    // Radius 0 leaves two steps per axis: 4 vertices and 2 triangles a face, 24 and 12 in all.
    return RoundedBox(size, 0, 0);
}

std::shared_ptr<Mesh> Mesh::RoundedBox(Vector3 size, float radius, int segments) {
    const Vector3 half = size * 0.5f;
    // A larger radius would make the inner box negative: size (2, 4, 2) with radius 3 is cut to 1.
    radius = Clamp(radius, 0, std::min({half.x, half.y, half.z}));
    const Vector3 inner = half - Vector3::One() * radius;
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    // Each face: the axis it faces along, its sign, and the two axes spanning it (u × v = normal).
    struct Face {
        int axis, u, v;
        float sign;
    };
    const Face faces[] = {{0, 2, 1, 1},  {0, 1, 2, -1}, {1, 0, 2, 1},
                          {1, 2, 0, -1}, {2, 1, 0, 1},  {2, 0, 1, -1}};
    for (const Face& face : faces) {
        const float h[3] = {half.x, half.y, half.z};
        const float in[3] = {inner.x, inner.y, inner.z};
        const std::vector<float> us = FaceSteps(h[face.u], radius, segments);
        const std::vector<float> vs = FaceSteps(h[face.v], radius, segments);
        const uint32_t base = static_cast<uint32_t>(vertices.size());
        for (float sv : vs) {
            for (float su : us) {
                float c[3];
                c[face.axis] = face.sign * h[face.axis];
                c[face.u] = su;
                c[face.v] = sv;
                float p[3], n[3];
                float len = 0;
                // The point on the sharp box is pulled to the inner box, and the offset between
                // them gives the normal; the vertex then sits one radius out along it. With half 1
                // and radius 0.25, (1, 1, 0) has offset (0.25, 0.25, 0), normal (0.707, 0.707, 0)
                // and ends near (0.927, 0.927, 0). Both faces at an edge compute the same result
                // there, so the rounding shows no gap or crease.
                for (int k = 0; k < 3; ++k) {
                    const float clamped = Clamp(c[k], -in[k], in[k]);
                    n[k] = c[k] - clamped;
                    len += n[k] * n[k];
                }
                len = std::sqrt(len);
                for (int k = 0; k < 3; ++k) {
                    // With no radius the inner box equals the box, so the offset is zero and
                    // cannot be normalised; the face's own direction is used.
                    if (radius > 0 && len > 1e-6f) {
                        n[k] /= len;
                        p[k] = Clamp(c[k], -in[k], in[k]) + n[k] * radius;
                    } else {
                        n[k] = k == face.axis ? face.sign : 0;
                        p[k] = c[k];
                    }
                }
                const Vector2 uv{(su + h[face.u]) / (2 * h[face.u]), (sv + h[face.v]) / (2 * h[face.v])};
                vertices.push_back({{p[0], p[1], p[2]}, {n[0], n[1], n[2]}, uv});
            }
        }
        const uint32_t columns = static_cast<uint32_t>(us.size());
        for (uint32_t row = 0; row + 1 < vs.size(); ++row) {
            for (uint32_t col = 0; col + 1 < columns; ++col) {
                const uint32_t a = base + row * columns + col;
                // Rows are `columns` apart, so a + columns is one v step on from a; the two
                // triangles share the diagonal from a to a + columns + 1.
                indices.insert(indices.end(), {a, a + 1, a + columns + 1, a, a + columns + 1, a + columns});
            }
        }
    }
    auto mesh = std::make_shared<Mesh>(std::move(vertices), std::move(indices));
    mesh->SetClosed(true);
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    const float half = height * 0.5f;
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    // The last column repeats the first position with u = 1; sharing vertices there would run the
    // texture backwards from nearly 1 to 0 across the final side.
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        const float angle = t * 2 * std::numbers::pi_v<float>;
        const Vector3 n{std::cos(angle), 0, std::sin(angle)};
        vertices.push_back({{n.x * radius, -half, n.z * radius}, n, {t, 0}});
        vertices.push_back({{n.x * radius, half, n.z * radius}, n, {t, 1}});
    }
    // Triangles wind counter-clockwise seen from outside, as on the boxes.
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
        // Columns are stored bottom then top, so a and a + 1 are this column, a + 2 and a + 3 the
        // next.
        const uint32_t a = i * 2;
        indices.insert(indices.end(), {a, a + 3, a + 1, a, a + 2, a + 3});
    }
    for (float sign : {-1.0f, 1.0f}) {
        const uint32_t centre = static_cast<uint32_t>(vertices.size());
        vertices.push_back({{0, sign * half, 0}, {0, sign, 0}, {0.5f, 0.5f}});
        for (int i = 0; i <= segments; ++i) {
            const float angle =
                static_cast<float>(i) / static_cast<float>(segments) * 2 * std::numbers::pi_v<float>;
            const float cx = std::cos(angle), cz = std::sin(angle);
            vertices.push_back({{cx * radius, sign * half, cz * radius},
                                {0, sign, 0},
                                {0.5f + cx * 0.5f, 0.5f + cz * 0.5f}});
        }
        for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
            // The caps face opposite ways, so the rim order is reversed on the bottom one to keep
            // both winding alike from outside.
            if (sign > 0) {
                indices.insert(indices.end(), {centre, centre + 1 + i, centre + 2 + i});
            } else {
                indices.insert(indices.end(), {centre, centre + 2 + i, centre + 1 + i});
            }
        }
    }
    auto mesh = std::make_shared<Mesh>(std::move(vertices), std::move(indices));
    mesh->SetClosed(true);
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Quad() {
    // A unit square facing -z; it encloses nothing, so the closed flag stays false.
    const Vector3 n{0, 0, -1};
    std::vector<MeshVertex> vertices = {{{-0.5f, -0.5f, 0}, n, {0, 0}},
                                        {{0.5f, -0.5f, 0}, n, {1, 0}},
                                        {{0.5f, 0.5f, 0}, n, {1, 1}},
                                        {{-0.5f, 0.5f, 0}, n, {0, 1}}};
    return std::make_shared<Mesh>(std::move(vertices), std::vector<uint32_t>{0, 1, 2, 0, 2, 3});
}

std::shared_ptr<Mesh> Mesh::Plane(float size, int divisions) {
    divisions = std::max(divisions, 1);
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    // Two divisions make 3 vertices a side: 9 vertices and 8 triangles, at -5, 0 and 5 for size
    // 10.
    const uint32_t side = static_cast<uint32_t>(divisions) + 1;
    for (uint32_t z = 0; z < side; ++z) {
        for (uint32_t x = 0; x < side; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(divisions);
            const float v = static_cast<float>(z) / static_cast<float>(divisions);
            vertices.push_back({{(u - 0.5f) * size, 0, (v - 0.5f) * size}, Vector3::Up(), {u, v}});
        }
    }
    for (uint32_t z = 0; z + 1 < side; ++z) {
        for (uint32_t x = 0; x + 1 < side; ++x) {
            const uint32_t a = z * side + x;
            indices.insert(indices.end(), {a, a + side, a + side + 1, a, a + side + 1, a + 1});
        }
    }
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

// Limits on segments and divisions bound the mesh a description can ask for: 256 divisions already
// give 66,049 vertices. Shape names must match exactly, and an unknown one returns null.
std::shared_ptr<Mesh> Mesh::FromShape(const MeshShape& shape) {
    const int segments = std::clamp(shape.segments, 1, 64);
    std::shared_ptr<Mesh> mesh;
    if (shape.shape == "Cube") {
        mesh = Cube(shape.size);
    } else if (shape.shape == "RoundedBox") {
        mesh = RoundedBox(shape.size, shape.radius, segments);
    } else if (shape.shape == "Cylinder") {
        mesh = Cylinder(shape.radius, shape.height, std::max(segments, 3));
    } else if (shape.shape == "Quad") {
        mesh = Quad();
    } else if (shape.shape == "Plane") {
        mesh = Plane(shape.size.x, std::clamp(shape.divisions, 1, 256));
    } else {
        return nullptr;
    }
    // Stored as given, without the limits applied above; SetGeometry clears the field during
    // construction, so this must come last.
    mesh->m_shape = shape;
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Parse(const std::string& text, const std::string& origin) {
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    bool header = false;
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    // Captures by reference, so a message carries the line being read when it is called; the null
    // result makes `return fail(...)` abandon the whole file.
    const auto fail = [&](const std::string& why) {
        Log::ErrorFormat("Mesh file {0}, line {1}: {2}", origin, lineNumber, why);
        return std::shared_ptr<Mesh>();
    };
    while (std::getline(in, line)) {
        ++lineNumber;
        std::istringstream fields(line);
        std::string kind;
        if (!(fields >> kind) || kind.front() == '#') {
            continue;
        }
        if (!header) {
            int version = 0;
            if (kind != "tidora-mesh" || !(fields >> version) || version != 1) {
                return fail("not a mesh file (expected \"tidora-mesh 1\")");
            }
            header = true;
        } else if (kind == "v") {
            MeshVertex v;
            if (!(fields >> v.position.x >> v.position.y >> v.position.z >> v.normal.x >> v.normal.y >>
                  v.normal.z >> v.uv.x >> v.uv.y) ||
                !std::isfinite(v.position.x + v.position.y + v.position.z)) {
                return fail("a vertex needs eight finite numbers");
            }
            vertices.push_back(v);
        } else if (kind == "f") {
            // Signed and wide, so -1 or a number past 32 bits reaches the range check instead of
            // wrapping into a valid-looking index.
            long long a = -1, b = -1, c = -1;
            if (!(fields >> a >> b >> c)) {
                return fail("a face needs three vertex indices");
            }
            // Counts only vertices read so far: after three, 0 to 2 are accepted. SetGeometry then
            // finds no index out of range.
            const long long count = static_cast<long long>(vertices.size());
            if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
                return fail("a face refers to a vertex that is not defined before it");
            }
            indices.insert(indices.end(),
                           {static_cast<uint32_t>(a), static_cast<uint32_t>(b), static_cast<uint32_t>(c)});
        } else {
            return fail("unknown record \"" + kind + "\"");
        }
    }
    if (!header) {
        return fail("empty file");
    }
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

std::shared_ptr<Mesh> Mesh::LoadFile(const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        Log::ErrorFormat("Mesh file {0}: cannot be read", path);
        return nullptr;
    }
    std::stringstream text;
    // An empty file leaves the text empty, which Parse reports as an error.
    text << file.rdbuf();
    return Parse(text.str(), path);
}

std::string Mesh::Serialize() const {
    std::ostringstream out;
    // Nine significant digits are enough for a float to read back as the same value.
    out.precision(9);
    out << "tidora-mesh 1\n";
    for (const MeshVertex& v : m_vertices) {
        out << "v " << v.position.x << ' ' << v.position.y << ' ' << v.position.z << ' ' << v.normal.x << ' '
            << v.normal.y << ' ' << v.normal.z << ' ' << v.uv.x << ' ' << v.uv.y << '\n';
    }
    for (size_t i = 0; i < m_indices.size(); i += 3) {
        out << "f " << m_indices[i] << ' ' << m_indices[i + 1] << ' ' << m_indices[i + 2] << '\n';
    }
    return out.str();
}

}  // namespace tidora
