/*
 * Provides the modules, arguments, validator and fixture with which module operations are tested
 * together with the UI framework. The fixture's constructor registers the types, writes their
 * templates to a folder and builds an asset system over a catalog of them. BuildWithUi must then
 * run before the UI members or helpers are used, since it builds the container and resolves them.
 * From there show and hide events are recorded with their frame numbers, and Follow does the same
 * for the completion of a command.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/modules/HideLoadingOperation.h"
#include "core/modules/HideModuleOperation.h"
#include "core/modules/HideModuleSignal.h"
#include "core/modules/ModuleShowValidator.h"
#include "core/modules/ModuleUi.h"
#include "core/modules/ModuleUiPanel.h"
#include "core/modules/ModuleWithArgs.h"
#include "core/modules/ModulesTestSupport.h"
#include "core/modules/ShowModuleOperation.h"
#include "core/modules/ShowModuleSignal.h"
#include "core/ui/CoreUiTypes.h"
#include "core/ui/LoadingPanel.h"
#include "core/ui/StartHidePanelSignal.h"
#include "core/ui/UIInstaller.h"
#include "core/ui/UILoadingAwaiter.h"
#include "core/ui/UIManager.h"
#include "core/ui/UIPanels.h"

namespace tidora::modules_test {

// A module whose own assets take `Seconds()` to load (0: at once), and fail to when `Fails()`.
class SlowModule : public Module {
public:
    // Static, because modules are created from templates and a test sets the time before an
    // instance exists. The value outlives a test, so the fixture resets it.
    static float& Seconds() {
        static float s_seconds = 0;
        return s_seconds;
    }
    static bool& Fails() {
        static bool s_fails = false;
        return s_fails;
    }

protected:
    // Reports the result either within this call or from a timer on the module system's loop.
    // Fails() is read at the moment of reporting, so a change made during the wait still counts.
    void OnLoadAssets() override {
        if (Seconds() <= 0) {
            OnAssetsLoaded(!Fails());
            return;
        }
        // The timer holds only a weak pointer, so a pending load does not keep an unloaded module
        // alive, and the callback does nothing once the module is gone.
        std::weak_ptr<BaseModule> self = std::static_pointer_cast<BaseModule>(shared_from_this());
        m_loading = Manager().Loop().After(Seconds(), [this, self] {
            if (self.lock()) {
                OnAssetsLoaded(!Fails());
            }
        });
    }
    void OnBindingInherited(DependencyContainer& container) override { BindInherited<SlowModule>(container); }

private:
    Disposable m_loading;
};

// A module with a UI part whose panel is `PanelKey()` (empty: no panel).
class UiModule : public Module {
protected:
    void OnBindingInherited(DependencyContainer& container) override { BindInherited<UiModule>(container); }
};

class UiModuleUi : public ModuleUi<UiModule> {
public:
    static std::string& PanelKey() {
        static std::string s_key;
        return s_key;
    }
    // The key is copied into the reference at construction, so a later change of PanelKey()
    // affects only instances created afterwards.
    UiModuleUi() { m_startPanelRef = PanelAssetKey(PanelKey()); }

protected:
    void OnBindingInherited(DependencyContainer& container) override { BindInherited<UiModuleUi>(container); }
};

class UiModulePanel : public ModuleUiPanel<UiModule> {};

struct CountArgs : BaseModule::AbstractArgs {
    explicit CountArgs(int value) : count(value) {}
    int count;
};
// Arguments of a type that ArgsModule does not accept, for the mismatch case.
struct OtherArgs : BaseModule::AbstractArgs {};

class ArgsModule : public ModuleWithArgs<CountArgs> {
protected:
    void OnBindingInherited(DependencyContainer& container) override { BindInherited<ArgsModule>(container); }
};

// Lets a module be shown only with a positive count (or without arguments when `allowNone`).
class CountValidator : public ModuleShowValidatorArgs<CountArgs> {
public:
    // Consulted only when no arguments are given. Tests flip it while an operation is under way to
    // get different answers from its two checks.
    bool allowNone = true;

protected:
    // A count of 3 is accepted and a count of 0 refused, whatever allowNone says; null arguments
    // give allowNone.
    bool CanShowArgs(std::shared_ptr<CountArgs> args) override { return args ? args->count > 0 : allowNone; }
};

// Each key links a module config or panel reference to an entry in the catalog below, so the keys
// have to be distinct.
inline constexpr const char* SLOW_TEMPLATE_KEY = "b0000000000000000000000000000011";
inline constexpr const char* UI_TEMPLATE_KEY = "b0000000000000000000000000000012";
inline constexpr const char* ARGS_TEMPLATE_KEY = "b0000000000000000000000000000013";
inline constexpr const char* MODULE_PANEL_KEY = "b0000000000000000000000000000021";
// Listed in the catalog with a location that is never written, so the lookup succeeds and the read
// fails.
inline constexpr const char* MISSING_PANEL_KEY = "b0000000000000000000000000000022";
inline constexpr const char* LOADING_PANEL_KEY = "6047015e28a30406eb835efa486bfb5d";

// The module system with the UI framework: the module templates of ModulesTest and of the
// classes above, a loading panel under the application's loading panel key (no show animation,
// the default 0.5 s spinner delay and minimum time) and a module panel.
class ModuleOperationsTest : public ModulesTest {
protected:
    // Types are registered before the asset system is created, and under the same names that the
    // JSON templates use; a component whose name differs could not be matched to its class.
    ModuleOperationsTest() {
        // These statics are shared by all tests in the process, so each fixture starts by undoing
        // what an earlier test has set.
        SlowModule::Seconds() = 0;
        SlowModule::Fails() = false;
        UiModuleUi::PanelKey() = MODULE_PANEL_KEY;
        RegisterCoreUiTypes(types, components);
        RegisterModuleComponent<SlowModule>(types, components, "Tests.Modules.SlowModule", "Tests");
        RegisterModuleComponent<UiModule>(types, components, "Tests.Modules.UiModule", "Tests");
        RegisterModuleComponent<ArgsModule>(types, components, "Tests.Modules.ArgsModule", "Tests");
        types.Register<UiModuleUi>("Tests.Modules.UiModuleUi", "Tests");
        components.Add<UiModuleUi>(types);
        types.Register<UiModulePanel>("Tests.Modules.UiModulePanel", "Tests").Base<UIPanel>();
        components.Add<UiModulePanel>(types);

        // Builds a template with one object carrying the installer and the module. For
        // "SlowModule" the object has that name and the component type is
        // Tests.Modules.SlowModule.
        const auto moduleTemplate = [](const char* type) {
            return std::string(R"({"root": {"name": ")") + type + R"(", "components": [
                {"type": "Tidora.Core.Modules.TemplateModuleInstaller"}, {"type": "Tests.Modules.)" +
                   type + R"("}]}})";
        };
        Write("templates/SlowModule.json", moduleTemplate("SlowModule"));
        Write("templates/ArgsModule.json", moduleTemplate("ArgsModule"));
        // Written out by hand because the UI part and the module sit on separate child objects
        // under the installer.
        Write("templates/UiModule.json", R"({"root": {"name": "UiModuleRoot", "components": [
            {"type": "Tidora.Core.Modules.TemplateModuleInstaller"}],
            "children": [{"name": "Ui", "components": [{"type": "Tests.Modules.UiModuleUi"}]},
                         {"name": "Module", "components": [{"type": "Tests.Modules.UiModule"}]}]}})");
        // The spinner starts inactive and is tied to the panel by its object path, so renaming
        // either object means changing the reference as well.
        Write("panels/Loading.json", R"({"root": {"name": "Loading", "components": [
            {"type": "Meta.UI.MessageBoards.LoadingPanel", "fields": {"m_layerOrder": 10, "m_spinner": {"$ref": "Loading/Spinner"}}}],
            "children": [{"name": "Spinner", "active": false}]}})");
        Write(
            "panels/Module.json",
            R"({"root": {"name": "ModulePanel", "components": [{"type": "Tests.Modules.UiModulePanel"}]}})");
        const auto entry = [](const char* key, const char* location) {
            return Json{{"key", key}, {"location", location}, {"kind", "ObjectTemplate"}};
        };
        // This catalog also lists the templates of the base fixture, because the asset system
        // built from it takes the place of the earlier one.
        Json catalog = {{"assets", Json::array({
                                       entry(TEMPLATE_KEY, "templates/TestModule.json"),
                                       entry(OTHER_TEMPLATE_KEY, "templates/OtherModule.json"),
                                       entry(BROKEN_TEMPLATE_KEY, "templates/Broken.json"),
                                       entry(SLOW_TEMPLATE_KEY, "templates/SlowModule.json"),
                                       entry(UI_TEMPLATE_KEY, "templates/UiModule.json"),
                                       entry(ARGS_TEMPLATE_KEY, "templates/ArgsModule.json"),
                                       entry(LOADING_PANEL_KEY, "panels/Loading.json"),
                                       entry(MODULE_PANEL_KEY, "panels/Module.json"),
                                       entry(MISSING_PANEL_KEY, "panels/Absent.json"),
                                   })}};
        assets = std::make_shared<AssetSystem>(AssetCatalog(catalog, folder.Path(), "catalog.json"),
                                               ContentTypes{types, components}, loop);
    }

    // Builds the container with the UI installed.
    void BuildWithUi(std::vector<std::shared_ptr<LoadingModuleConfig>> configs) {
        // The installer has to be added before Build, or the UI classes resolved below would not
        // be bound.
        project.InstallerAssets().push_back(UIInstaller::InCode());
        Build(std::move(configs));
        ui = project.Resolve<UIManager>();
        awaiter = project.Resolve<UILoadingAwaiter>();
        bus = project.Resolve<SignalBus>();
        events.clear();
        // The frame is read when the event is raised, so entries show both the order of events and
        // their timing.
        subscriptions += controller->OnModuleShowEvent.Subscribe([this](Module& m) {
            events.push_back("show " + m.TypeName() + " @" + std::to_string(loop.FrameCount()));
        });
        subscriptions += controller->OnModuleHideEvent.Subscribe([this](Module& m) {
            events.push_back("hide " + m.TypeName() + " @" + std::to_string(loop.FrameCount()));
        });
    }

    // Makes the module registered and shown, and forgets the events that took.
    void ShowNow(const std::string& name) {
        ASSERT_TRUE(Run(LoadOne(name)));
        ASSERT_TRUE(controller->ShowRegisteredModule(name, nullptr));
        // Tests can then count events from zero, without the show made here.
        events.clear();
    }

    // Follows an executed command: `result` once it has completed, `completions` how often it did.
    struct Outcome {
        std::optional<bool> result;
        int completions = 0;
        // The frame of the latest completion, and 0 until there is one.
        uint64_t frame = 0;
    };
    // The command must not be null. The outcome is shared with the handler, so it stays valid
    // whichever of the test and the subscription lasts longer, and the handler does not keep the
    // command itself alive.
    std::shared_ptr<Outcome> Follow(const std::shared_ptr<AbstractCommand>& command) {
        auto outcome = std::make_shared<Outcome>();
        subscriptions += command->SubscribeCompleted([this, outcome](ICommand&, bool success) {
            outcome->result = success;
            ++outcome->completions;
            outcome->frame = loop.FrameCount();
        });
        return outcome;
    }

    // True as soon as the panel exists, even if its spinner is not visible yet.
    bool LoadingPanelUp() const { return ui->TryGetPanel<LoadingPanel>() != nullptr; }
    // Also counts a loading panel that is still queued or loading, so a false result means that no
    // cover is up and none is on its way.
    bool LoadingRequested() const {
        for (const auto& command : ui->CommandsInProgress()) {
            if (command->PanelId() == LOADING_PANEL_KEY) {
                return true;
            }
        }
        return LoadingPanelUp();
    }

    // These three are null until BuildWithUi has run.
    std::shared_ptr<UIManager> ui;
    std::shared_ptr<UILoadingAwaiter> awaiter;
    std::shared_ptr<SignalBus> bus;
    std::vector<std::string> events;
    // Declared last and so destroyed first, before the events list that its handlers write to.
    DisposableGroup subscriptions;
};

}  // namespace tidora::modules_test
