// Draws UI on the GPU and probes the picture: characters beyond Latin-1 come from the glyph atlas
// as themselves, and a turned element is drawn turned.
//
// The drawing runs in a forked child that leaves with _exit: the GL driver keeps allocations
// until the process ends, which is not what the leak check here is about.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "backends/render/ImageFile.h"
#include "backends/window/SdlGameWindow.h"
#include "platform/camera/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiShape.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

const Color BACKGROUND = Color::FromBytes(20, 20, 60);
const Color BAR = Color::FromBytes(240, 200, 40);
constexpr float GLYPH_BOX = 200;

// In screen pixels: two large glyphs side by side, an ellipsis and a question mark, each in a 200 × 200 box
// along the top; a 40 × 200 bar standing at (270, 100), leaning a quarter turn to the right.
void Build(SceneManager& scenes) {
    scenes.CreateScene("Ui");
    Camera& camera = scenes.CreateObject("Camera").AddComponent<Camera>();
    camera.SetClearFlags(CameraClearFlags::SolidColor);
    camera.SetBackgroundColor(BACKGROUND);
    SceneObject& hud = scenes.CreateObject("Hud");
    CanvasScaler pixels;
    pixels.mode = CanvasScaler::Mode::ConstantPixelSize;
    pixels.scaleFactor = 1;
    hud.AddComponent<Canvas>().SetScaler(pixels);
    const char* glyphs[] = {"\u2026", "?"};
    for (int i = 0; i < 2; ++i) {
        SceneObject& box = hud.CreateChild(glyphs[i]);
        box.AddComponent<UiRect>().Pin({0, 1}, {GLYPH_BOX, GLYPH_BOX}, {40 + 260.0f * i, -40});
        Text& text = box.AddComponent<Text>();
        text.SetText(glyphs[i]);
        text.SetFontSize(160);
        text.SetColor(Color::White());
    }
    SceneObject& bar = hud.CreateChild("Bar");
    bar.AddComponent<UiRect>().Pin({0, 0}, {40, 200}, {250, 100});
    bar.GetComponent<UiRect>()->SetPivot({0.5f, 0});
    bar.AddComponent<UiShape>(UiShape::Kind::RoundedRect, BAR);
    bar.GetTransform().SetLocalRotation(Quaternion::Euler(0, 0, -90));
}

Vector3 Rgb(const RgbaImage& image, int x, int y) {
    const uint8_t* p = image.At(x, image.height - 1 - y);
    return p ? Vector3{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f} : Vector3{-1, -1, -1};
}

// Pixels brighter than the background among the rows [y0, y1) of the columns [x0, x1).
int Ink(const RgbaImage& image, int x0, int x1, int y0, int y1) {
    int ink = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            ink += Rgb(image, x, y).y > 0.5f ? 1 : 0;
        }
    }
    return ink;
}

class UiDrawingTest : public test::EngineTest {};

TEST_F(UiDrawingTest, AnEllipsisIsDrawnAsItselfAndATurnedBarLeans) {
    const std::string shot =
        (std::filesystem::temp_directory_path() / ("tidora-ui-" + std::to_string(::getpid()) + ".png"))
            .string();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SdlGameWindow window;
        WindowSettings settings;
        settings.vsync = false;
        settings.offscreenAllowed = true;
        if (!window.Open(settings)) {
            ::_exit(2);
        }
        window.Attach(engine);
        Build(scenes);
        loop.RunFrame();
        window.Render(scenes);
        ::_exit(window.SaveScreenshot(shot) ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2) {
        GTEST_SKIP() << "no OpenGL 3.3 context can be made here";
    }
    ASSERT_EQ(WEXITSTATUS(status), 0);
    const RgbaImage image = LoadImageFile(shot);
    ASSERT_EQ(image.width, 540);
    const int top = image.height - 40;
    const int box = static_cast<int>(GLYPH_BOX);

    // The ellipsis is three dots low on the line: ink in the lower part of its box and none in the
    // upper part, where a '?' standing in for it would have its hook.
    const int ellipsisLow = Ink(image, 40, 40 + box, top - box, top - box / 2);
    const int ellipsisHigh = Ink(image, 40, 40 + box, top - box / 4, top);
    const int questionHigh = Ink(image, 300, 300 + box, top - box / 2, top);
    EXPECT_GT(ellipsisLow, 100);
    EXPECT_GT(questionHigh, 100) << "the question mark beside it is drawn";
    EXPECT_LT(ellipsisHigh, questionHigh / 10) << "the ellipsis is not drawn as a '?'";

    // The bar leans to the right of its foot, not up from it.
    const Vector3 leaning = Rgb(image, 400, 100);
    EXPECT_NEAR(leaning.x, BAR.r, 0.03f);
    EXPECT_NEAR(leaning.z, BAR.b, 0.03f);
    const Vector3 upright = Rgb(image, 270, 250);
    EXPECT_NEAR(upright.x, BACKGROUND.r, 0.03f);
    if (HasFailure()) {
        ADD_FAILURE() << "the picture is kept at " << shot;
    } else {
        std::filesystem::remove(shot);
    }
}

}  // namespace
}  // namespace tidora
