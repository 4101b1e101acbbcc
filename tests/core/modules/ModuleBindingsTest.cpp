/*
 * Checks what reaches the containers when modules are described by content files: configuration
 * assets, show validators and animator state behaviours. The fixture registers small test types by
 * name, the tests write JSON that refers to those names, and the loading code creates the objects
 * and injects them. The test types note what they found in the container and how often they were
 * injected, which shows who injected them. The first test looks at the project container, with no
 * module loaded; the second loads a module and looks into that module's own container.
 */
#include <gmock/gmock.h>

#include "ModulesTestSupport.h"

#include "core/modules/ConfigsInstaller.h"
#include "core/modules/ModuleOperation.h"
#include "core/modules/ModuleShowValidator.h"
#include "core/modules/StateBehaviourTypes.h"
#include "platform/animation/Animator.h"
#include "platform/content/BuiltInResources.h"
#include "services/ads/AdsStateCheckerUi.h"

namespace tidora::modules_test {
namespace {

using Mode = LoadingModuleConfig::Mode;

// The asset is looked up under this interface as well as under its own class, and both must lead
// to one object.
class ITuning {
public:
    virtual ~ITuning() = default;
    virtual int Coins() const = 0;
};

// Configuration assets that note the container that injected them.
class TestTuning : public ConfigAssetOf<TestTuning>, public ITuning {
public:
    using Interfaces = InterfaceList<ITuning>;
    int Coins() const override { return m_coins; }
    // Keeping the bus shows that the container could already supply services at this moment. The
    // counter reveals an asset that is injected again when it is reached along more than one
    // route.
    void Inject(DependencyContainer& container) override {
        bus = container.TryResolve<SignalBus>();
        ++injections;
    }

