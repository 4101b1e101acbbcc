#pragma once

#include <cstdint>

#include "platform/audio/IAudioDevice.h"
#include "platform/camera/CameraRegistry.h"
#include "platform/camera/Screen.h"
#include "platform/input/FingerInput.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/random/Random.h"
#include "platform/reactive/Event.h"
#include "platform/render/RendererRegistry.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/FrameLoop.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiScreen.h"

namespace tidora {

class DependencyContainer;

// What one engine is made with.
struct EngineSettings {
    ClockMode clock = ClockMode::FixedStep;
    // Stands in for the wall clock of real-time frames (tests pass a fake one); empty: the real one.
    FrameLoop::RealClock realClock;
    // The random generator starts from this seed: two runs with one seed draw the same numbers.
    uint32_t randomSeed = Random::DEFAULT_SEED;
    FingerInputSettings input;
};

// The platform services of one application: the frame loop and everything that runs on it. An
// application (or a test) makes one; components reach it through their scene object
// (`Component::GetEngine()`), services through the container it is bound in (`Install`). Nothing
// here is global, so two engines can live side by side and go in any order.
//
// Members are declared in dependency order and so destroyed in reverse: the scene manager goes
// first, and the components it tears down still find the registries, tweens and input they
// leave.
class Engine {
public:
    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    FrameLoop& Loop() { return m_loop; }
    const FrameLoop& Loop() const { return m_loop; }
    SceneManager& Scenes() { return m_scenes; }
    const SceneManager& Scenes() const { return m_scenes; }
    TweenManager& Tweens() { return m_tweens; }
    FingerInput& Input() { return m_input; }
    // The display in pixels as cameras see it; the window keeps it up to date.
    Screen& GetScreen() { return m_screen; }
    const Screen& GetScreen() const { return m_screen; }
    // The display as the UI sees it: size, safe area, orientation, density.
    UiScreen& GetUiScreen() { return m_uiScreen; }
    // A window's drawable of `width` × `height` pixels with nothing cut out of it: both screens take
    // its size, the UI's safe area is all of it, and it is portrait unless it is wider than tall.
    void ShowWholeDrawable(int width, int height);
    Random& GetRandom() { return m_random; }
    PhysicsWorld& Physics() { return m_physics; }
    const PhysicsWorld& Physics() const { return m_physics; }
    CameraRegistry& Cameras() { return m_cameras; }
    const CameraRegistry& Cameras() const { return m_cameras; }
    RendererRegistry& Renderers() { return m_renderers; }
    const RendererRegistry& Renderers() const { return m_renderers; }

    // Where audio sources play: the device set last, or a silent one.
    IAudioDevice& AudioDevice() const { return m_audioDevice ? *m_audioDevice : m_silentAudio; }
    // Null restores silence. The device must outlive the engine or be unset before it goes.
    void SetAudioDevice(IAudioDevice* device) { m_audioDevice = device; }

    // The application going to the background (true) and coming back (false), as the window or
    // the phone reports it; raised only on a change.
    Event<bool> EventApplicationPause;
    bool IsApplicationPaused() const { return m_applicationPaused; }
    void SetApplicationPaused(bool paused) {
        if (paused != m_applicationPaused) {
            m_applicationPaused = paused;
            EventApplicationPause.Raise(paused);
        }
    }

    // Binds this engine and its frame loop, scene manager, tween manager and finger input in
    // `container`, without handing over ownership.
    void Install(DependencyContainer& container);

private:
    FrameLoop m_loop;
    Screen m_screen;
    UiScreen m_uiScreen;
    Random m_random;
    mutable SilentAudioDevice m_silentAudio;
    IAudioDevice* m_audioDevice = nullptr;
    bool m_applicationPaused = false;
    PhysicsWorld m_physics;
    CameraRegistry m_cameras;
    RendererRegistry m_renderers;
    FingerInput m_input;
    TweenManager m_tweens;
    SceneManager m_scenes;
};

}  // namespace tidora
