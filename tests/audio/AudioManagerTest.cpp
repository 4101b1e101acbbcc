/*
 * Drives the audio manager, the item sounds, the button click sound and the mute report against a
 * device that records voices instead of sounding them. A test calls Build, asks for sounds, lets
 * Frames move the game loop and the device's clock together, then reads the recorded voices, the
 * preferences or the analytics events. Effects of the manager are looked at only after at least
 * one frame, while the item sounds and the switches are checked straight after the call.
 */
#include <gtest/gtest.h>

#include "audio/AudioFixture.h"
#include "audio/AudioSourceController.h"
#include "audio/ButtonClickSound.h"
#include "audio/DeviceMuteStatusManager.h"
#include "data/StorageKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiGraphic.h"

namespace tidora {
namespace {

class AudioManagerTest : public test::AudioFixture {
protected:
    // Voices started so far whose clip is `seconds` long (the tones tell themselves apart by length).
    size_t VoicesOf(float seconds) const {
        // Finished voices count too, since the device keeps the ones it has started; the 0.01 s
        // margin absorbs rounding of a clip's length to whole samples.
        size_t count = 0;
        for (const auto& voice : device.Voices()) {
            count += std::abs(voice.clip->Length() - seconds) < 0.01f ? 1 : 0;
        }
        return count;
    }
    // One frame is 1/60 s of device time, so six make 0.1 s. The device moves after the loop, so a
    // sound started in a frame has already played for 1/60 s when the call returns.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            loop.RunFrame();
            device.Advance(1.0 / 60);
        }
    }

    RecordingAudioDevice device;
};

TEST_F(AudioManagerTest, AnEffectWithACooldownHoldsBackTheNextOneUntilItHasRunOut) {
    Build(&device);
    manager->PlaySound("Pop", 1, 0.2f);
    Frames(6);  // 0.1 s
    manager->PlaySound("Pop", 1, 0.2f);
    Frames(2);
    EXPECT_EQ(VoicesOf(0.3f), 1u) << "the second effect came within the cooldown";
    EXPECT_TRUE(manager->IsCooldown());
    // That makes 13 frames, or 0.217 s, just past the 0.2 s cooldown; after the eighth, at 0.133
    // s, it still held.
    Frames(5);  // 0.22 s after the first
    EXPECT_FALSE(manager->IsCooldown());
    manager->PlaySound("Pop");
    manager->PlaySound("Pop");
    Frames(1);
    EXPECT_EQ(VoicesOf(0.3f), 3u) << "without a cooldown effects overlap freely";
    EXPECT_EQ(device.PlayingCount(), 3u) << "the first, 0.3 s long, still plays";
}

TEST_F(AudioManagerTest, EffectsThatCannotPlayStartNoCooldown) {
    Build(&device);
    log.Clear();  // the fixture's user model misses the storage the application gives it
    struct Case {
        const char* what;
        const char* name;
        bool canPlay;
    };
    // Each case asks for a 0.2 s cooldown, which would outlast the single frame run, so IsCooldown
    // would show one started by mistake.
    for (const Case& c : {Case{"a name the table lacks", "Missing", true}, Case{"an empty name", "", true},
                          Case{"CanPlay off", "Pop", false}}) {
        SCOPED_TRACE(c.what);
        manager->SetCanPlay(c.canPlay);
        const size_t before = device.Voices().size();
        manager->PlaySound(c.name, 1, 0.2f);
        Frames(1);
        EXPECT_EQ(device.Voices().size(), before);
        EXPECT_FALSE(manager->IsCooldown());
    }
    EXPECT_EQ(log.Count(LogSeverity::Error) + log.Count(LogSeverity::Warning), 0u)
        << "silently: " << (log.Lines().empty() ? "" : log.Lines()[0].text);
    // The last case left it off, and then "Broken" would be turned away before its file is
    // decoded.
    manager->SetCanPlay(true);
    manager->PlaySound("Broken");  // a file that is no sound: logged where it is decoded
    Frames(2);
    EXPECT_TRUE(device.Voices().empty());
    EXPECT_EQ(log.Count(LogSeverity::Error, "not a WAV file"), 1u);
}

TEST_F(AudioManagerTest, EffectsPlayAtTheirTableVolumeAndTheGivenPitch) {
    Build(&device);
    manager->PlaySound("ToneB", 1.5f);
    Frames(1);
    ASSERT_EQ(device.Voices().size(), 1u);
    EXPECT_FLOAT_EQ(device.Voices()[0].settings.volume, 0.5f);
    EXPECT_FLOAT_EQ(device.Voices()[0].settings.pitch, 1.5f);
    EXPECT_FALSE(device.Voices()[0].settings.loop);
}

