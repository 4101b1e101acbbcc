// What sound costs: rendering every sound of the game from its recipe, and one frame of the game
// in which eight effects start and the frame's sound is mixed.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "audio/AudioDatabase.h"
#include "audio/AudioInstaller.h"
#include "audio/AudioManager.h"
#include "audio/SoundRecipe.h"
#include "audio/SoundSynthesizer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTypes.h"
#include "platform/audio/RecordingAudioDevice.h"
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

// The shipped audio table on the shipped catalogue; the sounds loaded before timing starts.
// range(0): 1 mixes the frame's sound on OpenAL Soft's loopback device, 0 plays on a recording one.
void BM_FrameWithEightEffectsStarting(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    std::unique_ptr<IAudioDevice> device;
#if TIDORA_HAS_WINDOW
    OpenAlAudioDevice* loopback = nullptr;
    if (state.range(0) == 1) {
        auto openAl = std::make_unique<OpenAlAudioDevice>(OpenAlAudioDevice::Loopback{44100});
        loopback = openAl.get();
        device = std::move(openAl);
    }
#else
    if (state.range(0) == 1) {
        state.SkipWithError("no loopback device in this build");
        return;
    }
#endif
    if (!device) {
        device = std::make_unique<RecordingAudioDevice>();
    }
    {
        Engine engine;
        engine.SetAudioDevice(device.get());
        engine.Scenes().CreateScene("Bench");
        TypeRegistry types;
        ComponentTypes components;
        RegisterAudioTypes(types, components);
        auto assets = std::make_shared<AssetSystem>(AssetCatalog::Load(Assets()),
                                                    ContentTypes{types, components}, engine.Loop());
        DependencyContainer container;
        engine.Install(container);
        container.Bind<AssetSystem>().FromInstance(assets);
        container.Bind<IPreferences>().FromInstance(std::make_shared<MemoryPreferences>());
        const std::shared_ptr<AudioInstaller> installer =
            AudioInstaller::FromCatalog(assets->Catalog(), types);
        installer->InstallBindings(container);
        container.Build();
        const auto manager = container.Resolve<AudioManager>();
        const char* effects[] = {"SfxBtn",       "SfxItemLifted", "SfxItemLanded", "SfxItemSentBack",
                                 "SfxCupFilled", "SfxWin",        "SfxCoin",       "SfxPendulumTick"};
        // Loaded and decoded once, as the preload does in the game.
        for (const char* effect : effects) {
            manager->PlaySound(effect);
        }
        engine.Loop().RunFrames(3);
        for (auto _ : state) {
            for (const char* effect : effects) {
                manager->PlaySound(effect);
            }
            engine.Loop().RunFrame();
#if TIDORA_HAS_WINDOW
            if (loopback) {
                benchmark::DoNotOptimize(loopback->Render(44100 / 60).data());
            }
#endif
            state.PauseTiming();
            // The effects stop, so that every frame starts eight on a quiet source.
            manager->SoundsSource()->Object().SetActive(false);
            manager->SoundsSource()->Object().SetActive(true);
            state.ResumeTiming();
        }
        engine.Scenes().DestroyAllObjects();
        container.Dispose();
        engine.SetAudioDevice(nullptr);
    }
}
BENCHMARK(BM_FrameWithEightEffectsStarting)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
