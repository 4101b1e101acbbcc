// The grid's components as content files describe them, and what an item shows while dragged.

#include <gtest/gtest.h>

#include <memory>

#include "game/grid/DiscreteGrid.h"
#include "game/grid/DiscreteTransform.h"
#include "game/grid/DiscreteTransformConfig.h"
#include "game/grid/GridFixture.h"
#include "game/grid/GridTypes.h"
#include "game/grid/ObjectCube.h"
#include "game/grid/ObjectProjection.h"
#include "platform/container/DependencyContainer.h"
#include "platform/content/ComponentTypes.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTypes.h"
#include "platform/scene/Layers.h"
#include "platform/types/TypeRegistry.h"

namespace tidora::test {
namespace {

// Covers two sides of the grid's components: being built from content text, and what a dragged
// item displays. The first fixture registers the component types and binds the tuning, then parses
// a JSON object tree and instantiates it, so that fields, references and injected settings can be
// read back. The second builds an item with a model and a shadow in code and follows both from
// pick-up through the drag to the put-down.
class GridContentTest : public GridTest {
protected:
    GridContentTest() {
        // The types have to be registered before Instantiate runs, as the text refers to
        // components by their registered names.
        RegisterPhysicsTypes(registry, components);
        RegisterRenderTypes(registry, components);
        RegisterGridTypes(registry, components);
        // Different from the default of 0.1, so reading 0.5 back from an item proves that it
        // received this instance.
        config->m_putDuration = 0.5f;
        container.Bind<DiscreteTransformConfig>().FromInstance(config);
        container.Build();
    }

    // Gives null when the text does not parse, so callers assert on the result before they use it.
    SceneObject* Instantiate(std::string_view text) {
        auto tree = ObjectTemplate::Parse(text, "test.json");
        return tree ? tree->Instantiate(ContentTypes{registry, components}, scenes, nullptr, container)
                    : nullptr;
    }