    // Public because the fixture registers it through a member pointer, by which the JSON value is
    // written.
    int m_coins = 0;
    std::shared_ptr<SignalBus> bus;
    int injections = 0;
};

// No module configuration lists this asset. It is reached through the ConfigsInstaller, so finding
// it in the container proves that route.
class ExtraTuning : public ConfigAssetOf<ExtraTuning> {
public:
    void Inject(DependencyContainer&) override { ++injections; }
    int injections = 0;
};

// Lets its module be shown only once it has been injected.
class InjectedValidator : public ModuleShowValidator {
public:
    // Ignores the arguments and answers from the injected bus alone, so a validator that was
    // created but not injected refuses its module.
    bool CanShow(std::shared_ptr<BaseModule::AbstractArgs>) override { return bus != nullptr; }
    void Inject(DependencyContainer& container) override { bus = container.TryResolve<SignalBus>(); }
    std::shared_ptr<SignalBus> bus;
};

// A game state: finds its module through the module's container.
class ModuleState : public AnimatorStateBehaviour {
public:
    // Looks up `Module` in whichever container is passed in. Comparing the result with the loaded
    // module tells whether it was the right one.
    void Inject(DependencyContainer& container) {
        module = container.TryResolve<Module>();
        ++injections;
    }
    std::shared_ptr<Module> module;
    int injections = 0;
};

// These keys join the files together: an `$asset` reference in the JSON and a catalog entry must
// carry the same string, or the asset is not found.
constexpr const char* LOADER_KEY = "c0000000000000000000000000000001";
constexpr const char* CONFIG_KEY = "c0000000000000000000000000000002";
constexpr const char* TUNING_KEY = "c0000000000000000000000000000003";
constexpr const char* EXTRA_KEY = "c0000000000000000000000000000004";
constexpr const char* CONFIGS_INSTALLER_KEY = "c0000000000000000000000000000005";
constexpr const char* OTHER_CONFIG_KEY = "c0000000000000000000000000000006";

class ModuleBindingsTest : public ModulesTest {
protected:
    ModuleBindingsTest() {
        // The names given here are the ones the JSON uses in `$type`, so registration has to come
        // before any file is read.
        types.Register<TestTuning>("Tests.Modules.TestTuning", "Tests")
            .Base<ConfigAsset>()
            .Field("m_coins", &TestTuning::m_coins);
        types.Register<ExtraTuning>("Tests.Modules.ExtraTuning", "Tests").Base<ConfigAsset>();
        types.Register<InjectedValidator>("Tests.Modules.InjectedValidator", "Tests")
            .Base<ModuleShowValidator>();
        // An animator whose controller (made here) gives its one state the named behaviours.
        types.Register<Animator>("Tests.Modules.Animator", "Tests")
            .Property(
                "m_behaviours", [](const Animator&) { return std::vector<std::string>{}; },
                [](Animator& animator, std::vector<std::string> names) {
                    // The behaviour names go into the state before `SetController`, so the
                    // animator receives a complete controller. The getter returns an empty list,
                    // which means the names cannot be read back through this property.
                    auto controller = std::make_shared<AnimatorController>();
                    controller->defaultState = "Idle";
                    controller->states.push_back({"Idle"});
                    controller->states.front().behaviours = std::move(names);
                    animator.SetController(std::move(controller));
                });
        // Scene files can now list this animator as a component under the name registered above.
        components.Add<Animator>(types);
    }
};

TEST_F(ModuleBindingsTest, ConfigurationAssetsAndValidatorsFromContentAreRegisteredAndInjected) {
    // The same configuration is both the main module and an entry in the list, so its tuning asset
    // can be reached twice. The check for a single injection further down depends on this.
    Write("configs/Loader.json", std::string(R"({"$type": "Tidora.Core.Modules.LoaderConfigs",
        "m_mainModuleConfig": {"$asset": ")") +
                                     CONFIG_KEY + R"("}, "m_configs": [{"$asset": ")" + CONFIG_KEY +
                                     R"("}]})");
    // The validator is written in place as an object with its own `$type`, while the tuning asset
    // is a reference by key that the catalog resolves.
    Write("configs/TestModule.json", std::string(R"({"$type": "Tidora.Core.Modules.LoadingModuleConfig",
        "m_name": "TestModule", "m_loadMode": 2, "m_scenes": [{"m_name": "Waiting", "m_mode": 1}],
        "m_configs": [{"$asset": ")") + TUNING_KEY +
                                         R"("}],
        "m_validator": {"$type": "Tests.Modules.InjectedValidator"}})");
    Write("configs/OtherModule.json", std::string(R"({"$type": "Tidora.Core.Modules.LoadingModuleConfig",
        "m_name": "OtherModule", "m_configs": [{"$asset": ")") +
                                          TUNING_KEY + R"("}]})");
    Write("configs/Tuning.json", R"({"$type": "Tests.Modules.TestTuning", "m_coins": 7})");
    Write("configs/Extra.json", R"({"$type": "Tests.Modules.ExtraTuning"})");
    Write("configs/ConfigsInstaller.json", std::string(R"({"$type": "Tidora.Core.Modules.ConfigsInstaller",
        "m_configs": [{"$asset": ")") + EXTRA_KEY +
                                               R"("}]})");
    // Locations are relative to the folder that is passed to the catalog below.
    const auto entry = [](const char* key, const char* name, const char* location) {
        return Json{{"key", key}, {"name", name}, {"location", location}, {"kind", "DataAsset"}};
    };
    AssetCatalog catalog(
        Json{{"assets", Json::array({
                            entry(LOADER_KEY, "LoaderConfigs", "configs/Loader.json"),
                            entry(CONFIG_KEY, "TestModuleConfig", "configs/TestModule.json"),
                            entry(TUNING_KEY, "Tuning", "configs/Tuning.json"),
                            entry(EXTRA_KEY, "Extra", "configs/Extra.json"),
                            entry(CONFIGS_INSTALLER_KEY, "ConfigsInstaller", "configs/ConfigsInstaller.json"),
                        })}},
        folder.Path(), "catalog.json");
    // Reading needs the catalog and the type registry but no container, so at this point the
    // assets are filled from JSON and not yet injected.
    std::shared_ptr<LoaderConfigs> read = LoaderConfigs::ReadFromCatalog(catalog, types);
    ASSERT_NE(read, nullptr);
    std::shared_ptr<ConfigsInstaller> configsInstaller = ConfigsInstaller::ReadFromCatalog(catalog, types);
    ASSERT_NE(configsInstaller, nullptr);
    auto resources = std::make_shared<BuiltInResources>();
    // The hook below is given nothing but the container, so both assets are stored under their
    // fixed resource names in an object bound there.
    resources->Add(std::string(LoaderConfigs::RESOURCE_NAME), read);
    resources->Add(std::string(ConfigsInstaller::RESOURCE_NAME), configsInstaller);
    project.Bind<BuiltInResources>().FromInstance(resources);

    BindServices();
    // The hook has to be registered before `Build`, since the bindings it adds are resolved right
    // afterwards.
    LoaderConfigs::RegisterHook(project);
    project.Build();
    // The text after `<<` is evaluated only when the check fails, so `front()` is not called on an
    // empty log.
    EXPECT_EQ(log.Count(LogSeverity::Error), 0u) << log.Lines().front().text;

    // The module configurations' shared asset: under its own type and its interface, injected once.
    auto tuning = project.Resolve<TestTuning>();
    ASSERT_NE(tuning, nullptr);
    // Equal pointers show one object bound under two types, not two copies of the asset.
    EXPECT_EQ(project.Resolve<ITuning>(), tuning);
    EXPECT_EQ(tuning->Coins(), 7);
    EXPECT_EQ(tuning->injections, 1);
    EXPECT_NE(tuning->bus, nullptr);
    // The ConfigsInstaller's asset, appended by the module hook.
    auto extra = project.Resolve<ExtraTuning>();
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->injections, 1);
    // The validator was injected with the configuration.
    EXPECT_TRUE(ModuleOperation::IsCanShow(*project.Resolve<ModulesLoader>(), "TestModule", nullptr));
    // The meta registration's rewarded guard is the one that tells the player.
    EXPECT_NE(std::dynamic_pointer_cast<AdsStateCheckerUi>(project.TryResolve<IAdsStateChecker>()), nullptr);
}

