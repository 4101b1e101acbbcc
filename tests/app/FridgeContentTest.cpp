#include <gtest/gtest.h>

#include "app/Application.h"
#include "app/ContentPreview.h"
#include "platform/animation/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/MemoryPreferences.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

class FridgeContentTest : public test::EngineTest {
protected:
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
    application.Loop().RunFrames(40);
    EXPECT_EQ(door->CurrentStateName(), "closed");
    EXPECT_NEAR(fridge->FindChild("DoorHinge")->GetTransform().LocalEulerAngles().y, 0, 0.5f);

    const MeshRenderer* left = fridge->FindChild("Body/Left")->GetComponent<MeshRenderer>();
    const MeshRenderer* right = fridge->FindChild("Body/Right")->GetComponent<MeshRenderer>();
    EXPECT_EQ(left->GetMesh(), right->GetMesh()) << "equal mesh descriptions share one mesh";
    EXPECT_EQ(left->SharedMaterial(), right->SharedMaterial()) << "one material asset, one material";
    EXPECT_NE(Camera::Main(application.Scenes()), nullptr);
}

TEST_F(FridgeContentTest, PreviewRefusesWhatIsNoSceneOrTemplate) {
    EXPECT_FALSE(PreviewContent(application, "NoSuchAsset"));
    EXPECT_FALSE(PreviewContent(application, "Material.FridgeBody"));
    EXPECT_EQ(log.Count(LogSeverity::Error), 2u);
}

}  // namespace
}  // namespace tidora
