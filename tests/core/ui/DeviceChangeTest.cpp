/*
 * Tests a component that polls a screen and reports new sizes and orientations through static
 * events. The fixture subscribes before it adds the watcher and notes the frame of each size
 * report; the tests change the screen and step frames up to the next check. The delay, the last
 * known values and the alive flag are static, so they do not belong to a single watcher.
 */
#include "core/ui/DeviceChange.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/SceneManager.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

class DeviceChangeTest : public test::EngineTest {
protected:
    DeviceChangeTest() {
        // Set before the watcher is created, since the frame counts in the tests rest on it: 0.5 s
        // is 30 frames.
        DeviceChange::CheckDelay = 0.5f;
        m_subscriptions.Add(DeviceChange::OnResolutionChange.Subscribe([this](Vector2 size) {
            sizes.push_back(size);
            sizeFrames.push_back(loop.FrameCount());
        }));
        m_subscriptions.Add(DeviceChange::OnOrientationChange.Subscribe(
            [this](ScreenOrientation o) { orientations.push_back(o); }));
        watcher = &scenes.CreateObject("DeviceChange").AddComponent<DeviceChange>();
        watcher->SetScreen(&screen);
    }

    UiScreen screen{{1080, 1920}};
    DeviceChange* watcher = nullptr;
    std::vector<Vector2> sizes;
    std::vector<uint64_t> sizeFrames;
    std::vector<ScreenOrientation> orientations;

private:
    // Declared last and so destroyed first, while the vectors that its callbacks write to still
    // exist.
    DisposableGroup m_subscriptions;
};

TEST_F(DeviceChangeTest, ANewSizeIsReportedAtTheNextCheckWithItsFinalValue) {
    Frames(1);  // started: the size is stored, nothing is reported
    const uint64_t startFrame = loop.FrameCount();
    EXPECT_TRUE(sizes.empty());

    screen.SetSize({1080, 2000});
    screen.SetSize({1080, 2340});  // two changes between checks: one report, the last size
    // Covers the check at frame 30 and ends before the one at frame 60, so exactly one report can
    // be due.
    Frames(40);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0], (Vector2{1080, 2340}));
    EXPECT_EQ(DeviceChange::resolution, (Vector2{1080, 2340}));
    // Checks run every 0.5 s of frame time: 30 frames at the fixed step after the start.
    EXPECT_EQ(sizeFrames[0], startFrame + 30);

    Frames(60);
    EXPECT_EQ(sizes.size(), 1u) << "an unchanged screen reports nothing";
}

TEST_F(DeviceChangeTest, AFlatDeviceKeepsTheLastUprightOrientation) {
    Frames(1);
    screen.SetOrientation(ScreenOrientation::FaceUp);
    // One frame more than a check interval, so a check has surely seen FaceUp and left the stored
    // orientation alone.
    Frames(31);
    EXPECT_TRUE(orientations.empty());
    EXPECT_EQ(DeviceChange::orientation, ScreenOrientation::Portrait);

    screen.SetOrientation(ScreenOrientation::LandscapeLeft);
    Frames(31);
    EXPECT_EQ(orientations, (std::vector<ScreenOrientation>{ScreenOrientation::LandscapeLeft}));
}

TEST_F(DeviceChangeTest, ItStopsWhenDestroyedAndANewWatcherRunsAgain) {
    Frames(1);
    watcher->Object().Destroy();
    Frames(1);
    EXPECT_FALSE(DeviceChange::isAlive);
    screen.SetSize({1080, 2340});
    // Long enough for two checks, had the destroyed watcher still been running.
    Frames(61);
    EXPECT_TRUE(sizes.empty());

    scenes.CreateObject("Again").AddComponent<DeviceChange>().SetScreen(&screen);
    Frames(1);
    EXPECT_TRUE(DeviceChange::isAlive);
    // The new watcher started with 1080 by 2340, so going back to the first size is a change and
    // gives the only report.
    screen.SetSize({1080, 1920});
    Frames(31);
    EXPECT_EQ(sizes.size(), 1u);
}

}  // namespace
}  // namespace tidora