    TypeRegistry registry;
    ComponentTypes components;
    DependencyContainer container;
    std::shared_ptr<DiscreteTransformConfig> config = std::make_shared<DiscreteTransformConfig>();
};

TEST_F(GridContentTest, AnItemAndAGridTakeTheirFieldsAndReferencesFromContent) {
    // A reference is a path from the root's name, and it may point to a node that appears later in
    // the text. The path names an object, while the field decides what is taken from it: in
    // m_objectCubes it yields the node's ObjectCube, in m_renderers its MeshRenderer.
    SceneObject* item = Instantiate(R"({"root": {"name": "Milk", "components": [
        {"type": "Tidora.Game.Grid.DiscreteTransform", "fields": {
            "m_objectCellsSize": [{"x": 0, "y": 0, "z": 0}, {"x": 1, "y": 0, "z": 0}, {"x": 0, "y": 1, "z": 0}],
            "m_isStaticItem": true,
            "m_rotationGroupTransform": {"$ref": "Milk/Rotation"},
            "m_meshGroupTransform": {"$ref": "Milk/Rotation/Mesh"},
            "m_cubesGroupTransform": {"$ref": "Milk/Cubes"},
            "m_objectCubes": [{"$ref": "Milk/Cubes/A"}, {"$ref": "Milk/Cubes/B"}]}}],
      "children": [
        {"name": "Rotation", "children": [{"name": "Mesh"}]},
        {"name": "Cubes", "children": [
          {"name": "A", "components": [
            {"type": "Tidora.Game.Grid.ObjectCube", "fields": {
                "m_failColor": {"r": 0.5, "g": 0, "b": 0, "a": 1},
                "m_objectProjection": {"$ref": "Milk/Cubes/A/Shadow"}, "m_boxCollider": {"$ref": "Milk/Cubes/A"}}},
            {"type": "Tidora.Physics.BoxCollider"}],
           "children": [{"name": "Shadow", "components": [
             {"type": "Tidora.Game.Grid.ObjectProjection", "fields": {
                 "m_originRaycastTransform": {"$ref": "Milk/Cubes/A"}, "m_renderers": [{"$ref": "Milk/Cubes/A/Shadow"}]}},
             {"type": "Tidora.Render.MeshRenderer"}]}]},
          {"name": "B", "components": [{"type": "Tidora.Game.Grid.ObjectCube"}]}]}]}})");
    ASSERT_NE(item, nullptr);
    const DiscreteTransform* milk = item->GetComponent<DiscreteTransform>();
    ASSERT_NE(milk, nullptr);
    // The offsets reach 1 in x, 1 in y and 0 in z, and the bounds are one more on each axis: 2, 2
    // and 1.
    EXPECT_EQ(milk->ObjectCellBounds(), (Vector3Int{2, 2, 1}));
    EXPECT_TRUE(milk->IsStaticItem());
    EXPECT_EQ(milk->MeshGroup(), item->FindChild("Rotation/Mesh"));
    EXPECT_EQ(milk->CubesGroup(), item->FindChild("Cubes"));
    ASSERT_EQ(milk->ObjectCubes().size(), 2u);
    const ObjectCube* cube = milk->ObjectCubes()[0].Get();
    EXPECT_EQ(cube->FailColor().r, 0.5f);
    ASSERT_NE(cube->GetObjectProjection(), nullptr);
    EXPECT_EQ(cube->GetObjectProjection()->Renderers().size(), 1u);
    EXPECT_FALSE(cube->GetObjectProjection()->Renderers()[0]->IsEnabled()) << "a cube starts unselected";
    EXPECT_FLOAT_EQ(milk->Config().PutDuration(), 0.5f) << "the bound tuning is injected";

    SceneObject* cup = Instantiate(R"({"root": {"name": "Cup", "components": [
        {"type": "Tidora.Game.Grid.DiscreteGrid", "fields": {
            "m_gridSize": {"x": 3, "y": 6, "z": 2}, "m_gridCellScale": {"x": 0.5, "y": 0.5, "z": 0.5},
            "m_planeTransform": {"$ref": "Cup/Plane"}, "m_ceilingCup": {"$ref": "Cup/Rim"}}}],
      "children": [{"name": "Plane", "position": {"x": 0, "y": 0.25, "z": 0}}, {"name": "Rim"}]}})");
    ASSERT_NE(cup, nullptr);
    DiscreteGrid* grid = cup->GetComponent<DiscreteGrid>();
    // Content only fills in the fields; the test still has to call Init before it reads the cells,
    // 3 * 6 * 2 = 36 of them.
    grid->Init(GridTuning{});
    EXPECT_EQ(grid->GridSize(), (Vector3Int{3, 6, 2}));
    EXPECT_EQ(grid->Cells().size(), 36u);
    EXPECT_EQ(grid->CeilingCup(), cup->FindChild("Rim"));
    // Covers both trees, the item's and the cup's.
    EXPECT_EQ(log.Count(LogSeverity::Error), 0u);
}

TEST_F(GridContentTest, TheGridsTypesNameTheLayerThatShadowsLandOn) {
    // Nothing in this test sets the name, so it relies on the registration done in the fixture's
    // constructor.
    EXPECT_EQ(Layers::NameToLayer(ObjectProjection::LANDING_LAYER), ObjectProjection::LANDING_LAYER_INDEX);
}

class ItemVisualsTest : public GridTest {
protected:
    static constexpr int LANDING = ObjectProjection::LANDING_LAYER_INDEX;

    ItemVisualsTest() { Layers::SetName(LANDING, ObjectProjection::LANDING_LAYER); }
    // Layer names are shared by the whole process, so they are put back for the tests that follow.
    ~ItemVisualsTest() override { Layers::ResetNames(); }

