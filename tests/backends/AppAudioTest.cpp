// The real application, headless, playing through OpenAL Soft's loopback device: what a player
// would hear when a popup shows, when its button is clicked, and the game's music.

#include <gtest/gtest.h>

#include <cmath>

#include "app/Application.h"
#include "app/DeveloperPopups.h"
#include "app/MenuPlayer.h"
#include "audio/IAudioManager.h"
#include "backends/audio/OpenAlAudioDevice.h"
#include "core/ui/ConfirmPopupPanel.h"
#include "core/ui/UIManager.h"
#include "data/StorageKeys.h"
#include "game/grid/DiscreteGrid.h"
#include "game/grid/DiscreteTransform.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/ScriptedTouchSource.h"
#include "platform/storage/MemoryPreferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

namespace tidora {
namespace {

constexpr int RATE = 44100;

float Peak(const std::vector<float>& stereo) {
    float peak = 0;
    for (float s : stereo) {
        peak = std::max(peak, std::abs(s));
    }
    return peak;
}

class AppAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!device.IsAvailable()) {
            GTEST_SKIP() << "OpenAL Soft's loopback device is not available here";
        }
        Log::SetConsoleEnabled(false);
        // The music is stored off, so that the click is heard on its own.
        preferences->SetInt(StorageKeys::AUDIO_MUSIC_ACTIVE, 0);
        ApplicationSettings settings;
        settings.startScene.useVantrelLoadings = false;
        settings.preferences = preferences;
        settings.audioDevice = &device;
        app = std::make_unique<Application>(std::move(settings));
    }
    void TearDown() override {
        app.reset();  // before the device
        Log::SetConsoleEnabled(true);
    }
    // One frame of the game and the loudest sample it made.
    float Frame() {
        app->Loop().RunFrame();
        return Peak(device.Render(RATE / 60));
    }
    float Frames(int count) {
        float loudest = 0;
        for (int i = 0; i < count; ++i) {
            loudest = std::max(loudest, Frame());
        }
        return loudest;
    }

    OpenAlAudioDevice device{OpenAlAudioDevice::Loopback{RATE}};
    std::shared_ptr<MemoryPreferences> preferences = std::make_shared<MemoryPreferences>();
    std::unique_ptr<Application> app;
};

TEST_F(AppAudioTest, APopupsPopInAndAClickOnItsButtonAreHeardAndTheGameMusicPlaysOnceSwitchedOn) {
    CaptureLogSink log;
    const Disposable popup = ShowPopupAfterStartup(*app, "confirm");
    app->Start();
    const auto ui = app->ProjectContainer().TryResolve<UIManager>();
    const auto audio = app->ProjectContainer().TryResolve<IAudioManager>();
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(audio, nullptr);
    for (int i = 0; i < 900 && !ui->IsShow<ConfirmPopupPanel>(); ++i) {
        Frame();
    }
    ASSERT_TRUE(ui->IsShow<ConfirmPopupPanel>());
    EXPECT_GT(Frames(15), 0.02f) << "the popup's pop-in is heard as it shows";
    EXPECT_LT(Frames(30), 1e-4f) << "nothing more is heard before the click";

    auto* panel = app->Scenes().FindComponent<ConfirmPopupPanel>();
    Button* button = panel->GetComponentInChildren<Button>();
    ASSERT_NE(button, nullptr);
    for (Canvas* canvas : app->Scenes().FindComponents<Canvas>()) {
        canvas->RebuildLayout();
    }
    const auto corners = button->GetComponent<UiRect>()->WorldCorners();
    ScriptedTouchSource touches(app->Input());
    touches.Tap({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    EXPECT_GT(Frames(10), 0.05f) << "the click is heard";
    EXPECT_LT(Frames(20), 1e-4f) << "and over";

    // The music has been playing, muted, since the game scene loaded.
    AudioSource* music = nullptr;
    for (AudioSource* source : app->Scenes().FindComponents<AudioSource>()) {
        if (source->Loop()) {
            music = source;
        }
    }
    ASSERT_NE(music, nullptr);
    ASSERT_NE(music->Clip(), nullptr);
    EXPECT_EQ(music->Clip()->Name(), "Sound.MusicIngame");
    EXPECT_TRUE(music->IsPlaying());
    audio->UnMuteMusic();
    EXPECT_GT(Frames(60), 0.02f) << "the music is heard";

    EXPECT_EQ(log.Count(LogSeverity::Warning, "Sound"), 0u);
}

// The built-in player lifts the first level's items out of the row and sets them down in the glass:
// each lift is heard out of silence, and each set-down as a new onset over the lift's fading sound.
TEST_F(AppAudioTest, LiftingAndSettingDownAnItemInTheGlassAreHeard) {
    MenuPlayer player(*app);
    app->Start();
    std::vector<float> peaks;
    std::vector<size_t> lifts, landings;
    const DiscreteTransform* held = nullptr;
    for (int frame = 0; frame < 60 * 60 && landings.size() < 4; ++frame) {
        peaks.push_back(Frame());
        const DiscreteTransform* selected = nullptr;
        for (DiscreteGrid* grid : app->Scenes().FindComponents<DiscreteGrid>()) {
            selected = selected ? selected : grid->SelectedTransform();
        }
        if (selected && !held) {
            lifts.push_back(peaks.size() - 1);
        } else if (!selected && held && held->IsInCup()) {
            landings.push_back(peaks.size() - 1);
        }
        held = selected;
    }
    ASSERT_EQ(landings.size(), 4u) << "the player set four items down";
    for (int more = 0; more < 30; ++more) {
        peaks.push_back(Frame());
    }
    const auto loudest = [&](size_t from, size_t to) {
        float peak = 0;
        for (size_t i = from; i < to && i < peaks.size(); ++i) {
            peak = std::max(peak, peaks[i]);
        }
        return peak;
    };
    for (size_t i = 0; i < lifts.size() && i < landings.size(); ++i) {
        SCOPED_TRACE("item " + std::to_string(i) + ": lifted at frame " + std::to_string(lifts[i]) +
                     ", set down at frame " + std::to_string(landings[i]));
        EXPECT_LT(loudest(lifts[i] - 3, lifts[i]), 1e-3f) << "quiet before the lift";
        EXPECT_GT(loudest(lifts[i], lifts[i] + 8), 0.05f) << "the lift is heard";
        // The set-down is a new onset over whatever of the lift still rings.
        EXPECT_GT(loudest(landings[i], landings[i] + 3), 2 * peaks[landings[i] - 1] + 0.05f)
            << "the set-down is heard";
    }
}

}  // namespace
}  // namespace tidora
