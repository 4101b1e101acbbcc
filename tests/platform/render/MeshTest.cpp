/*
 * Tests how meshes are built, edited, written as text and read back. Each procedural shape goes
 * through one parameterized test for index range, bounds and unit normals, and closed solids also
 * for outward normals and winding. Further tests cover ids and versions, the round trip through
 * Serialize and Parse, and the log line that malformed text must produce.
 */
#include "platform/render/Mesh.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/TestEngine.h"

namespace tidora {
namespace {

// One shape with its expected bounds. The mesh comes from a factory, so it is built inside the
// running test, after the engine fixture exists, and not when the cases are registered.
struct ProceduralCase {
    const char* name;
    std::function<std::shared_ptr<Mesh>()> make;
    Vector3 min, max;
    bool closedConvex;  // a closed solid: normals point away from the centre, triangles face out
};

class ProceduralMeshTest : public test::EngineTest, public ::testing::WithParamInterface<ProceduralCase> {};

TEST_P(ProceduralMeshTest, HasTheSizeAskedForWithValidTrianglesAndOutwardNormals) {
    const ProceduralCase& c = GetParam();
    const auto mesh = c.make();
    ASSERT_TRUE(mesh);
    ASSERT_GT(mesh->TriangleCount(), 0u);
    // Must come before the winding check, which uses these indices to read vertices without a
    // bounds check; the assertion ends the test first.
    for (uint32_t index : mesh->Indices()) {
        ASSERT_LT(index, mesh->Vertices().size());
    }
    const float eps = 1e-4f;
    EXPECT_NEAR(mesh->BoundsMin().x, c.min.x, eps);
    EXPECT_NEAR(mesh->BoundsMin().y, c.min.y, eps);
    EXPECT_NEAR(mesh->BoundsMin().z, c.min.z, eps);
    EXPECT_NEAR(mesh->BoundsMax().x, c.max.x, eps);
    EXPECT_NEAR(mesh->BoundsMax().y, c.max.y, eps);
    EXPECT_NEAR(mesh->BoundsMax().z, c.max.z, eps);
    for (const MeshVertex& v : mesh->Vertices()) {
        ASSERT_NEAR(v.normal.Length(), 1.0f, 1e-3f);
        // Flat shapes are left out: their normals are perpendicular to the line from centre to
        // vertex, so the dot product would be 0.
        if (c.closedConvex) {
            ASSERT_GT(Vector3::Dot(v.normal, v.position - mesh->BoundsCenter()), 0) << c.name;
        }
    }
    // Renderers skip the back faces of closed meshes, so a single triangle wound the other way
    // would leave a hole. Counter-clockwise seen from outside means, in our left-handed space,
    // that (b - a) × (c - a) points inwards.
    EXPECT_EQ(mesh->IsClosed(), c.closedConvex);
    if (c.closedConvex) {
        const auto& v = mesh->Vertices();
        const auto& i = mesh->Indices();
        for (size_t t = 0; t < i.size(); t += 3) {
            const MeshVertex &a = v[i[t]], &b = v[i[t + 1]], &d = v[i[t + 2]];
            const Vector3 winding = Vector3::Cross(b.position - a.position, d.position - a.position);
            // The triangle's middle, relative to the mesh centre, stands for the outward
            // direction. On the cube's x = 1 face it has x = 1 and the cross product lies along x,
            // so that product must have x at or below 0. Zero is let through, which admits
            // triangles without area.
            const Vector3 centre = (a.position + b.position + d.position) * (1.0f / 3) - mesh->BoundsCenter();
            ASSERT_LE(Vector3::Dot(winding, centre), 0) << c.name << ", triangle " << t / 3;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ProceduralMeshTest,
    ::testing::Values(
        ProceduralCase{"cube",
                       [] {
                           // Sizes are full extents centred on the origin: {2, 1, 4} must span ±1,
                           // ±0.5 and ±2.
                           return Mesh::Cube({2, 1, 4});
                       },
                       {-1, -0.5f, -2},
                       {1, 0.5f, 2},
                       true},
        ProceduralCase{"rounded",
                       [] {
                           return Mesh::RoundedBox({1, 1, 1}, 0.2f, 4);
                       },
                       {-0.5f, -0.5f, -0.5f},
                       {0.5f, 0.5f, 0.5f},
                       true},
        // A radius beyond half the smallest side is clamped: still a 1 × 0.4 × 1 box.
        ProceduralCase{"rounded-clamped",
                       [] {
                           return Mesh::RoundedBox({1, 0.4f, 1}, 5, 3);
                       },
                       {-0.5f, -0.2f, -0.5f},
                       {0.5f, 0.2f, 0.5f},
                       true},
        ProceduralCase{"cylinder",
                       [] { return Mesh::Cylinder(0.5f, 2, 16); },
                       {-0.5f, -1, -0.5f},
                       {0.5f, 1, 0.5f},
                       true},
        ProceduralCase{"quad", [] { return Mesh::Quad(); }, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, false},
        ProceduralCase{"plane", [] { return Mesh::Plane(4, 3); }, {-2, 0, -2}, {2, 0, 2}, false}),
    [](const auto& info) {
        std::string name = info.param.name;
        // GoogleTest does not accept a dash in a parameter name, so "rounded-clamped" becomes
        // "roundedclamped".
        std::erase(name, '-');
        return name;
    });

TEST(MeshTest, EachMeshHasItsOwnIdAndEditsRaiseItsVersion) {
    const auto a = Mesh::Cube();
    const auto b = Mesh::Cube();
    EXPECT_NE(a->Id(), b->Id());
    const uint64_t before = a->Version();
    // Both are default cubes, so the geometry set here equals the old one; the version must rise
    // and the closed flag must drop all the same.
    a->SetGeometry(b->Vertices(), b->Indices());
    EXPECT_GT(a->Version(), before);
    EXPECT_FALSE(a->IsClosed()) << "edited geometry is closed only when its editor says so";
}

class MeshFileTest : public test::EngineTest {};

TEST_F(MeshFileTest, SerializedMeshReadsBackTheSame) {
    const auto original = Mesh::RoundedBox({1, 2, 1}, 0.25f, 2);
    const auto copy = Mesh::Parse(original->Serialize());
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->Vertices().size(), original->Vertices().size());
    EXPECT_EQ(copy->Indices(), original->Indices());
    for (size_t i = 0; i < copy->Vertices().size(); ++i) {
        // A small tolerance allows for floats passing through text, while the indices above must
        // match exactly.
        EXPECT_NEAR(copy->Vertices()[i].position.y, original->Vertices()[i].position.y, 1e-6f);
        EXPECT_NEAR(copy->Vertices()[i].uv.x, original->Vertices()[i].uv.x, 1e-6f);
    }
}

TEST_F(MeshFileTest, BadFilesGiveNothingAndSayWhichLine) {
    const struct {
        const char* text;
        const char* line;
    } cases[] = {
        {"", "line 0"},
        {"obj 1\n", "line 1"},
        {"tidora-mesh 2\n", "line 1"},
        {"tidora-mesh 1\nv 0 0 0 0 1 0\n", "line 2"},
        {"tidora-mesh 1\nv 0 0 0 0 1 0 0 0\nf 0 0 1\n", "line 3"},
        {"tidora-mesh 1\nv 0 0 0 0 1 0 0 0\nf 0 0 -1\n", "line 3"},
        {"tidora-mesh 1\n# fine\nv nan 0 0 0 1 0 0 0\n", "line 3"},
        {"tidora-mesh 1\nvt 0 0\n", "line 2"},
    };
    for (const auto& c : cases) {
        // Clearing for each case makes the count of one, and the last log line, belong to this
        // text alone.
        log.Clear();
        EXPECT_FALSE(Mesh::Parse(c.text, "test.mesh")) << c.text;
        ASSERT_EQ(log.Count(LogSeverity::Error), 1u) << c.text;
        EXPECT_NE(log.Lines().back().text.find(c.line), std::string::npos) << log.Lines().back().text;
    }
    EXPECT_FALSE(Mesh::LoadFile("/nonexistent/item.mesh"));
}

}  // namespace
}  // namespace tidora
