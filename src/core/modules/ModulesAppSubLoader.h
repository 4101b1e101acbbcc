#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/assets/PreloadAssetsCommand.h"
#include "core/commands/ActionCommand.h"
#include "core/loading/IAppSubLoader.h"
#include "core/modules/ModulesController.h"
#include "platform/localization/Localization.h"
#include "platform/time/FrameLoop.h"

namespace tidora {

// The start-up sub-loader of the module system: picks the language, preloads the assets
// labelled "Preload", loads the saved data and the modules that load on start, shows the main
// module and unloads the start scene. Progress steps: 0.45 (preload starts), 0.75 (modules
// load), 0.95 (main module shown), 1 (done). Always reports success.
class ModulesAppSubLoader : public IAppSubLoader {
public:
    // The language source the localisation service must list (bound under this identifier).
    static constexpr std::string_view LANGUAGE_SOURCE_ID = "LanguageParametersSource";
    static constexpr int TARGET_FRAME_RATE = 60;

    explicit ModulesAppSubLoader(DependencyContainer& container);

    ObservableValue<float>& LoadingProgress() override { return m_loadingProgress; }
    std::shared_ptr<AbstractCommand> GetLoader() override;

    // The language chosen by the last InitLocalization.
    const std::string& Language() const { return m_language; }

protected:
    virtual void Load(ActionCommand::CompletionCallback callback);
    virtual void InitLocalization();
    virtual Routine WaitResources();
    virtual Routine LoadModules();

private:
    std::shared_ptr<ModulesController> m_modulesController;
    std::shared_ptr<PreloadAssetsCommand::Factory> m_preloadAssetsCommandFactory;
    std::shared_ptr<ActionCommand::Factory> m_commandFactory;
    std::shared_ptr<Localization> m_localization;
    std::shared_ptr<ILanguageSource> m_languageSource;
    std::shared_ptr<SceneManager> m_scenes;
    ObservableValue<float> m_loadingProgress{0.0f};
    ActionCommand::CompletionCallback m_completeCallback;
    std::string m_language;
    RoutineHandle m_routine;
    std::shared_ptr<const void> m_lifetime = std::make_shared<char>();
};

}  // namespace tidora