TEST_F(ModuleBindingsTest, StateBehavioursOfTheModulesAnimatorsAreMadeAndInjectedByTheModuleContainer) {
    // The animator sits on an inactive object beside the module's object, and its behaviours must
    // be created all the same. It asks for two behaviours, of which one name is not registered.
    Write("scenes/Stateful.json", R"({"name": "Stateful", "objects": [
        {"name": "Module", "components": [{"type": "Tests.Modules.TestModule"}]},
        {"name": "States", "active": false, "components": [
            {"type": "Tests.Modules.Animator", "fields": {"m_behaviours": ["Tests.ModuleState", "Tests.Unknown"]}}]}]})");
    // The scene file is handed to the loader up front so that the module configuration can refer
    // to it as "Stateful".
    sceneLoader->AddSceneFile(SceneFile::Load(folder.Path() / "scenes/Stateful.json"));
    auto behaviours = std::make_shared<StateBehaviourTypes>();
    behaviours->Register<ModuleState>("Tests.ModuleState");
    project.Bind<StateBehaviourTypes>().FromInstance(behaviours);
    Build({Config("TestModule", Mode::LoadOnStart, {}, {"Stateful"})});
    ASSERT_TRUE(Run(LoadOne("TestModule")));

    std::shared_ptr<Module> module = controller->Container().GetModule("TestModule");
    ASSERT_NE(module, nullptr);
    SceneObject* states = nullptr;
    // "States" is a root object of the module's scene and not a child of the module's object, so
    // the search goes through the scene's roots.
    for (SceneObject* root : module->Object().GetScene().RootObjects()) {
        states = root->Name() == "States" ? root : states;
    }
    ASSERT_NE(states, nullptr);
    auto* state = states->GetComponent<Animator>()->GetBehaviour<ModuleState>();
    ASSERT_NE(state, nullptr);
    // The project container is a different one, so getting exactly this module back shows that the
    // module's container did the injecting.
    EXPECT_EQ(state->module, module) << "injected from the module's container";
    EXPECT_EQ(state->injections, 1);
    EXPECT_EQ(module->Container()->Resolve<ModuleState>().get(), state) << "registered there";
    // The unknown name is logged and skipped; it leaves no empty slot behind, so one behaviour
    // remains out of two names.
    EXPECT_EQ(states->GetComponent<Animator>()->Behaviours().size(), 1u);
    EXPECT_EQ(log.Count(LogSeverity::Error, "No state behaviour type is registered as 'Tests.Unknown'"), 1u);
}

}  // namespace
}  // namespace tidora::modules_test
