// A duplicate of the shipped fridge, made from the live subtree, draws exactly as the original: the
// level is drawn once with only the original fridge, once with only its copy at the same place, and
// once with neither, so that the comparison is known to be about the fridge.
//
// The drawing runs in a forked child that leaves with _exit (the GL driver keeps allocations until
// the process ends); the parent compares the pictures.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/Application.h"
#include "app/ContentPreview.h"
#include "backends/render/ImageFile.h"
#include "backends/window/SdlGameWindow.h"
#include "platform/content/SceneObjectCopier.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/MemoryPreferences.h"

namespace tidora {
namespace {

constexpr int NO_CONTEXT = 2;
constexpr int NOT_BUILT = 3;

size_t DifferentPixels(const RgbaImage& a, const RgbaImage& b) {
    size_t different = 0;
    for (size_t i = 0; i + 3 < a.pixels.size() && i + 3 < b.pixels.size(); i += 4) {
        if (a.pixels[i] != b.pixels[i] || a.pixels[i + 1] != b.pixels[i + 1] ||
            a.pixels[i + 2] != b.pixels[i + 2]) {
            ++different;
        }
    }
    return different;
}

// In the child: the fridge level, its fridge duplicated in place, three pictures. 0 when all were
// written.
int DrawOriginalCopyAndNeither(const std::string& original, const std::string& copy,
                               const std::string& neither) {
    Log::SetConsoleEnabled(false);
    SdlGameWindow window;
    WindowSettings windowSettings;
    windowSettings.vsync = false;
    windowSettings.offscreenAllowed = true;
    if (!window.Open(windowSettings)) {
        return NO_CONTEXT;
    }
    ApplicationSettings settings;
    settings.preferences = std::make_shared<MemoryPreferences>();
    Application application(std::move(settings));
    window.Attach(application.GetEngine());
    window.UseAssets(application.Assets());
    if (!PreviewContent(application, "FridgeLevel")) {
        return NOT_BUILT;
    }
    SceneObject* fridge = application.Scenes().FindObject("Level/Fridge");
    if (fridge == nullptr) {
        return NOT_BUILT;
    }
    // Both fridges live through a few frames together: their doors and lamps move alike.
    SceneObject& duplicate =
        SceneObjectCopier(application.Assets().Content()).Copy(*fridge, fridge->Parent());
    application.Loop().RunFrames(10);

    const auto draw = [&](bool originalShown, bool copyShown, const std::string& path) {
        fridge->SetActive(originalShown);
        duplicate.SetActive(copyShown);
        window.Render(application.Scenes());
        return window.SaveScreenshot(path);
    };
    const bool written =
        draw(true, false, original) && draw(false, true, copy) && draw(false, false, neither);
    return written ? 0 : 1;
}

TEST(FridgeCopyRenderingTest, ADuplicatedFridgeDrawsPixelForPixelAsTheOriginal) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    const std::string stem = "tidora-fridge-" + std::to_string(::getpid());
    const std::string original = (folder / (stem + "-original.png")).string();
    const std::string copy = (folder / (stem + "-copy.png")).string();
    const std::string neither = (folder / (stem + "-neither.png")).string();

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::_exit(DrawOriginalCopyAndNeither(original, copy, neither));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == NO_CONTEXT) {
        GTEST_SKIP() << "no OpenGL 3.3 context can be made here";
    }
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the fridge level was not built or a picture was not written";

    const RgbaImage withOriginal = LoadImageFile(original);
    const RgbaImage withCopy = LoadImageFile(copy);
    const RgbaImage withNeither = LoadImageFile(neither);
    ASSERT_FALSE(withOriginal.IsEmpty());
    ASSERT_EQ(withCopy.width, withOriginal.width);
    ASSERT_EQ(withCopy.height, withOriginal.height);

    const size_t pixels = static_cast<size_t>(withOriginal.width) * static_cast<size_t>(withOriginal.height);
    EXPECT_GT(DifferentPixels(withOriginal, withNeither), pixels / 4)
        << "the fridge fills much of the picture";
    EXPECT_EQ(DifferentPixels(withOriginal, withCopy), 0u) << "the copy draws differently";
    if (HasFailure()) {
        ADD_FAILURE() << "the pictures are kept at " << original << ", " << copy << " and " << neither;
    } else {
        for (const std::string& path : {original, copy, neither}) {
            std::filesystem::remove(path);
        }
    }
}

}  // namespace
}  // namespace tidora
