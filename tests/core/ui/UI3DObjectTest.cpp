/*
 * Fits box models into a slot and checks the scale, position, rotation and lifetime that come out.
 * The fixture puts a slot at x = 10 with a border 2 units wide on each axis, and Model() builds
 * the box to place in it. A test hands that box to Setup or SetupInstance, then measures the
 * result in world space with ModelBounds. The slot takes over what it is given: a model it
 * replaces or cannot fit is destroyed, so the tests check object lifetime as well as geometry.
 */
#include "core/ui/UI3DObject.h"

#include <gtest/gtest.h>

#include "platform/content/ComponentTypes.h"
#include "platform/content/SceneObjectCopier.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/types/TypeBuilder.h"
#include "platform/types/TypeRegistry.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

// The defaults change nothing: a factor of 1 and no rotation override, so a test sets just what it
// wants to see applied.
struct ItemView : IUI3DItemView {
    float scale = 1;
    bool overrideRotation = false;
    Vector3 rotation;
    float MultipleScale() const override { return scale; }
    bool NeedOverrideRotation() const override { return overrideRotation; }
    Vector3 OverrideRotation() const override { return rotation; }
};

// Fitting multiplies and rotates floats, so each axis is compared with a small tolerance.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

class UI3DObjectTest : public test::EngineTest {
protected:
    // The border is given in the slot's own space. Its centre (0, 1, 0) is therefore at (10, 1, 0)
    // in the world while the slot is unscaled.
    UI3DObjectTest() {
        SceneObject& object = scenes.CreateObject("Slot");
        object.GetTransform().SetPosition({10, 0, 0});
        slot = &object.AddComponent<UI3DObject>();
        slot->SetBorderBounds({0, 1, 0}, {2, 2, 2});
    }

    // A model whose mesh is `size` with its centre `offset` from the model's origin.
    SceneObject& Model(Vector3 size, Vector3 offset = {}) {
        // The mesh sits on a child, so the bounds have to be gathered from the hierarchy and not
        // from the root alone.
        SceneObject& model = scenes.CreateObject("Model");
        SceneObject& body = model.CreateChild("Body");
        body.GetTransform().SetLocalPosition(offset);
        body.AddComponent<MeshRenderer>(Mesh::Cube(size), nullptr);
        return model;
    }

    UI3DObject* slot = nullptr;
};

TEST_F(UI3DObjectTest, AModelIsScaledIntoTheBorderAndCentredOnIt) {
    SceneObject& model = Model({4, 1, 1}, {1, 0, 0});
    model.GetTransform().SetLocalScale({1, 1, 1});
    SceneObject* placed = slot->Setup(&model, /*instantiate*/ false);
    ASSERT_EQ(placed, &model);
    EXPECT_EQ(model.Parent(), &slot->Object());
    // The tightest axis decides: 2 / 4 = 0.5 on x against 2 / 1 = 2 on y and z.
    EXPECT_FLOAT_EQ(UI3DObject::Calculate3DObjectScale({4, 1, 1}, {2, 2, 2}), 0.5f);
    ExpectNear(model.GetTransform().LocalScale(), {0.5f, 0.5f, 0.5f}, "scale");
    const Bounds fitted = UI3DObject::ModelBounds(model);
    // The mesh centre is 1 from the model's origin, or 0.5 after scaling, so the origin has to end
    // at x = 9.5 for the mesh to be centred on 10.
    ExpectNear(fitted.Centre(), {10, 1, 0}, "centre on the border's");
    ExpectNear(fitted.Size(), {2, 0.5f, 0.5f}, "fits the border");
    ExpectNear(slot->NewObjectBounds().Size(), {4, 1, 1}, "as measured before the fit");
}

