// What sound costs: rendering every sound of the game from its recipe, and one frame of the game
// in which eight effects start and the frame's sound is mixed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "audio/AudioDatabase.h"
#include "audio/AudioInstaller.h"
#include "audio/AudioManager.h"
#include "audio/AudioManagerTypes.h"
#include "audio/SoundRecipe.h"
#include "audio/SoundSynthesizer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTypes.h"
#include "platform/container/DependencyContainer.h"
#include "platform/content/AssetSystem.h"
#include "platform/content/ComponentTypes.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/storage/MemoryPreferences.h"
#include "platform/types/TypeRegistry.h"
#if TIDORA_HAS_WINDOW
#include "backends/audio/OpenAlAudioDevice.h"
#endif

namespace {

using namespace tidora;

std::filesystem::path Assets() {
    const char* assets = std::getenv("TIDORA_ASSETS");
    return assets ? assets : TIDORA_DEFAULT_ASSETS;
}

void BM_RenderAllSounds(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    const std::vector<SoundRecipe> recipes =
        SoundRecipe::LoadFolder((Assets() / "sounds" / "recipes").string());
    double seconds = 0;
    for (auto _ : state) {
        seconds = 0;
        for (const SoundRecipe& recipe : recipes) {
            const SynthesizedSound sound = SoundSynthesizer::Render(recipe);
            seconds += static_cast<double>(sound.samples.size()) / sound.sampleRate;
            benchmark::DoNotOptimize(sound.samples.data());
        }
    }
    state.counters["recipes"] = static_cast<double>(recipes.size());
    state.counters["seconds_of_sound"] = seconds;
}
BENCHMARK(BM_RenderAllSounds)->Unit(benchmark::kMillisecond);

// One frame in which eight effects of the shipped audio table start and the frame's sound is mixed
// on OpenAL Soft's loopback device; the sounds are loaded before timing starts.
void BM_FrameWithEightEffectsStarting(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
#if TIDORA_HAS_WINDOW
    OpenAlAudioDevice device{OpenAlAudioDevice::Loopback{44100}};
    if (!device.IsAvailable()) {
        state.SkipWithError("OpenAL Soft's loopback device is not available here");
        return;
    }
    Engine engine;
    engine.SetAudioDevice(&device);
    engine.Scenes().CreateScene("Bench");
    TypeRegistry types;
    ComponentTypes components;
    RegisterAudioTypes(types, components);
    RegisterAudioManagerTypes(types, components);
    auto assets = std::make_shared<AssetSystem>(AssetCatalog::Load(Assets()), ContentTypes{types, components},
                                                engine.Loop());
    DependencyContainer container;
    engine.Install(container);
    container.Bind<AssetSystem>().FromInstance(assets);
    container.Bind<IPreferences>().FromInstance(std::make_shared<MemoryPreferences>());
    AudioInstaller::FromCatalog(assets->Catalog(), types)->InstallBindings(container);
    container.Build();
    const auto manager = container.Resolve<AudioManager>();
    const char* effects[] = {"SfxBtn",       "SfxItemLifted", "SfxItemLanded", "SfxItemSentBack",
                             "SfxCupFilled", "SfxWin",        "SfxCoin",       "SfxPendulumTick"};
    // Loaded and decoded once, as the preload does in the game.
    for (const char* effect : effects) {
        manager->PlaySound(effect);
    }
    engine.Loop().RunFrames(3);
    float peak = 0;
    for (auto _ : state) {
        for (const char* effect : effects) {
            manager->PlaySound(effect);
        }
        engine.Loop().RunFrame();
        const std::vector<float> mixed = device.Render(44100 / 60);
        state.PauseTiming();
        peak = 0;
        for (float s : mixed) {
            peak = std::max(peak, std::abs(s));
        }
        // The effects stop, so that every frame starts eight on a quiet source.
        manager->SoundsSource()->Object().SetActive(false);
        manager->SoundsSource()->Object().SetActive(true);
        state.ResumeTiming();
    }
    state.counters["frame_peak"] = peak;  // what was heard: not silence
    engine.Scenes().DestroyAllObjects();
    container.Dispose();
    engine.SetAudioDevice(nullptr);
#else
    state.SkipWithError("this build has no loopback device");
#endif
}
BENCHMARK(BM_FrameWithEightEffectsStarting)->Unit(benchmark::kMicrosecond);

}  // namespace
