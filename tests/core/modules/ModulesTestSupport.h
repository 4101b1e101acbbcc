/*
 * Supplies the module tests with content and services: small module, view, interface and stray
 * classes, and a fixture that loads them from files in a temporary folder. The fixture's
 * constructor registers the classes by name, writes JSON that refers to those names, and then
 * creates the asset system and scene loader over it. Build binds the services, adds the loader
 * configurations and resolves the controller. LoadOne and the controller can be used only after
 * that, and Run then steps a command through the frame loop.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/assets/CoreAssetsInstaller.h"
#include "core/commands/CommandFactoriesInstaller.h"
#include "core/loading/IAppSubLoader.h"
#include "core/modules/IModuleLoadingWaiter.h"
#include "core/modules/LoaderConfigs.h"
#include "core/modules/ModuleSceneLoader.h"
#include "core/modules/ModuleTypes.h"
#include "core/modules/ModulesController.h"
#include "core/modules/ModulesLoader.h"
#include "data/StorageInstaller.h"
#include "platform/container/SignalBus.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/MemoryPreferences.h"
#include "platform/storage/TempFolder.h"
#include "platform/types/TypeBuilder.h"
#include "support/TestEngine.h"

namespace tidora::modules_test {

// The order in which module parts were installed, by class name.
inline std::vector<std::string>& Installed() {
    // The function is inline, so the files that include this header share one list.
    static std::vector<std::string> s_installed;
    return s_installed;
}

// Counts its hook calls. The "TestModule" template and the "Parts" scene both contain it, so the
// two ways of loading can be tested with one class.
class TestModule : public Module {
public:
    int inits = 0;
    int deInits = 0;

protected:
    void OnInit() override {
        // The override replaces the base hook, so the base has to be called for its own setup to
        // take place.
        Module::OnInit();
        ++inits;
    }
    void OnDeInit() override { ++deInits; }
    // Recording here gives the order in which parts are bound, not the order in which they are
    // created. Binding with the concrete class is what lets the module's own container resolve it
    // as TestModule as well as Module.
    void OnBindingInherited(DependencyContainer& container) override {
        Installed().push_back(TypeName());
        BindInherited<TestModule>(container);
    }
};

class OtherModule : public Module {
protected:
    void OnBindingInherited(DependencyContainer& container) override {
        Installed().push_back(TypeName());
        BindInherited<OtherModule>(container);
    }
};

// Holds the loading screen for `frames` frames after it is asked first.
class WaitingModule : public Module, public IModuleLoadingWaiter {
public:
    // Static, so a test can choose the wait before the scene loader creates the module.
    static int& Frames() {
        static int s_frames = 0;
        return s_frames;
    }
    // Each call counts. With Frames() at 3 the count is 0, 1 and 2 for the first three calls,
    // which return true, and the fourth returns false; with 0 the first call already returns
    // false. One call per frame therefore holds the screen for three frames. The counter is
    // mutable because the query is const.
    bool NeedWaitLoadingScreen() const override { return m_asked++ < Frames(); }

protected:
    void OnBindingInherited(DependencyContainer& container) override {
        BindInherited<WaitingModule>(container);
    }

private:
    mutable int m_asked = 0;
};

class TestView : public ModuleViewBase {
protected:
    void OnBindingInherited(DependencyContainer& container) override {
        Installed().push_back(TypeName());
        BindInherited<TestView>(container);
    }
};

class TestUi : public DependedUiBase {
protected:
    void OnBindingInherited(DependencyContainer& container) override {
        Installed().push_back(TypeName());
        BindInherited<TestUi>(container);
    }
};

// A part of none of the three kinds.
class StrayPart : public BaseModule {
protected:
    // Binds nothing, as this part has no common base to be found under; it is bound by its own
    // class only.
    void BindBaseClass(DependencyContainer&, const std::string&) override {}
    bool IsBaseClassItself() const override { return false; }
    void OnBindingInherited(DependencyContainer& container) override {
        Installed().push_back(TypeName());
        BindInherited<StrayPart>(container);
    }
};

// The catalog in the fixture uses the same constants, so a configuration made with one of them
// leads to the matching template file.
inline constexpr const char* TEMPLATE_KEY = "b0000000000000000000000000000001";
inline constexpr const char* OTHER_TEMPLATE_KEY = "b0000000000000000000000000000002";
inline constexpr const char* BROKEN_TEMPLATE_KEY = "b0000000000000000000000000000003";

// The result is shared and its fields stay open to change, so a test can still add to it before
// Build, as the main module test does with its validator.
inline std::shared_ptr<LoadingModuleConfig> Config(std::string name, LoadingModuleConfig::Mode mode,
                                                   std::string templateKey = {},
                                                   std::vector<std::string> scenes = {}) {
    auto config = std::make_shared<LoadingModuleConfig>();
    config->m_name = std::move(name);
    config->m_loadMode = mode;
    config->m_moduleRef = ModuleAssetKey(templateKey);
    // The names are moved out of a by-value parameter, so the caller's own list is not touched.
    for (std::string& scene : scenes) {
        config->m_scenes.push_back({std::move(scene), LoadSceneMode::Additive});
    }
    return config;
}

// The application container as the module system sees it, over content written to a temporary
// folder: a template module "TestModule", a template "OtherModule", a scene "Parts" holding parts
// of every kind in mixed order, and a scene "Waiting" with a module that holds the loading screen.
class ModulesTest : public test::EngineTest {
protected:
    ModulesTest() {
        // The list is static and would otherwise still hold the entries of earlier tests in this
        // process, which would break exact comparisons of the installation order.
        Installed().clear();
        RegisterModuleTypes(types, components);
        RegisterModuleComponent<TestModule>(types, components, "Tests.Modules.TestModule", "Tests");
        RegisterModuleComponent<OtherModule>(types, components, "Tests.Modules.OtherModule", "Tests");
        RegisterModuleComponent<WaitingModule>(types, components, "Tests.Modules.WaitingModule", "Tests");
        // These parts are not modules, so they go into the two registries one by one. The name
        // given to types is the one that the "type" fields in the JSON below refer to.
        types.Register<TestView>("Tests.Modules.TestView", "Tests");
        components.Add<TestView>(types);
        types.Register<TestUi>("Tests.Modules.TestUi", "Tests");
        components.Add<TestUi>(types);
        types.Register<StrayPart>("Tests.Modules.StrayPart", "Tests");
        components.Add<StrayPart>(types);

        // The installer sits on the root and the module on a child, so the module has to be found
        // below the root. The next template has both on the root.
        Write("templates/TestModule.json", R"({"root": {"name": "TestModuleRoot", "components": [
            {"type": "Tidora.Core.Modules.TemplateModuleInstaller"}],
            "children": [{"name": "Part", "components": [{"type": "Tests.Modules.TestModule"}]}]}})");
        Write("templates/OtherModule.json", R"({"root": {"name": "OtherModuleRoot", "components": [
            {"type": "Tidora.Core.Modules.TemplateModuleInstaller"}, {"type": "Tests.Modules.OtherModule"}]}})");
        // Without any component there is no installer to find, so loading this template fails with
        // an error that the tests count.
        Write("templates/Broken.json", R"({"root": {"name": "NoInstaller"}})");
        // The object with the stray part is inactive, so the installation has to reach inactive
        // objects as well.
        Write("scenes/Parts.json", R"({"name": "Parts", "objects": [
            {"name": "Ui", "components": [{"type": "Tests.Modules.TestUi"}]},
            {"name": "Stray", "active": false, "components": [{"type": "Tests.Modules.StrayPart"}]},
            {"name": "View", "components": [{"type": "Tests.Modules.TestView"}]},
            {"name": "Module", "components": [{"type": "Tests.Modules.TestModule"}]}]})");
        Write("scenes/Waiting.json", R"({"name": "Waiting", "objects": [
            {"name": "Module", "components": [{"type": "Tests.Modules.WaitingModule"}]}]})");
        // Locations are relative to the folder passed to the catalog, which is the one Write puts
        // its files in.
        Json catalog = {{"assets", Json::array({
                                       {{"key", TEMPLATE_KEY},
                                        {"location", "templates/TestModule.json"},
                                        {"kind", "ObjectTemplate"}},
                                       {{"key", OTHER_TEMPLATE_KEY},
                                        {"location", "templates/OtherModule.json"},
                                        {"kind", "ObjectTemplate"}},
                                       {{"key", BROKEN_TEMPLATE_KEY},
                                        {"location", "templates/Broken.json"},
                                        {"kind", "ObjectTemplate"}},
                                   })}};
        assets = std::make_shared<AssetSystem>(AssetCatalog(catalog, folder.Path(), "catalog.json"),
                                               ContentTypes{types, components}, loop);
        sceneLoader = std::make_shared<ModuleSceneLoader>(scenes, project, ContentTypes{types, components});
        scenes.CreateScene("Main");
        // The path is loaded on the spot, so the scene files have to be written before this line.
        sceneLoader->AddSceneFile(SceneFile::Load(folder.Path() / "scenes/Parts.json"));
        sceneLoader->AddSceneFile(SceneFile::Load(folder.Path() / "scenes/Waiting.json"));
    }

    void Write(const std::string& location, const std::string& text) {
        const auto path = folder.Path() / location;
        std::filesystem::create_directories(path.parent_path());
        // An output stream does not create directories, hence the call before. The temporary
        // stream is closed at the end of the statement, so the text can be read as soon as Write
        // returns.
        std::ofstream(path) << text;
    }

    // Builds the container with these module configurations (the first is the main module).
    void Build(std::vector<std::shared_ptr<LoadingModuleConfig>> configs) {
        loaderConfigs = std::make_shared<LoaderConfigs>();
        // front() is undefined on an empty list, and the main module has to be taken before the
        // list is moved away below.
        if (!configs.empty()) {
            loaderConfigs->SetMainModuleConfig(configs.front());
        }
        loaderConfigs->SetConfigs(std::move(configs));
        BindServices();
        // The configurations act as an installer, so they have to be in the list before the
        // container is built. The controller is resolved only after that.
        project.InstallerAssets().push_back(loaderConfigs);
        project.Build();
        controller = project.Resolve<ModulesController>();
    }

    // The application container's services, as the module system needs them.
    void BindServices() {
        // The registry is a member of the fixture, so the pointer is made with an empty owner: it
        // refers to types but never deletes it. It is valid only as long as the fixture lives.
        project.Bind<TypeRegistry>().FromInstance(
            std::shared_ptr<TypeRegistry>(std::shared_ptr<void>(), &types));
        project.Bind<IPreferences>().FromInstance(preferences);
        project.Bind<AssetSystem>().FromInstance(assets);
        engine.Install(project);
        project.Bind<ModuleSceneLoader>().FromInstance(sceneLoader);
        project.Bind<SignalBus>().AsSingle();
        InstallCommandFactories(project);
        InstallStorage(project);
        CoreAssetsInstaller().InstallBindings(project);
    }

    // Runs the command to its end (or for at most 30 frames); its result.
    bool Run(const std::shared_ptr<AbstractCommand>& command) {
        bool result = false;
        // Subscribed before Execute, because a command may complete inside it, as a skipped start
        // load does. A command that is still running after the frame limit counts as failed.
        Disposable done = command->SubscribeCompleted([&](ICommand&, bool success) { result = success; });
        command->Execute();
        loop.RunUntil([&] { return command->IsCompleted(); }, 30);
        return command->IsCompleted() && result;
    }

    // The name should match exactly one configuration given to Build, because the lookup returns
    // null for a duplicate and its result goes straight to the factory. With onStart true, a
    // configuration that is not marked to load on start is skipped.
    std::shared_ptr<AbstractCommand> LoadOne(const std::string& name, bool onStart = false) {
        return project.Resolve<LoadModuleByConfigCommand::Factory>()->Create(
            project.Resolve<ModulesLoader>()->GetLoadModuleConfig(name), onStart);
    }

    test::TempFolder folder;
    // Members are destroyed in reverse order, so the controller, the loaders and the assets go
    // before the two registries they were built with.
    TypeRegistry types;
    ComponentTypes components;
    DependencyContainer project;  // outlives the scenes: their containers are its children
    std::shared_ptr<MemoryPreferences> preferences = std::make_shared<MemoryPreferences>();
    std::shared_ptr<AssetSystem> assets;
    std::shared_ptr<ModuleSceneLoader> sceneLoader;
    std::shared_ptr<LoaderConfigs> loaderConfigs;
    std::shared_ptr<ModulesController> controller;
};

}  // namespace tidora::modules_test
