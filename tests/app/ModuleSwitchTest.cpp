/*
 * Switches between two test modules in a running application and checks the exact frames at which
 * the loading cover, the show and the hide happen. A temporary copy of the content gains a
 * template, a config and catalogue entries for each module, and the module types are registered
 * under the names those templates use. Subscriptions then write each event with its frame number
 * into one list, which the fast and the slow switch are compared against. The load time is a
 * static per module type, so it has to be set before the switch that loads that module.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/Application.h"
#include "core/modules/HideModuleOperation.h"
#include "core/modules/ModuleTypes.h"
#include "core/modules/ModulesController.h"
#include "core/modules/ShowModuleOperation.h"
#include "core/ui/LoadingPanel.h"
#include "core/ui/StartHidePanelSignal.h"
#include "core/ui/UIInstaller.h"
#include "core/ui/UILoadingAwaiter.h"
#include "core/ui/UIManager.h"
#include "platform/container/SignalBus.h"
#include "platform/storage/MemoryPreferences.h"
#include "platform/storage/TempFolder.h"
#include "platform/time/FrameLoop.h"

namespace tidora {
namespace {

using ::testing::ElementsAre;

// A module whose assets take `Seconds()` to load.
template <int N>
class SwitchModule : public Module {
public:
    // Being a static inside a template, this value exists once per N: setting the second module's
    // time leaves the first one's alone. It starts at 0 and is read when loading begins, so a
    // later change doesn't affect a load already under way.
    static float& Seconds() {
        static float s_seconds = 0;
        return s_seconds;
    }

protected:
    void OnLoadAssets() override {
        // The timer may fire after the module is gone. The weak pointer lets the callback notice
        // that and do nothing, while a shared one would keep the module alive until the timer ran.
        std::weak_ptr<BaseModule> self = std::static_pointer_cast<BaseModule>(shared_from_this());
        m_loading = Manager().Loop().After(Seconds(), [this, self] {
            if (self.lock()) {
                OnAssetsLoaded(true);
            }
        });
    }
    void OnBindingInherited(DependencyContainer& container) override {
        BindInherited<SwitchModule<N>>(container);
    }

private:
    Disposable m_loading;
};

class FirstSwitchModule : public SwitchModule<1> {
protected:
    // Replaces the base version instead of extending it, so the binding is made for the concrete
    // class and not for SwitchModule<1>.
    void OnBindingInherited(DependencyContainer& container) override {
        BindInherited<FirstSwitchModule>(container);
    }
};
class SecondSwitchModule : public SwitchModule<2> {
protected:
    void OnBindingInherited(DependencyContainer& container) override {
        BindInherited<SecondSwitchModule>(container);
    }
};

// Each key is used twice: as the asset's own key in the catalogue, and in the "$asset" reference
// that leads to it. The loader configs point to the config keys, and each config points to its
// template key.
constexpr const char* FIRST_TEMPLATE = "c0000000000000000000000000000001";
constexpr const char* SECOND_TEMPLATE = "c0000000000000000000000000000002";
constexpr const char* FIRST_CONFIG = "c0000000000000000000000000000011";
constexpr const char* SECOND_CONFIG = "c0000000000000000000000000000012";

// The shipped content plus two module templates configured to unload on hide.
void WriteContent(const std::filesystem::path& root) {
    // Works on a full copy, so the edits to the catalogue and the loader configs never touch the
    // shipped files.
    const char* env = std::getenv("TIDORA_ASSETS");
    std::filesystem::copy(env ? env : "assets", root, std::filesystem::copy_options::recursive);
    Json catalog = Json::parse(std::ifstream(root / "catalog.json"));
    Json loaderConfigs = Json::parse(std::ifstream(root / "configs/LoaderConfigs.json"));
    // Adds one module. For "FirstSwitchModule" it writes templates_FirstSwitchModule.json, whose
    // component type is "Tests.App.FirstSwitchModule", and config_FirstSwitchModule.json, which
    // refers to that template. The type string must match the name the test registers, and both
    // files need a catalogue entry to be reachable by key.
    const auto add = [&](const char* type, const char* templateKey, const char* configKey) {
        const std::string name = type;
        std::ofstream(root / ("templates_" + name + ".json")) << Json{
            {"root",
             {{"name", name},
              {"components",
               Json::array({{{"type", "Tidora.Core.Modules.TemplateModuleInstaller"}},
                            {{"type", "Tests.App." + name}}})}}}}.dump();
        std::ofstream(root / ("config_" + name + ".json")) << Json{
            {"$type", "Tidora.Core.Modules.LoadingModuleConfig"},
            {"m_name", name},
            {"m_loadMode", 4},
            {"m_moduleRef", {{"$asset", templateKey}}}}.dump();
        catalog["assets"].push_back(
            {{"key", templateKey}, {"location", "templates_" + name + ".json"}, {"kind", "ObjectTemplate"}});
        catalog["assets"].push_back(
            {{"key", configKey}, {"location", "config_" + name + ".json"}, {"kind", "DataAsset"}});
        loaderConfigs["m_configs"].push_back({{"$asset", configKey}});
    };
    add("FirstSwitchModule", FIRST_TEMPLATE, FIRST_CONFIG);
    add("SecondSwitchModule", SECOND_TEMPLATE, SECOND_CONFIG);
    // Both documents are changed in memory by the two calls above and written back once here. Each
    // temporary stream closes at the end of its statement, so the files are complete when the
    // function returns.
    std::ofstream(root / "catalog.json") << catalog.dump(2);
    std::ofstream(root / "configs/LoaderConfigs.json") << loaderConfigs.dump(2);
}

TEST(ModuleSwitchTest, SwitchesBehindTheLoadingPanelFastAndSlowerThanTheSpinnerDelay) {
    Log::SetConsoleEnabled(false);
    // Declared before the application, so the folder is removed only after the application that
    // reads from it has been destroyed.
    test::TempFolder folder;
    WriteContent(folder.Path() / "assets");
    ApplicationSettings settings;
    settings.assetsDir = (folder.Path() / "assets").string();
    settings.preferences = std::make_shared<MemoryPreferences>();
    settings.startScene.useVantrelLoadings = false;
    Application app(settings);
    // The application does not install the UI itself yet.
    app.ProjectContainer().InstallerTemplates().push_back(UIInstaller::InCode());
    app.Start();
    auto components = app.ProjectContainer().Resolve<ComponentTypes>();
    ASSERT_NE(components, nullptr);
    // The registry comes from the project container, which is resolved after Start(). Both types
    // are registered before the loop below runs its first frames and well before a module is
    // requested by name.
    RegisterModuleComponent<FirstSwitchModule>(app.Types(), *components, "Tests.App.FirstSwitchModule",
                                               "Tests");
    RegisterModuleComponent<SecondSwitchModule>(app.Types(), *components, "Tests.App.SecondSwitchModule",
                                                "Tests");
    FrameLoop& loop = app.Loop();
    ASSERT_TRUE(loop.RunUntil([&] { return app.IsStartupFinished(); }, 600));

    auto controller = app.ProjectContainer().Resolve<ModulesController>();
    auto ui = app.ProjectContainer().Resolve<UIManager>();
    auto awaiter = app.ProjectContainer().Resolve<UILoadingAwaiter>();
    auto bus = app.ProjectContainer().Resolve<SignalBus>();
    ASSERT_NE(ui, nullptr);
    std::vector<std::string> events;
    // Entries look like "spinner @200". Keeping the frame in the text lets one comparison check
    // both the order of the events and their timing.
    const auto note = [&](const std::string& what) {
        events.push_back(what + " @" + std::to_string(loop.FrameCount()));
    };
    DisposableGroup subscriptions;
    subscriptions +=
        controller->OnModuleShowEvent.Subscribe([&](Module& m) { note("show " + m.TypeName()); });
    subscriptions +=
        controller->OnModuleHideEvent.Subscribe([&](Module& m) { note("hide " + m.TypeName()); });
    subscriptions += awaiter->LoadingVisualShow.Subscribe([&] { note("spinner"); });
    subscriptions += bus->Subscribe<StartHidePanelSignal>([&](const StartHidePanelSignal& signal) {
        // The signal is sent for panels in general; the cast keeps only the loading cover, so
        // other panels don't disturb the expected event counts.
        if (dynamic_cast<LoadingPanel*>(signal.Panel) != nullptr) {
            note("cover hides");
        }
    });
    // Doesn't start the command: it listens for completion and steps the loop. The optional tells
    // "not finished yet" from "finished without success"; a command that never completes fails the
    // EXPECT and returns false.
    const auto run = [&](const std::shared_ptr<AbstractCommand>& command) {
        std::optional<bool> result;
        Disposable done = command->SubscribeCompleted([&](ICommand&, bool success) { result = success; });
        EXPECT_TRUE(loop.RunUntil([&] { return result.has_value(); }, 600));
        loop.RunFrames(60);  // let the cover finish
        return result.value_or(false);
    };
    const auto at = [](const std::string& what, uint64_t frame) {
        return what + " @" + std::to_string(frame);
    };

    ASSERT_TRUE(run(controller->TryShowModule("FirstSwitchModule", nullptr)));
    // Drops what the first showing recorded, so the list holds only the events of the next switch.
    events.clear();

    // Fast: the second module's assets load well under the 0.5 s spinner delay.
    SecondSwitchModule::Seconds() = 0.1f;
    std::shared_ptr<HideModuleOperation> fast = controller->HideModule("FirstSwitchModule");
    ASSERT_NE(fast, nullptr);
    // The show is attached to the hide operation before the loop runs again, so both halves belong
    // to one command and run() waits for the whole switch.
    ASSERT_TRUE(fast->AndShowModule("SecondSwitchModule", nullptr));
    ASSERT_TRUE(run(fast));
    // No spinner: the cover comes down, the new module is shown, then the old one is hidden, all
    // in the frame the new module has loaded.
    ASSERT_EQ(events.size(), 3u) << ::testing::PrintToString(events);
    // Takes the digits after '@' from the first event as the reference frame. The size check above
    // must come first, as indexing an empty list would be undefined.
    const uint64_t loaded = std::stoull(events[0].substr(events[0].find('@') + 1));
    EXPECT_THAT(events, ElementsAre(at("cover hides", loaded), at("show SecondSwitchModule", loaded),
                                    at("hide FirstSwitchModule", loaded)));
    EXPECT_EQ(controller->Container().TryGetModule("FirstSwitchModule"), nullptr) << "unloaded on hide";
    EXPECT_EQ(ui->TryGetPanel<LoadingPanel>(), nullptr);
    events.clear();

    // Slow: the first module comes back after 0.7 s, past the spinner delay; the cover then stays
    // the spinner's minimum 0.5 s.
    FirstSwitchModule::Seconds() = 0.7f;
    std::shared_ptr<HideModuleOperation> slow = controller->HideModule("SecondSwitchModule");
    ASSERT_TRUE(slow->AndShowModule("FirstSwitchModule", nullptr));
    ASSERT_TRUE(run(slow));
    ASSERT_EQ(events.size(), 4u) << ::testing::PrintToString(events);
    // Here the spinner is the first event, and the later expected frames are counted from it.
    const uint64_t spinner = std::stoull(events[0].substr(events[0].find('@') + 1));
    EXPECT_EQ(events[0], at("spinner", spinner));
    EXPECT_EQ(events[1], at("hide SecondSwitchModule", spinner)) << "hidden behind the spinner";
    // The spinner is announced 0.1 s after it appears and the cover may close 0.5 s after it
    // appeared; the module is shown once the cover is going.
    EXPECT_EQ(events[2], at("cover hides", spinner - 6 + 30));
    EXPECT_EQ(events[3], at("show FirstSwitchModule", spinner - 6 + 30));
    EXPECT_EQ(controller->Container().TryGetModule("SecondSwitchModule"), nullptr);
    EXPECT_TRUE(controller->Container().GetModule("FirstSwitchModule")->IsShowed().Value());
    Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace tidora
