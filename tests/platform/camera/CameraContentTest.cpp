/*
 * Builds a whole camera rig from JSON and checks that settings and object references arrive in the
 * live components. Rig parses the text and instantiates it into the scene, using the type tables
 * that the constructor fills; the tests then look up children by name and read the components
 * back. One test also runs frames to see the content drive the brain, the other copies the rig and
 * checks that the copy refers to its own objects.
 */
#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraTypes.h"
#include "platform/camera/TargetGroup.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/container/DependencyContainer.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/content/SceneObjectCopier.h"
#include "platform/scene/SceneManager.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

// A level's camera rig as content: a game camera with the UI camera in its stack and a brain
// blending between two virtual cameras, one of which frames a group of two cups.
class CameraContentTest : public test::EngineTest {
protected:
    // Instantiation looks up components by type name in these tables, so they have to be filled
    // before Rig is called.
    CameraContentTest() { RegisterCameraTypes(registry, components); }

    SceneObject* Rig() {
        // References are paths from the root, such as Rig/Ui, and some point at objects listed
        // later: Main comes before Ui. They can be resolved only once those objects exist. Enums
        // are written as numbers, and a member's weight or radius may be left out.
        const auto tree = ObjectTemplate::Parse(R"({"root": {"name": "Rig", "children": [
            {"name": "Main", "components": [
                {"type": "Tidora.Camera.Camera", "fields": {"m_fieldOfView": 40, "m_cullingMask": 5,
                    "m_clearFlags": 1, "m_stack": [{"$ref": "Rig/Ui"}]}},
                {"type": "Tidora.Camera.CameraBrain", "fields": {"m_defaultBlend": {"curve": 2, "duration": 0.5},
                    "m_blends": [{"from": "Overview", "to": "CupCloseUp", "blend": {"curve": 1, "duration": 1.5}}]}}]},
            {"name": "Ui", "components": [{"type": "Tidora.Camera.Camera", "fields": {"m_renderType": 1,
                "m_clearFlags": 2}}]},
            {"name": "Overview", "components": [{"type": "Tidora.Camera.VirtualCamera", "fields": {
                "m_priority": 20, "m_lookAt": {"$ref": "Rig/Cups"}, "m_lens": {"fieldOfView": 35}}}]},
            {"name": "CupCloseUp", "components": [{"type": "Tidora.Camera.VirtualCamera", "fields": {
                "m_priority": 10, "m_follow": {"$ref": "Rig/Cups"}, "m_followOffset": {"x": 0, "y": 1, "z": -0.7}}}]},
            {"name": "Cups", "components": [{"type": "Tidora.Camera.TargetGroup", "fields": {"m_members": [
                {"$ref": "Rig/Cups/Left", "radius": 0.3}, {"$ref": "Rig/Cups/Right", "weight": 2}]}}],
             "children": [{"name": "Left", "position": {"x": -1, "y": 0, "z": 0}},
                          {"name": "Right", "position": {"x": 1, "y": 0, "z": 0}}]}]}})",
                                                "Rig.json");
        // A text that fails to parse gives null, so the tests must check the result before using
        // the rig.
        return tree ? tree->Instantiate(ContentTypes{registry, components}, scenes, nullptr, container)
                    : nullptr;
    }

    TypeRegistry registry;
    ComponentTypes components;
    DependencyContainer container;
};

TEST_F(CameraContentTest, CamerasStacksVirtualCamerasBlendsAndGroupsComeFromContent) {
    SceneObject* rig = Rig();
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(log.Count(LogSeverity::Error), 0u);

    const Camera* main = rig->FindChild("Main")->GetComponent<Camera>();
    Camera* ui = rig->FindChild("Ui")->GetComponent<Camera>();
    EXPECT_EQ(main->FieldOfView(), 40);
    // Mask 5 is binary 101, so layers 0 and 2 are drawn and layer 1 is not.
    EXPECT_TRUE(main->DrawsLayer(2));
    EXPECT_FALSE(main->DrawsLayer(1));
    EXPECT_EQ(main->ClearFlags(), CameraClearFlags::SolidColor);
    EXPECT_EQ(main->Stack(), std::vector<Camera*>{ui});

    const CameraBrain* brain = rig->FindChild("Main")->GetComponent<CameraBrain>();
    const VirtualCamera* overview = rig->FindChild("Overview")->GetComponent<VirtualCamera>();
    const VirtualCamera* closeUp = rig->FindChild("CupCloseUp")->GetComponent<VirtualCamera>();
    EXPECT_EQ(brain->BlendFor(overview, closeUp).duration, 1.5f);
    // The rule in the content runs only from Overview to CupCloseUp, so the way back falls to the
    // default.
    EXPECT_EQ(brain->BlendFor(closeUp, overview).curve, BlendCurve::Linear) << "the default blend";
    EXPECT_EQ(overview->Priority(), 20);
    EXPECT_EQ(overview->LookAtTarget(), rig->FindChild("Cups"));
    EXPECT_EQ(closeUp->FollowTarget(), rig->FindChild("Cups"));
    EXPECT_EQ(closeUp->FollowOffset().y, 1);

    const TargetGroup* group = rig->FindChild("Cups")->GetComponent<TargetGroup>();
    ASSERT_EQ(group->Members().size(), 2u);
    EXPECT_EQ(group->Members()[0].radius, 0.3f);
    EXPECT_EQ(group->Members()[1].weight, 2);
    // Left gives no weight and counts as 1, Right has 2: (-1 × 1 + 1 × 2) / 3 = 1/3.
    EXPECT_NEAR(group->Centre().x, 1.0f / 3.0f, 1e-5f) << "the heavier cup pulls the centre";

    Frames(2);
    EXPECT_EQ(brain->ActiveVirtualCamera(), overview) << "the higher priority is live";
}

TEST_F(CameraContentTest, ACopyOfTheRigPointsItsListsIntoTheCopy) {
    SceneObject* rig = Rig();
    ASSERT_NE(rig, nullptr);
    SceneObject& copy = SceneObjectCopier(ContentTypes{registry, components}).Copy(*rig, nullptr);
    const TargetGroup* group = copy.FindChild("Cups")->GetComponent<TargetGroup>();
    ASSERT_EQ(group->Members().size(), 2u);
    // A plain copy of the references would leave this group following the original's cups, so each
    // one has to move to the object at the same path in the copy.
    EXPECT_EQ(group->Members()[0].object.Get(), copy.FindChild("Cups/Left"));
    EXPECT_EQ(group->Members()[1].weight, 2) << "members keep their weights";
    EXPECT_EQ(copy.FindChild("Main")->GetComponent<Camera>()->Stack(),
              std::vector<Camera*>{copy.FindChild("Ui")->GetComponent<Camera>()});
}

}  // namespace
}  // namespace tidora
