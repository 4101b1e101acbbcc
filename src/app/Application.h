#pragma once

#include "app/StartScene.h"
#include "platform/container/DependencyContainer.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/FrameLoop.h"
#include "platform/tween/TweenManager.h"

namespace tidora {

class CoreLoader;

// The composition root of one run: the frame loop, the application container with its
// registration hooks, the scene build list, and the first scene load.
class Application {
public:
    explicit Application(ClockMode clock = ClockMode::FixedStep, StartSceneSettings startScene = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Add installers here before Start (tests add their waiters and sub-loaders).
    DependencyContainer& ProjectContainer() { return m_project; }
    FrameLoop& Loop() { return m_loop; }
    SceneManager& Scenes() { return m_scenes; }

    // Registers the hooks, builds the application container and asks for the start scene,
    // which loads on the first frame.
    void Start();
    // The loader of this run once the start scene has loaded; null before.
    CoreLoader* Loader() const;
    bool IsStartupFinished() const;

private:
    FrameLoop m_loop;
    DependencyContainer m_project;  // outlives the scenes: their containers are its children
    SceneManager m_scenes;
    TweenManager m_tweens;
    StartSceneSettings m_startScene;
    bool m_started = false;
};

}  // namespace tidora
