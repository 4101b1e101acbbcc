#pragma once

#include <memory>

#include "core/loading/AppSubLoadersController.h"
#include "core/loading/IWaitersController.h"
#include "core/loading/LoadingLogoConfig.h"
#include "core/loading/LoadingScreenController.h"
#include "core/loading/SplashScreenController.h"
#include "platform/container/DependencyContainer.h"
#include "platform/reactive/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace tidora {

// The loader of the start scene: shows the splash and the loading screen, runs the start-up
// waiters, then the sub-loaders, then swaps the start scene for the game scene and hides the
// loading. One per process: a second loader destroys itself when it starts.
class CoreLoader : public Component {
public:
    struct Parts {
        ObjectRef<SplashScreenController> splashScreenController;
        ObjectRef<LoadingScreenController> loadingScreenController;
        ObjectRef<SceneObject> camera;
        std::shared_ptr<LoadingLogoConfig> loadingLogoConfig;
    };

    void Configure(Parts parts) { m_parts = std::move(parts); }
    void Inject(DependencyContainer& container);

    const std::shared_ptr<LoadingLogoConfig>& GetLoadingLogoConfig() const {
        return m_parts.loadingLogoConfig;
    }
    bool UseVantrelLoadings() const;
    void SetUseVantrelLoadings(bool use);

    // For tools and tests: the running loader of a scene graph (null when none runs), and
    // whether it has hidden the loading.
    static CoreLoader* Instance(const SceneManager& scenes);
    bool IsLoadingHidden() const { return m_loadingHidden; }
    // Started as the one loader of its scene graph and not stopped since.
    bool IsRunning() const { return m_running && !IsDestroyed(); }
    Event<> EventLoadingHidden;

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    Routine Load();
    Routine ApplicationLoad();
    Routine LoadingComplete();
    void HideLoading();

    Parts m_parts;
    std::shared_ptr<IWaitersController> m_waitersController;
    std::shared_ptr<AppSubLoadersController> m_appSubLoadersController;
    bool m_running = false;  // started as the one loader of its scene graph
    bool m_loadingHidden = false;
};

}  // namespace tidora
