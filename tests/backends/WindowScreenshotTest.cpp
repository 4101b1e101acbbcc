// Runs the real program in a virtual X display and checks its screenshot of the loading screen.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "backends/render/ImageFile.h"

namespace tidora {
namespace {

namespace fs = std::filesystem;

std::string Quote(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    size_t start = 0;
    while (start <= folders.size()) {
        const size_t end = std::min(folders.find(':', start), folders.size());
        std::error_code error;
        if (fs::is_regular_file(fs::path(folders.substr(start, end - start)) / program, error)) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

// Mesa and SDL keep allocations until exit; the child is not the code under leak check here.
int RunChild(const std::string& command) {
    return std::system(("ASAN_OPTIONS=detect_leaks=0 " + command + " >/dev/null 2>&1").c_str());
}

bool Near(const uint8_t* pixel, int r, int g, int b, int tolerance) {
    return pixel && std::abs(pixel[0] - r) <= tolerance && std::abs(pixel[1] - g) <= tolerance &&
           std::abs(pixel[2] - b) <= tolerance;
}

class WindowScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!OnPath("xvfb-run")) {
            GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb): the window test cannot run";
        }
        program = fs::read_symlink("/proc/self/exe").parent_path() / "tidora";
        ASSERT_TRUE(fs::exists(program)) << "tidora is built beside the test: " << program;
        folder = fs::temp_directory_path() / ("tidora-window-test-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override {
        std::error_code error;
        fs::remove_all(folder, error);
    }

    fs::path program;
    fs::path folder;
};

TEST_F(WindowScreenshotTest, LoadingScreenShowsItsBarAndLabel) {
    // The headless run of the same fixed-step start-up tells on which frame the bar is well on
    // its way, so the test does not depend on how long the splash and the waiters take.
    const fs::path report = folder / "report.json";
    ASSERT_EQ(
        RunChild(Quote(program.string()) + " --headless --frames 1200 --report " + Quote(report.string())),
        0);
    std::ifstream reportFile(report);
    const nlohmann::json run = nlohmann::json::parse(reportFile);
    int frame = -1;
    double shown = 0;
    for (const auto& point : run["loading_progress"]) {
        if (point[1].get<double>() >= 0.3 && point[1].get<double>() < 0.9) {
            frame = point[0].get<int>();
            shown = point[1].get<double>();
            break;
        }
    }
    ASSERT_GT(frame, 0) << "the loading bar never showed between 30 and 90 %";

    const fs::path shot = folder / "shot.png";
    ASSERT_EQ(RunChild("xvfb-run -a -s '-screen 0 1280x1024x24' " + Quote(program.string()) +
                       " --screenshot " + Quote(shot.string()) + " --frames " + std::to_string(frame)),
              0);
    const RgbaImage image = LoadImageFile(shot.string());
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);

    // The background gradient starts at #FDF6EC at the top.
    EXPECT_TRUE(Near(image.At(20, 10), 0xFD, 0xF6, 0xEC, 10));
    // The bar: centred, 360 px wide at this size, its middle at 30 % of the height from the bottom.
    const int barRow = 960 - static_cast<int>(960 * 0.3);
    const int barLeft = 270 - 180;
    EXPECT_TRUE(Near(image.At(barLeft + 18, barRow), 0xFF, 0x7A, 0x59, 30))
        << "the filled part of the bar (" << shown << ")";
    EXPECT_TRUE(Near(image.At(barLeft + 342, barRow), 0xEA, 0xD7, 0xC4, 24)) << "the empty part of the bar";
    EXPECT_FALSE(Near(image.At(barLeft - 20, barRow), 0xFF, 0x7A, 0x59, 30))
        << "nothing of the bar left of it";
    // The percent label above the bar: dark glyph pixels.
    int dark = 0;
    for (int y = barRow - 70; y < barRow - 20; ++y) {
        for (int x = 200; x < 340; ++x) {
            const uint8_t* p = image.At(x, y);
            dark += p[0] + p[1] + p[2] < 3 * 120;
        }
    }
    EXPECT_GT(dark, 40) << "the percent label is drawn";
}

TEST_F(WindowScreenshotTest, HasWindowAnswersNoWithoutDisplayAndYesInVirtualDisplay) {
    EXPECT_NE(RunChild("env -u DISPLAY -u WAYLAND_DISPLAY " + Quote(program.string()) + " --has-window"), 0);
    EXPECT_EQ(RunChild("xvfb-run -a " + Quote(program.string()) + " --has-window"), 0);
}

}  // namespace
}  // namespace tidora
