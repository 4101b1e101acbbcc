#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioDatabase.h"
#include "audio/AudioInstaller.h"
#include "audio/AudioManager.h"
#include "audio/DeviceMuteStatusConfig.h"
#include "data/user/User.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioTypes.h"
#include "platform/container/DependencyContainer.h"
#include "platform/content/AssetSystem.h"
#include "platform/content/ComponentTypes.h"
#include "platform/storage/MemoryPreferences.h"
#include "platform/types/TypeRegistry.h"
#include "services/analytics/AnalyticsEvent.h"
#include "services/analytics/IAnalytics.h"
#include "support/TempPath.h"
#include "support/TestEngine.h"

namespace tidora::test {

// Every event it is sent, with its target.
class RecordingAnalytics : public IAnalytics {
public:
    std::vector<ParametersFillerFunction>& ParametersFiller() override { return m_fillers; }
    void CustomEvent(const std::string& name, const AnalyticsParameters& parameters, AnalyticsType type,
                     bool trackDefaultParams) override {
        // Both ways of sending end in the overload below, so an event is recorded once and in one
        // form.
        CustomEvent(AnalyticsEvent(name, parameters), type, trackDefaultParams);
    }
    void CustomEvent(const AnalyticsEvent& event, AnalyticsType type, bool) override {
        events.push_back({event, type});
    }
    void OnShareAnalyticsDataValueSet(AnalyticsStatus) override {}

    std::vector<std::pair<AnalyticsEvent, AnalyticsType>> events;

private:
    std::vector<ParametersFillerFunction> m_fillers;
};

// The audio installer on a small catalogue of tones written to a temporary folder, with an audio
// table of those tones, a memory preferences store, a recording analytics and a user:
//   "ToneA" 440 Hz at volume 0.8, "ToneB" 660 Hz at 0.5, "Pop" (0.3 s of 1 kHz) at 1, and
//   "Broken", whose file is no sound.
class AudioFixture : public EngineTest {
protected:
    static constexpr int RATE = 44100;
    static constexpr const char* TONE_A = "a0000000000000000000000000000001";
    static constexpr const char* TONE_B = "a0000000000000000000000000000002";
    static constexpr const char* POP = "a0000000000000000000000000000003";
    static constexpr const char* BROKEN = "a0000000000000000000000000000004";

    AudioFixture() {
        scenes.CreateScene("Test");
        RegisterAudioTypes(types, components);
        Write("toneA.wav", AudioClip::Tone(440, 4, RATE)->ToWav());
        Write("toneB.wav", AudioClip::Tone(660, 4, RATE)->ToWav());
        Write("pop.wav", AudioClip::Tone(1000, 0.3f, RATE)->ToWav());
        // The catalogue lists these eleven bytes as an AudioClip like the rest, so the key is
        // found and it is the decoding that fails.
        Write("broken.wav", {'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'u', 'n', 'd'});
        // The stream is a temporary that closes at the end of the statement, so the whole
        // catalogue is on disk when Build loads it.
        std::ofstream(folder / "catalog.json") << R"({"assets": [
            {"key": ")" << TONE_A << R"(", "location": "toneA.wav", "kind": "AudioClip"},
            {"key": ")" << TONE_B << R"(", "location": "toneB.wav", "kind": "AudioClip"},
            {"key": ")" << POP << R"(", "location": "pop.wav", "kind": "AudioClip"},
            {"key": ")" << BROKEN << R"(", "location": "broken.wav", "kind": "AudioClip"}]})";
    }
    ~AudioFixture() override {
        scenes.DestroyAllObjects();
        container.Dispose();
        engine.SetAudioDevice(nullptr);
        std::filesystem::remove_all(folder);
    }

    // Builds the container; the manager is created at once, playing on `device`.
    void Build(IAudioDevice* device, float checkPeriod = 60) {
        // Set before the container is built, because the manager created there plays on this
        // device.
        engine.SetAudioDevice(device);
        assets =
            std::make_shared<AssetSystem>(AssetCatalog::Load(folder), ContentTypes{types, components}, loop);
        engine.Install(container);
        container.Bind<AssetSystem>().FromInstance(assets);
        container.Bind<IPreferences>().FromInstance(preferences);
        container.Bind<IAnalytics>().FromInstance(analytics);
        container.Bind<User>().AsSingle();
        auto database = std::make_shared<AudioDatabase>();
        database->audioClips = {Entry("ToneA", TONE_A, 0.8f), Entry("ToneB", TONE_B, 0.5f),
                                Entry("Pop", POP, 1), Entry("Broken", BROKEN, 1)};
        auto config = std::make_shared<DeviceMuteStatusConfig>();
        // In seconds; the default of 60 keeps periodic reports out of tests that run only a few
        // seconds of frames.
        config->m_checkPeriod = checkPeriod;
        AudioInstaller(nullptr, database, config).InstallBindings(container);
        // Bindings go in before this call and are resolved after it.
        container.Build();
        manager = container.Resolve<AudioManager>();
        user = container.Resolve<User>();
    }

    static AudioConfig Entry(const char* name, const char* key, float volume) {
        AudioConfig config;
        config.audioClipName = name;
        // The entry is given only a key; the sound itself comes from the asset system.
        config.audioClip.SetKey(AssetKey(key));
        config.volume = volume;
        return config;
    }

    std::filesystem::path folder = MakeTempFolder("tidora-audio");
    TypeRegistry types;
    ComponentTypes components;
    DependencyContainer container;
    std::shared_ptr<AssetSystem> assets;
    // Made with the fixture rather than in Build, so a stored switch can be there before the
    // manager first reads it.
    std::shared_ptr<MemoryPreferences> preferences = std::make_shared<MemoryPreferences>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<AudioManager> manager;
    std::shared_ptr<User> user;

private:
    void Write(const char* name, const std::vector<uint8_t>& bytes) {
        // Binary mode keeps the bytes as they are where text mode would translate line ends, which
        // would corrupt a WAV.
        std::ofstream(folder / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
};

}  // namespace tidora::test
