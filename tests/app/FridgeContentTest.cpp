/*
 * Builds the shipped fridge content in a real application and runs frames so that the door's
 * animator can turn its hinge. Each test first calls PreviewContent and then finds the objects by
 * name in the scene it filled. A door is judged twice, by the animator's state name and by the
 * hinge's angle, and the log of the engine fixture shows whether loading raised errors.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/Application.h"
#include "app/ContentPreview.h"
#include "platform/animation/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/content/SceneObjectCopier.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/MemoryPreferences.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

// The base fixture, with its log, is built before the application and destroyed after it, so the
// log also sees what the application writes while starting.
class FridgeContentTest : public test::EngineTest {
protected:
    // Static because it is called to initialise a member, before the fixture is complete. Each
    // test gets a preferences store of its own.
    static ApplicationSettings Settings() {
        ApplicationSettings settings;
        settings.preferences = std::make_shared<MemoryPreferences>();
        return settings;
    }

    Application application{Settings()};
};

// The shipped fridge is content only: every reference resolves, the door swings on its own
// animator, and the preview adds a camera since the template brings none.
TEST_F(FridgeContentTest, TheFridgeTemplateBuildsWithItsDoorAnimatorAndSharedContent) {
    ASSERT_TRUE(PreviewContent(application, "Fridge"));
    application.Loop().RunFrames(2);
    EXPECT_EQ(log.Count(LogSeverity::Error), 0u);

    SceneObject* fridge = application.Scenes().FindObject("Fridge");
    ASSERT_NE(fridge, nullptr);
    EXPECT_EQ(fridge->FindChild("Shelves")->Children().size(), 3u);
    Animator* door = fridge->FindChild("DoorHinge")->GetComponent<Animator>();
    ASSERT_NE(door, nullptr);
    ASSERT_NE(door->Controller(), nullptr);
    EXPECT_EQ(door->CurrentStateName(), "open");
    door->SetTrigger("close");
    // Gives the closing motion time to finish. The angle is checked as well as the state, since a
    // state could change its name while the hinge stayed where it was.
    application.Loop().RunFrames(40);
    EXPECT_EQ(door->CurrentStateName(), "closed");
    EXPECT_NEAR(fridge->FindChild("DoorHinge")->GetTransform().LocalEulerAngles().y, 0, 0.5f);

    const MeshRenderer* left = fridge->FindChild("Body/Left")->GetComponent<MeshRenderer>();
    const MeshRenderer* right = fridge->FindChild("Body/Right")->GetComponent<MeshRenderer>();
    EXPECT_EQ(left->GetMesh(), right->GetMesh()) << "equal mesh descriptions share one mesh";
    EXPECT_EQ(left->SharedMaterial(), right->SharedMaterial()) << "one material asset, one material";
    EXPECT_NE(Camera::Main(application.Scenes()), nullptr);
}

// A duplicate of the live fridge gets its own door animator, in the state the original is in; a
// trigger on one door moves that door only.
TEST_F(FridgeContentTest, ADuplicatedFridgeDoorPlaysOnItsOwn) {
    ASSERT_TRUE(PreviewContent(application, "FridgeLevel"));
    application.Loop().RunFrames(5);
    SceneObject* fridge = application.Scenes().FindObject("Level/Fridge");
    ASSERT_NE(fridge, nullptr);
    // The copy is made from the running object, five frames in, and not from the template, so it
    // has to take over the state the door is in now.
    SceneObject& copy = SceneObjectCopier(application.Assets().Content()).Copy(*fridge, fridge->Parent());

    Transform& originalHinge = fridge->FindChild("DoorHinge")->GetTransform();
    Transform& copiedHinge = copy.FindChild("DoorHinge")->GetTransform();
    Animator* originalDoor = fridge->FindChild("DoorHinge")->GetComponent<Animator>();
    Animator* copiedDoor = copy.FindChild("DoorHinge")->GetComponent<Animator>();
    ASSERT_TRUE(originalDoor && copiedDoor);
    ASSERT_NE(originalDoor, copiedDoor);
    EXPECT_EQ(copiedDoor->Controller(), originalDoor->Controller()) << "the controller is shared content";
    EXPECT_EQ(copiedDoor->CurrentStateName(), "open");
    // Read before any trigger is set; every later check of an open door compares with this value.
    const float openAngle = originalHinge.LocalEulerAngles().y;
    EXPECT_NEAR(copiedHinge.LocalEulerAngles().y, openAngle, 0.01f);
    // Without a wide opening the checks below could not tell open from closed, as closed means
    // within half a degree of 0. The sign is ignored, so the door may swing either way.
    ASSERT_GT(std::abs(openAngle), 45.0f) << "the level starts with its door open";

    copiedDoor->SetTrigger("close");
    application.Loop().RunFrames(40);
    EXPECT_EQ(copiedDoor->CurrentStateName(), "closed");
    EXPECT_NEAR(copiedHinge.LocalEulerAngles().y, 0, 0.5f);
    EXPECT_EQ(originalDoor->CurrentStateName(), "open");
    EXPECT_NEAR(originalHinge.LocalEulerAngles().y, openAngle, 0.5f) << "the original door stays open";

    // Both doors now move during the same frames in opposite directions, which also shows that the
    // copy finds its way back to the original opening angle.
    originalDoor->SetTrigger("close");
    copiedDoor->SetTrigger("open");
    application.Loop().RunFrames(40);
    EXPECT_NEAR(originalHinge.LocalEulerAngles().y, 0, 0.5f);
    EXPECT_NEAR(copiedHinge.LocalEulerAngles().y, openAngle, 0.5f);
    EXPECT_EQ(log.Count(LogSeverity::Error), 0u);
}

// One name is unknown and the other is a material's. Two refused calls must leave two errors in
// the log, so neither is turned down silently.
TEST_F(FridgeContentTest, PreviewRefusesWhatIsNoSceneOrTemplate) {
    EXPECT_FALSE(PreviewContent(application, "NoSuchAsset"));
    EXPECT_FALSE(PreviewContent(application, "Material.FridgeBody"));
    EXPECT_EQ(log.Count(LogSeverity::Error), 2u);
}

}  // namespace
}  // namespace tidora