TEST_F(AudioManagerTest, SwitchesAreStoredMuteAtOnceAndApplyWhenTheManagerIsCreated) {
    // Stored before Build, so that the manager finds music off at its creation; the sound key
    // stays absent.
    preferences->SetInt(StorageKeys::AUDIO_MUSIC_ACTIVE, 0);
    Build(&device);
    EXPECT_TRUE(manager->IsSoundActive()) << "a missing key counts as on";
    EXPECT_FALSE(manager->IsMusicActive());
    EXPECT_TRUE(manager->MusicSource()->Mute());
    EXPECT_TRUE(manager->MusicSource()->Loop());
    EXPECT_FALSE(manager->SoundsSource()->Mute());

    manager->PlaySound("ToneA");
    Frames(1);
    manager->MuteSounds();
    EXPECT_EQ(preferences->GetInt(StorageKeys::AUDIO_SOUND_ACTIVE, -1), 0);
    // No frame runs after MuteSounds, so the silence comes from the call itself; the voice stays
    // and has its volume set to 0.
    EXPECT_FLOAT_EQ(device.Voices()[0].settings.volume, 0) << "the playing effect falls silent at once";
    manager->UnMuteMusic();
    EXPECT_EQ(preferences->GetInt(StorageKeys::AUDIO_MUSIC_ACTIVE, -1), 1);
    EXPECT_FALSE(manager->MusicSource()->Mute());
    // Written behind the manager's back: the answer changes at once, so it comes from the store
    // and not from a copy.
    preferences->SetInt(StorageKeys::AUDIO_SOUND_ACTIVE, 7);
    EXPECT_FALSE(manager->IsSoundActive()) << "only 1 is on";
}

TEST_F(AudioManagerTest, PausingStoresBothSwitchesOffAndResumingOnButLeavesCanPlay) {
    Build(&device);
    manager->SetCanPlay(false);
    engine.SetApplicationPaused(true);
    EXPECT_EQ(preferences->GetInt(StorageKeys::AUDIO_SOUND_ACTIVE, -1), 0);
    EXPECT_EQ(preferences->GetInt(StorageKeys::AUDIO_MUSIC_ACTIVE, -1), 0);
    EXPECT_TRUE(manager->SoundsSource()->Mute());
    EXPECT_TRUE(manager->MusicSource()->Mute());
    engine.SetApplicationPaused(false);
    EXPECT_TRUE(manager->IsSoundActive());
    EXPECT_TRUE(manager->IsMusicActive());
    EXPECT_FALSE(manager->MusicSource()->Mute());
    EXPECT_FALSE(manager->CanPlay());
}

TEST_F(AudioManagerTest, ANewMusicChangeStopsTheRunningOneWhereItIs) {
    Build(&device);
    manager->PlayMusic("ToneA", 0);
    Frames(2);
    EXPECT_FLOAT_EQ(manager->MusicSource()->Volume(), 0.8f);
    manager->PlayMusic("ToneB", 1);
    // With a fade of 1 the old music takes one second to go out: after 31 frames 0.8 has come down
    // to about 0.8 * (1 - 31/60) = 0.39.
    Frames(31);  // half way down
    const float halfWay = manager->MusicSource()->Volume();
    EXPECT_NEAR(halfWay, 0.4f, 0.03f);
    manager->PlayMusic("Missing", 1);  // fades what plays out and plays nothing
    Frames(2);
    EXPECT_LE(manager->MusicSource()->Volume(), halfWay) << "the old fade no longer raises it";
    Frames(62);
    EXPECT_FALSE(manager->MusicSource()->IsPlaying());
    EXPECT_EQ(manager->MusicSource()->Clip(), nullptr);
    EXPECT_EQ(manager->RunningMusicChange(), nullptr) << "let go once done";
    manager->SetCanPlay(false);
    manager->PlayMusic("ToneA", 0);
    Frames(2);
    EXPECT_FALSE(manager->MusicSource()->IsPlaying());
}

TEST_F(AudioManagerTest, AClickOnAButtonPlaysItsNamedSound) {
    Build(&device);
    SceneObject& object = scenes.CreateObject("Button");
    // Inactive until the sound name and the injected dependencies are in, so the click component
    // comes alive with both.
    object.SetActive(false);
    Button& button = object.AddComponent<Button>();
    ButtonClickSound& click = object.AddComponent<ButtonClickSound>();
    click.SetSoundName("Pop");
    container.Inject(click);
    object.SetActive(true);
    button.EventClick.Raise();
    Frames(1);
    EXPECT_EQ(VoicesOf(0.3f), 1u);
    object.Destroy();
    Frames(1);
    EXPECT_FALSE(button.EventClick.HasListeners());
}

