#include "platform/engine/Engine.h"

#include <memory>

#include "platform/container/DependencyContainer.h"

namespace tidora {

namespace {

// Shared without owning: the engine keeps its parts. A real control block (with a deleter that
// does nothing) lets holders keep weak pointers too.
template <typename T>
std::shared_ptr<T> Unowned(T& part) {
    return std::shared_ptr<T>(&part, [](T*) {});
}

}  // namespace

Engine::Engine(EngineSettings settings)
    : m_loop(settings.clock, std::move(settings.realClock)),
      m_random(settings.randomSeed),
      m_input(m_loop, m_screen, settings.input),
      m_tweens(m_loop),
      m_scenes(*this, m_loop) {}

Engine::~Engine() {
    // Objects first, while every service they unregister from is still whole.
    m_scenes.DestroyAllObjects();
}

void Engine::ShowWholeDrawable(int width, int height) {
    m_screen.SetSize(width, height);
    const Vector2 size{static_cast<float>(width), static_cast<float>(height)};
    m_uiScreen.SetSize(size, {0, 0, size.x, size.y});
    m_uiScreen.SetOrientation(height >= width ? ScreenOrientation::Portrait
                                              : ScreenOrientation::LandscapeLeft);
}

void Engine::Install(DependencyContainer& container) {
    container.Bind<Engine>().FromInstance(Unowned(*this));
    container.Bind<FrameLoop>().FromInstance(Unowned(m_loop));
    container.Bind<SceneManager>().FromInstance(Unowned(m_scenes));
    container.Bind<TweenManager>().FromInstance(Unowned(m_tweens));
    container.Bind<FingerInput>().FromInstance(Unowned(m_input));
}

}  // namespace tidora
