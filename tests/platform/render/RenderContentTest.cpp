/*
 * Builds object trees from JSON and checks which meshes and materials their renderers end up with.
 * The fixture writes a catalogue, a material file and a mesh file to a temporary folder, registers
 * the render types and opens an asset system on that folder. Renderer() makes the JSON for one
 * child, Build() wraps the children in a root and instantiates it, and RendererOf() fetches the
 * result. Comparing pointers proves that content is shared, and the log shows what was refused.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/container/DependencyContainer.h"
#include "platform/content/AssetSystem.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/content/SceneObjectCopier.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTypes.h"
#include "platform/scene/SceneManager.h"
#include "support/TempPath.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

constexpr const char* MATERIAL = "000000000000000000000000000d0001";
constexpr const char* MESH = "000000000000000000000000000d0002";

// Renderers named in content: a mesh file and a material file of the catalogue, and meshes and
// materials described in place.
class RenderContentTest : public test::EngineTest {
protected:
    RenderContentTest() {
        // The types are registered and the files written before the asset system is made, because
        // AssetCatalog::Load reads the catalogue from the folder.
        RegisterRenderTypes(registry, components);
        Write("catalog.json", std::string(R"({"assets": [
            {"key": ")") + MATERIAL +
                                  R"(", "location": "Mint.json", "kind": "Material"},
            {"key": ")" + MESH + R"(", "location": "Wedge.mesh", "kind": "Mesh"}]})");
        Write("Mint.json",
              R"({"color": {"r": 0.87, "g": 0.95, "b": 0.93, "a": 1}, "floats": {"shine": 0.1}})");
        // Three vertices and one face, which is why the test expects a triangle count of 1.
        Write("Wedge.mesh",
              "tidora-mesh 1\nv 0 0 0 0 0 -1 0 0\nv 1 0 0 0 0 -1 1 0\nv 0 1 0 0 0 -1 0 1\nf 0 2 1\n");
        assets =
            std::make_unique<AssetSystem>(AssetCatalog::Load(root), ContentTypes{registry, components}, loop);
    }
    ~RenderContentTest() override { std::filesystem::remove_all(root); }

    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the next statement runs.
    void Write(const std::string& file, const std::string& text) { std::ofstream(root / file) << text; }

    // The text is pasted into a JSON array, so callers join several renderers with commas. Returns
    // null when the text does not parse, hence the ASSERT_NE after each call.
    SceneObject* Build(const std::string& children, ContentTypes types) {
        const auto tree = ObjectTemplate::Parse(
            R"({"root": {"name": "Shelf", "children": [)" + children + "]}}", "Shelf.json");
        return tree ? tree->Instantiate(types, scenes, nullptr, container) : nullptr;
    }
    // The name is put in quotes here, but mesh and material are inserted as raw JSON: an object
    // describing the content, a "$asset" reference, or null.
    static std::string Renderer(const std::string& name, const std::string& mesh,
                                const std::string& material) {
        return R"({"name": ")" + name +
               R"(", "components": [{"type": "Tidora.Render.MeshRenderer", "fields": {
            "m_mesh": )" +
               mesh + R"(, "m_material": )" + material + "}}]}";
    }
    // Dereferences both lookups unchecked, so the child must exist and carry a MeshRenderer.
    static const MeshRenderer& RendererOf(SceneObject& root, const char* child) {
        return *root.FindChild(child)->GetComponent<MeshRenderer>();
    }

    // Reused word for word by several renderers, so that equal descriptions can be expected to
    // give one mesh.
    const std::string box =
        R"({"shape": "RoundedBox", "size": {"x": 0.3, "y": 0.15, "z": 0.15}, "radius": 0.018})";
    const std::string juice = R"({"color": {"r": 1, "g": 0.7, "b": 0.28, "a": 1}, "floats": {"shine": 0.3}})";
    std::filesystem::path root = test::MakeTempFolder("tidora-render-content");
    TypeRegistry registry;
    ComponentTypes components;
    DependencyContainer container;
    // Declared last and therefore destroyed first, before the registry and the component types it
    // was built with.
    std::unique_ptr<AssetSystem> assets;
};

TEST_F(RenderContentTest, RenderersTakeMeshesAndMaterialsByKeyOrInPlaceAndShareEqualOnes) {
    // The pieces join to {"$asset": "<key>"}.
    const std::string byKey = std::string(R"({"$asset": ")") + MESH + R"("})";
    const std::string materialByKey = std::string(R"({"$asset": ")") + MATERIAL + R"("})";
    // The four children are chosen so that each kind of sharing has a partner: Wedge and Mint name
    // the same material asset, Juice and MoreJuice repeat both descriptions, and Mint combines the
    // described box with the material file.
    SceneObject* shelf =
        Build(Renderer("Wedge", byKey, materialByKey) + "," + Renderer("Juice", box, juice) + "," +
                  Renderer("MoreJuice", box, juice) + "," + Renderer("Mint", box, materialByKey),
              assets->Content());
    ASSERT_NE(shelf, nullptr);
    EXPECT_EQ(log.Count(LogSeverity::Error), 0u);

    const MeshRenderer& wedge = RendererOf(*shelf, "Wedge");
    ASSERT_NE(wedge.GetMesh(), nullptr);
    EXPECT_EQ(wedge.GetMesh()->TriangleCount(), 1u) << "the mesh file's triangle";
    ASSERT_NE(wedge.SharedMaterial(), nullptr);
    EXPECT_FLOAT_EQ(wedge.SharedMaterial()->GetColor().g, 0.95f);
    EXPECT_FLOAT_EQ(wedge.SharedMaterial()->GetFloat(Material::SHINE), 0.1f);
    EXPECT_EQ(wedge.SharedMaterial(), RendererOf(*shelf, "Mint").SharedMaterial())
        << "one asset, one material";

    const MeshRenderer& juiceBox = RendererOf(*shelf, "Juice");
    ASSERT_NE(juiceBox.GetMesh(), nullptr);
    // The width equals size.x, so the described size was read and the corner radius adds nothing
    // to it.
    EXPECT_NEAR(juiceBox.GetMesh()->BoundsMax().x - juiceBox.GetMesh()->BoundsMin().x, 0.3f, 1e-4f);
    EXPECT_EQ(juiceBox.GetMesh(), RendererOf(*shelf, "MoreJuice").GetMesh())
        << "equal descriptions, one mesh";
    EXPECT_EQ(juiceBox.GetMesh(), RendererOf(*shelf, "Mint").GetMesh());
    EXPECT_EQ(juiceBox.SharedMaterial(), RendererOf(*shelf, "MoreJuice").SharedMaterial());
    EXPECT_FLOAT_EQ(juiceBox.SharedMaterial()->GetColor().b, 0.28f);
}

// A copy (a duplicated fridge) names the same assets and descriptions: it draws with the very
// meshes and materials of its original, and editing one renderer's material leaves the rest alone.
TEST_F(RenderContentTest, CopiesShareTheirOriginalsContentUntilTheyEditIt) {
    SceneObject* shelf = Build(Renderer("Wedge", std::string(R"({"$asset": ")") + MESH + R"("})",
                                        std::string(R"({"$asset": ")") + MATERIAL + R"("})") +
                                   "," + Renderer("Juice", box, juice),
                               assets->Content());
    ASSERT_NE(shelf, nullptr);
    SceneObject& copy = SceneObjectCopier(assets->Content()).Copy(*shelf, nullptr);
    for (const char* child : {"Wedge", "Juice"}) {
        EXPECT_EQ(RendererOf(copy, child).GetMesh(), RendererOf(*shelf, child).GetMesh()) << child;
        EXPECT_EQ(RendererOf(copy, child).SharedMaterial(), RendererOf(*shelf, child).SharedMaterial())
            << child;
    }
    // White has a green of 1, so the original still reading 0.95 proves the edit went to a
    // material of the copy's own.
    copy.FindChild("Wedge")->GetComponent<MeshRenderer>()->EditMaterial().SetColor(Color::White());
    EXPECT_FLOAT_EQ(RendererOf(*shelf, "Wedge").SharedMaterial()->GetColor().g, 0.95f);
    EXPECT_EQ(log.Count(LogSeverity::Warning) + log.Count(LogSeverity::Error), 0u);
}

TEST_F(RenderContentTest, ContentThatCannotBeHadIsAContentErrorAndKeepsTheDefault) {
    struct Case {
        std::string mesh;
        std::string material;
        bool withAssets;
        const char* logged;
    };
    // Each row gives the mesh, the material, whether an asset system is present, and the message
    // expected. The last row uses a key that works in the other tests; it fails here only because
    // the content types come without an asset system.
    const Case cases[] = {
        {R"({"shape": "Pyramid"})", "null", true, "unknown mesh shape 'Pyramid'"},
        {box, std::string(R"({"$asset": ")") + MESH + R"("})", true, "is of kind Mesh, not Material"},
        {box, R"({"$asset": "000000000000000000000000000dffff"})", true, "is not in the catalogue"},
        {box, std::string(R"({"$asset": ")") + MATERIAL + R"("})", false, "no asset system is given"},
    };
    for (const Case& c : cases) {
        log.Clear();
        SceneObject* shelf = Build(Renderer("Item", c.mesh, c.material),
                                   c.withAssets ? assets->Content() : ContentTypes{registry, components});
        ASSERT_NE(shelf, nullptr) << "the object is still made";
        // Exactly one match: the problem must be reported, and not repeated.
        EXPECT_EQ(log.Count(LogSeverity::Error, c.logged), 1u) << c.logged;
        // Holds for the first row too, where the mesh is at fault, because its material is given
        // as null.
        EXPECT_EQ(RendererOf(*shelf, "Item").SharedMaterial(), nullptr) << c.logged;
    }
}

}  // namespace
}  // namespace tidora