    // A one-cube item with a model, a cube and a shadow with one renderer.
    DiscreteTransform& MakeModelledItem(std::vector<Vector3Int> offsets) {
        DiscreteTransform& item = MakeItem(std::move(offsets));
        SceneObject& rotation = scenes.CreateObject("Rotation", &item.Object());
        SceneObject& mesh = scenes.CreateObject("Mesh", &rotation);
        SceneObject& cubes = scenes.CreateObject("Cubes", &item.Object());
        SceneObject& cubeNode = scenes.CreateObject("Cube", &cubes);
        SceneObject& shadowNode = scenes.CreateObject("Shadow", &cubeNode);
        // Off centre, so that the shadow's x can be told apart from the item's.
        shadowNode.GetTransform().SetLocalPosition({0.25f, 0, 0});
        ObjectProjection& shadow = shadowNode.AddComponent<ObjectProjection>();
        shadowRenderer = &shadowNode.AddComponent<MeshRenderer>();
        shadow.AddRenderer(*shadowRenderer);
        ObjectCube& cube = cubeNode.AddComponent<ObjectCube>();
        cube.SetObjectProjection(&shadow);
        item.AddObjectCube(cube);
        // The model hangs under the rotation node and the cubes under a node of their own, so the
        // model can be lifted away while cubes and shadow stay with the item.
        item.SetGroups(&rotation, &mesh, &cubes);
        return item;
    }

    MeshRenderer* shadowRenderer = nullptr;
};

TEST_F(ItemVisualsTest, ADraggedItemFloatsFreeWithAShadowOnTheLandingLayerAndSlidesBackWhenReleased) {
    DiscreteGrid& grid = MakeGrid({3, 2, 2});
    SceneObject& floor = scenes.CreateObject("Floor");
    // The shadow is meant to land on this layer, so the floor has to carry it.
    floor.SetLayer(LANDING);
    floor.GetTransform().SetPosition({0, -1, 0});
    // A box one unit high centred at y = -1 has its top at -0.5, the height expected of the shadow
    // further down.
    floor.AddComponent<BoxCollider>(Vector3::Zero(), Vector3{20, 1, 20});
    DiscreteTransform& item = MakeModelledItem({{0, 0, 0}, {0, 1, 0}});
    ASSERT_TRUE(Enter(grid, item, 0));
    SceneObject* mesh = item.MeshGroup();
    const SceneObject* shadow = &shadowRenderer->Object();

    // The ray's hit is reported on the model node, not on the item's root, and the grid still has
    // to find the item it belongs to.
    ASSERT_TRUE(grid.IsSelectedDiscrete(*mesh, DownAt(item.GetTransform().Position())));
    // Without a parent the model can float on its own while the item itself jumps from cell to
    // cell.
    EXPECT_EQ(mesh->GetTransform().Parent(), nullptr);
    EXPECT_TRUE(shadowRenderer->IsEnabled());
    // The finger stays at the point where it holds the item, so no cell changes, but the update
    // still checks whether the item fits and colours the shadow.
    grid.OnUpdate(FINGER_ABOVE_RETURN_ZONE, SWIPE,
                  DownAt(item.GetTransform().Position() + item.TouchOffset()));
    ASSERT_NE(shadowRenderer->SharedMaterial(), nullptr);
    EXPECT_EQ(shadowRenderer->SharedMaterial()->GetColor(), (Color{1, 0, 0, 1}))
        << "the upper cube sticks out: red";
    // The shadow's place and the model's rise are worked out over frames, so neither can be
    // checked right after the update.
    Frames(2);
    const Vector3 itemPosition = item.GetTransform().Position();
    EXPECT_FLOAT_EQ(shadow->GetTransform().Position().y, -0.5f);
    // Sideways the shadow keeps its authored offset from the item; only its height comes from the
    // floor.
    EXPECT_FLOAT_EQ(shadow->GetTransform().Position().x, itemPosition.x + 0.25f);
    EXPECT_GT(mesh->GetTransform().Position().y, itemPosition.y) << "the model rises towards one cell above";

    grid.OnDeSelect();
    // The model gets its parent back at once, before any frame runs; only the slide to its resting
    // place takes time.
    EXPECT_EQ(mesh->GetTransform().Parent(), &item.RotationGroup()->GetTransform());
    EXPECT_FALSE(shadowRenderer->IsEnabled());
    Frames(7);  // the default put-down takes 0.1 s
    // Zero under the rotation node is the model's resting place, reached only when the slide has
    // ended.
    EXPECT_EQ(mesh->GetTransform().LocalPosition(), Vector3::Zero());
}

}  // namespace
}  // namespace tidora::test