TEST_F(UI3DObjectTest, TheSlotsRotationAndScaleApplyToTheFit) {
    // In slot space the fit is 2 / 4 = 0.5, and the slot's own scale of 2 brings the model back to
    // its full world size. The border centre, 1 above the slot, moves to 2 for the same reason.
    slot->GetTransform().SetLocalScale({2, 2, 2});
    slot->SetEulerAngles({0, 90, 0});
    SceneObject& model = Model({1, 1, 4});
    slot->Setup(&model, false);
    ExpectNear(slot->LastEulerAngles(), {0, 90, 0}, "remembered");
    const Bounds fitted = UI3DObject::ModelBounds(model);
    // The border is 4 world units wide; turned, the model's long side runs along x.
    ExpectNear(fitted.Size(), {4, 1, 1}, "size");
    ExpectNear(fitted.Centre(), {10, 2, 0}, "centre");
}

TEST_F(UI3DObjectTest, ANewModelReplacesTheChildrenAndACopyLeavesThePrototype) {
    TypeRegistry registry;
    ComponentTypes components;
    // The property's value is a dummy. Its setter ignores the number and gives the copy a cube of
    // the prototype's size, so the copy has bounds to fit.
    registry.Register<MeshRenderer>("Tests.MeshRenderer", "Tests")
        .Property(
            "mesh", [](const MeshRenderer&) { return 0; },
            [](MeshRenderer& r, int) {
                r.SetMesh(Mesh::Cube({1, 2, 1}));
            });
    components.Add<MeshRenderer>(registry);
    slot->SetCopier(std::make_shared<SceneObjectCopier>(ContentTypes{registry, components}));

    // This child was not placed by Setup, yet it has to go as well: placing a model clears the
    // slot's children.
    SceneObject& old = slot->Object().CreateChild("Old");
    SceneObject& prototype = Model({1, 2, 1});
    SceneObject* copy = slot->Setup(&prototype, /*instantiate*/ true);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &prototype);
    EXPECT_TRUE(old.IsDestroyed());
    EXPECT_FALSE(prototype.IsDestroyed());
    EXPECT_EQ(prototype.Parent(), nullptr);
    ExpectNear(copy->GetTransform().LocalScale(), {1, 1, 1}, "fitted by height: 2 / 2");

    // Placing the current model again keeps it rather than destroying it first.
    EXPECT_EQ(slot->Setup(copy, false), copy);
    // The model is itself a child of the slot here, so clearing the children without an exception
    // for it would destroy what is being placed.
    EXPECT_FALSE(copy->IsDestroyed());
    EXPECT_EQ(slot->Model(), copy);

    // Without a prototype the slot is only cleared; the model it had is gone.
    EXPECT_EQ(slot->Setup(nullptr), nullptr);
    EXPECT_TRUE(copy->IsDestroyed());
}

TEST_F(UI3DObjectTest, AnInstanceFollowsItsItemViewAndOneWithoutRenderersIsDropped) {
    SceneObject& item = Model({1, 1, 1});
    // The starting scale of 3 must not show in the result, which is 1 × 2 × 0.5 = 1.
    item.GetTransform().SetLocalScale({3, 3, 3});
    ItemView view;
    view.scale = 0.5f;
    view.overrideRotation = true;
    view.rotation = {0, 0, 90};
    ASSERT_EQ(slot->SetupInstance(&item, view), &item);
    ExpectNear(item.GetTransform().LocalScale(), {1, 1, 1}, "unit scale × fit 2 × 0.5");
    ExpectNear(item.GetTransform().LocalEulerAngles(), {0, 0, 90}, "the view's rotation");

    SceneObject& empty = scenes.CreateObject("Empty");
    EXPECT_EQ(slot->SetupInstance(&empty, view), nullptr);
    EXPECT_TRUE(empty.IsDestroyed());
    EXPECT_TRUE(log.Contains("Not found any renderer on Empty - so just remove it"));

    SceneObject& flat = scenes.CreateObject("Flat");
    // This model has a renderer but no size, so there is no finite scale that would fit it to the
    // border.
    flat.AddComponent<MeshRenderer>(Mesh::Cube({0, 0, 0}), nullptr);
    EXPECT_EQ(slot->Setup(&flat, false), nullptr) << "nothing with a size is drawn";
    EXPECT_TRUE(flat.IsDestroyed());
    // A destroyed object goes at the end of the frame, so it is also switched off to keep it from
    // being drawn until then.
    EXPECT_FALSE(flat.IsActiveSelf());
}

}  // namespace
}  // namespace tidora