class ItemSoundsTest : public AudioManagerTest {
protected:
    void SetUp() override {
        Build(&device);
        SceneObject& object = scenes.CreateObject("ItemSounds");
        source = &object.AddComponent<AudioSource>();
        controller = &object.AddComponent<AudioSourceController>();
        container.Inject(*controller);
        controller->SetAudioSource(source);
        // The lengths differ, 0.2 s for adding and 0.25 s for removing, so a recorded voice shows
        // which clip it plays.
        controller->SetClips(AudioClip::Tone(500, 0.2f), AudioClip::Tone(300, 0.25f));
    }
    AudioSource* source = nullptr;
    AudioSourceController* controller = nullptr;
};

TEST_F(ItemSoundsTest, PitchIsKeptWithinZeroToThreeAndEachSoundReplacesTheLast) {
    struct Case {
        float asked, played;
    };
    // 4 is cut to 3, and -2 does not reach the device as 0 but as 1/16, a small pitch above zero.
    for (const Case& c : {Case{4, 3}, Case{3, 3}, Case{1.25f, 1.25f}, Case{-2, 1.0f / 16}}) {
        controller->PlaySoundAddItem(c.asked);
        ASSERT_FALSE(device.Voices().empty());
        EXPECT_FLOAT_EQ(device.Voices().back().settings.pitch, c.played) << "asked " << c.asked;
    }
    controller->PlaySoundRemoveItem(1);
    // The device's clock has not moved, so all five sounds would still be playing had each not
    // replaced the one before.
    EXPECT_EQ(device.PlayingCount(), 1u);
    EXPECT_NEAR(device.Voices().back().clip->Length(), 0.25f, 0.01f);
}

TEST_F(ItemSoundsTest, WithThePlayersSoundOffTheyAreSilentAndTheMuteReportSaysTrue) {
    user->Data()->SoundEnabled = false;
    controller->PlaySoundAddItem(1);
    controller->PlaySoundRemoveItem(1);
    EXPECT_TRUE(device.Voices().empty());
    const auto report = container.Resolve<DeviceMuteStatusManager>();
    // Drops any report sent when the manager was created, so the only event left is from
    // SendStatus.
    analytics->events.clear();
    report->SendStatus();
    ASSERT_EQ(analytics->events.size(), 1u);
    const AnalyticsValue* muted = analytics->events[0].first.Parameters().Find("is_muted");
    ASSERT_NE(muted, nullptr);
    EXPECT_EQ(*muted, AnalyticsValue(std::string("true")));
}

class MuteReportTest : public AudioManagerTest {
protected:
    std::vector<std::string> Reports() const {
        std::vector<std::string> values;
        for (const auto& [event, type] : analytics->events) {
            EXPECT_EQ(event.Name(), "game_sound_status");
            EXPECT_EQ(type, AnalyticsType::Default);
            const AnalyticsValue* value = event.Parameters().Find("is_muted");
            values.push_back(value ? ToString(*value) : "(none)");
        }
        return values;
    }
};

TEST_F(MuteReportTest, ReportsAtOnceAndThenEveryPeriodWhetherThePlayerHearsTheGame) {
    Build(&device, 0.5f);
    EXPECT_EQ(Reports(), std::vector<std::string>{"false"});
    // Each change falls between two reports.
    Frames(15);
    // Reports fall near frames 30, 60 and 90, the changes at 15, 45 and 75. At 30 the device is
    // muted, at 60 the player's sound is off though the device is not, and at 90 both are on
    // again: true, true, false.
    device.SetDeviceMuted(true);
    Frames(30);
    user->Data()->SoundEnabled = false;
    device.SetDeviceMuted(false);
    Frames(30);
    user->Data()->SoundEnabled = true;
    Frames(30);
    EXPECT_EQ(Reports(), (std::vector<std::string>{"false", "true", "true", "false"}));
}

TEST_F(MuteReportTest, APeriodThatIsNoPositiveNumberUsesTheDefault) {
    // NaN needs its own case because ordering comparisons with it are false, so a test for zero or
    // less would let it through.
    for (float period : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        auto config = std::make_shared<DeviceMuteStatusConfig>();
        config->m_checkPeriod = period;
        DependencyContainer local;
        local.Bind<DeviceMuteStatusConfig>().FromInstance(config);
        DeviceMuteStatusManager report(local);
        EXPECT_EQ(report.PeriodMilliseconds(), 60000) << period;
    }
    auto config = std::make_shared<DeviceMuteStatusConfig>();
    // 0.0101 s is 10.1 ms; rounding to the nearest would give 10.
    config->m_checkPeriod = 0.0101f;
    DependencyContainer local;
    local.Bind<DeviceMuteStatusConfig>().FromInstance(config);
    EXPECT_EQ(DeviceMuteStatusManager(local).PeriodMilliseconds(), 11) << "rounded up";
}

}  // namespace
}  // namespace tidora
