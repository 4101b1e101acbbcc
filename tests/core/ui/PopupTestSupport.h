/*
 * Gives popup tests a working UI manager: it registers the component types, prepares a content
 * folder, loads its catalogue into an asset system, binds everything in a container and resolves
 * the manager from that. The content is either four small templates written to a temporary folder
 * or the shipped content, read in place or from a changed copy. Tests then ask for a panel with
 * Shown(), which runs the engine loop until the panel is there, and reach its texts and buttons by
 * path. The constructor's steps depend on each other: the folder must be complete before the
 * catalogue is loaded, and the bindings made before the container is built.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "audio/AudioManagerTypes.h"
#include "core/assets/AssetsProvider.h"
#include "core/ui/CoreUiTypes.h"
#include "core/ui/UIInstaller.h"
#include "core/ui/UIManager.h"
#include "platform/animation/AnimationClipLibrary.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerReader.h"
#include "platform/camera/CameraTypes.h"
#include "platform/container/SignalBus.h"
#include "platform/content/AssetCatalog.h"
#include "platform/content/AssetSystem.h"
#include "platform/content/ComponentTypes.h"
#include "platform/scene/SceneManager.h"
#include "platform/types/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiShape.h"
#include "platform/ui/UiTypes.h"
#include "support/ShippedAnimation.h"
#include "support/TempPath.h"
#include "support/TestEngine.h"

namespace tidora::popup_test {

// The shipped curtain state machine, read once.
inline std::shared_ptr<const AnimatorController> CurtainController() {
    // Made on the first call and kept for the whole test run. It is shared by each rig, and const,
    // so one test cannot change it for the next.
    static const std::shared_ptr<const AnimatorController> controller = test::ShippedController(
        "ui/animation/TransactCurtain.json", "ui/animation/TransactCurtainClips.json");
    return controller;
}

// Gives its object's state machine the shipped curtain controller.
class CurtainRig : public Component {
protected:
    void OnCreated() override {
        // Looks on its own object, so the rig has to sit beside the Animator; an object without
        // one is left as it is.
        if (Animator* animator = GetComponent<Animator>()) {
            animator->SetController(CurtainController());
        }
    }
};

// WriteContent lists its templates under these four keys. A test that shows another panel without
// the shipped content needs a key, a catalogue entry and a template added.
inline constexpr const char* CONFIRM_KEY = "f596e10b517dd461e96f2d4e2f628701";
inline constexpr const char* DIALOGUE_KEY = "c59612a4b57a248d1949fb36d2cc7bc8";
inline constexpr const char* NOTIFICATION_KEY = "9d201451a9181403ebca3eb043459198";
inline constexpr const char* TRANSACT_KEY = "c49b849c140271949aa3f1bf38ee7b9f";

// The UI framework as the application wires it, with the popups as small templates under their
// shipped panel keys: texts and buttons only, so that the tests read what the popups do.
// With `shipped` the popups come from the content folder's catalogue instead; `installer` makes
// the UI installer from the catalogue (a manager built in code when not given).
class PopupFixture : public test::EngineTest {
protected:
    using InstallerSource = std::function<std::shared_ptr<UIInstaller>(const AssetCatalog&)>;

    using ContentChange = std::function<void(const std::filesystem::path&)>;

    // `layOver` counts only together with `shipped`: it gets the root of the temporary copy and
    // may change files there. `installer` is used in both modes and is called once the catalogue
    // has been loaded.
    explicit PopupFixture(bool shipped = false, const InstallerSource& installer = {},
                          const ContentChange& layOver = {}) {
        RegisterCoreUiTypes(*registry, *components);
        RegisterCameraTypes(*registry, *components);
        if (shipped) {
            // The environment variable names the content folder; without it, "assets" is looked up
            // from the working directory.
            const char* env = std::getenv("TIDORA_ASSETS");
            const std::filesystem::path shippedRoot = env ? env : "assets";
            if (layOver) {
                // A copy of the shipped content, changed by the test, in the temporary folder.
                std::filesystem::copy(shippedRoot, root, std::filesystem::copy_options::recursive);
                // Runs before the catalogue is loaded, so a change to the catalogue file takes
                // effect too.
                layOver(root);
            } else {
                // `root` still names the new temporary folder here. This call deletes a folder
                // only when it is empty, so it has to come before `root` is pointed at the shipped
                // content.
                std::filesystem::remove(root);  // the shipped content is read where it lies
                root = shippedRoot;
                // Goes together with the line above: with the flag left true, the destructor would
                // delete the shipped content folder.
                m_ownsRoot = false;
            }
            // The templates written by WriteContent name just the panels and the "Tests." types,
            // so these registrations serve the shipped content alone.
            RegisterUiTypes(*registry, *components);
            RegisterAnimationTypes(*registry, *components);
            RegisterAudioManagerTypes(*registry, *components);  // the shipped buttons' click sound
        }
        // The templates name components by these "Tests." names, so the two have to match. The
        // "text" property is what lets a template's "text" field reach SetText.
        registry->Register<Text>("Tests.Text", "Tests").Property("text", &Text::GetText, &Text::SetText);
        components->Add<Text>(*registry);
        registry->Register<Button>("Tests.Button", "Tests");
        components->Add<Button>(*registry);
        registry->Register<Animator>("Tests.Animator", "Tests");
        components->Add<Animator>(*registry);
        registry->Register<CurtainRig>("Tests.CurtainRig", "Tests");
        components->Add<CurtainRig>(*registry);
        if (!shipped) {
            WriteContent();
        }
        // Reads the catalogue from `root`, so the folder must be chosen and filled by now.
        assets = std::make_shared<AssetSystem>(AssetCatalog::Load(root), ContentTypes{*registry, *components},
                                               loop);
        container.Bind<SignalBus>().AsSingle();
        engine.Install(container);
        container.Bind<TypeRegistry>().FromInstance(registry);
        container.Bind<ComponentTypes>().FromInstance(components);
        container.Bind<AssetSystem>().FromInstance(assets);
        container.Bind<AssetsProvider>().AsSingle();
        (installer ? installer(assets->Catalog()) : UIInstaller::InCode())->InstallBindings(container);
        // The bindings above are complete before the build, and the manager is resolved after it.
        container.Build();
        manager = container.Resolve<UIManager>();
    }
    // This body runs before the members are destroyed, so the tear-down of the manager and the
    // assets must manage without the temporary folder.
    ~PopupFixture() override {
        if (m_ownsRoot) {
            std::filesystem::remove_all(root);
        }
    }

    // Runs frames until `condition` holds; the number of frames it took, or -1.
    int FramesUntil(const std::function<bool()>& condition, int max = 600) {
        // A frame runs before the first check, so the result is at least 1 even when the condition
        // held from the start. The default limit of 600 frames is 10 s at 1/60 s per frame.
        for (int frame = 1; frame <= max; ++frame) {
            loop.RunFrame();
            if (condition()) {
                return frame;
            }
        }
        return -1;
    }

    // Shows panel T with `data` and runs frames until it is registered; the panel or null.
    template <typename T>
    T* Shown(UIPanelDataPtr data) {
        manager->ShowPanel<T>(std::move(data));
        // The result is dropped. If the panel does not show within the limit, the caller gets
        // whatever TryGetPanel finds, so tests check for null before they use it.
        FramesUntil([this] { return manager->IsShow<T>(); });
        return manager->TryGetPanel<T>();
    }

    // Whether a hide of `panel` has been asked for (its command is in progress or done).
    bool HideAsked(const UIPanel& panel) const {
        // `panel` itself is read first, so it must still exist. The last condition is true for a
        // running command of another panel as well, so ask this only when nothing else is being
        // shown or hidden.
        return panel.State() == PanelState::Hiding || panel.State() == PanelState::Hide ||
               manager->TryGetPanel(panel.PanelId()) == nullptr || !manager->CommandsInProgress().empty();
    }

    // The path starts below the panel's own object, as in "Button/Label". Null when the child or
    // its Text is missing.
    static Text* TextAt(const UIPanel& panel, const char* path) {
        SceneObject* object = panel.Object().FindChild(path);
        return object ? object->GetComponent<Text>() : nullptr;
    }
    static Button* ButtonAt(const UIPanel& panel, const char* path) {
        SceneObject* object = panel.Object().FindChild(path);
        return object ? object->GetComponent<Button>() : nullptr;
    }

    // The folder is made before the constructor's body runs, in both modes, which is why reading
    // the shipped content in place has to remove it again.
    std::filesystem::path root = test::MakeTempFolder("tidora-popup-test");
    std::shared_ptr<TypeRegistry> registry = std::make_shared<TypeRegistry>();
    std::shared_ptr<ComponentTypes> components = std::make_shared<ComponentTypes>();
    std::shared_ptr<AssetSystem> assets;
    // Outlives the scenes, as the application container does: the manager's tear-down uses it.
    DependencyContainer container;
    // Set at the end of the constructor. Being declared after the container, this reference is
    // dropped before the container is destroyed.
    std::shared_ptr<UIManager> manager;

private:
    bool m_ownsRoot = true;

    // Writes the catalogue and the template behind each entry. A "$ref" path begins with the
    // root's name, as in "Confirm/Button/Label", while the paths in the tests leave the root out:
    // "Button/Label". Renaming a node means changing both.
    void WriteContent() {
        std::filesystem::create_directories(root / "panels");
        // Builds one catalogue entry, for example {"key": "...", "location":
        // "panels/Confirm.json", "kind": "ObjectTemplate"}. The quotes around the values are split
        // between the raw strings, so each piece must keep its own.
        auto entry = [](const char* key, const char* file) {
            return std::string(R"({"key": ")") + key + R"(", "location": "panels/)" + file +
                   R"(", "kind": "ObjectTemplate"})";
        };
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // on disk before the catalogue is loaded.
        std::ofstream(root / "catalog.json")
            << R"({"assets": [)" << entry(CONFIRM_KEY, "Confirm.json") << ","
            << entry(DIALOGUE_KEY, "Dialogue.json") << "," << entry(NOTIFICATION_KEY, "Notification.json")
            << "," << entry(TRANSACT_KEY, "Transact.json") << "]}";
        // The Animator and the rig share the "Curtain" object, because the rig looks for the
        // Animator on its own object.
        std::ofstream(root / "panels/Transact.json") << R"({"root": {"name": "Transact",
            "components": [{"type": "Orvel.TransactScreen.UI.Panels.TransactPanel", "fields": {
              "m_layerOrder": 20, "m_animator": {"$ref": "Transact/Curtain"}}}],
            "children": [{"name": "Curtain",
              "components": [{"type": "Tests.Animator"}, {"type": "Tests.CurtainRig"}],
              "children": [{"name": "Shutter"}]}]}})";
        // The label's "Got it" is what a button without a type shows; the message has no text
        // until data arrives.
        std::ofstream(root / "panels/Confirm.json") << R"({"root": {"name": "Confirm",
            "components": [{"type": "Orvel.Modules.Core.UI.MessageBoards.ConfirmPopupPanel", "fields": {
              "m_message": {"$ref": "Confirm/Message"}, "m_buttonName": {"$ref": "Confirm/Button/Label"},
              "m_button": {"$ref": "Confirm/Button"}}}],
            "children": [
              {"name": "Message", "components": [{"type": "Tests.Text"}]},
              {"name": "Button", "components": [{"type": "Tests.Button"}],
               "children": [{"name": "Label", "components": [{"type": "Tests.Text", "fields": {"text": "Got it"}}]}]}]}})";
        std::ofstream(root / "panels/Dialogue.json") << R"({"root": {"name": "Dialogue",
            "components": [{"type": "Orvel.Modules.Core.UI.MessageBoards.DialoguePopupPanel", "fields": {
              "m_message": {"$ref": "Dialogue/Message"},
              "m_confirmButtonName": {"$ref": "Dialogue/Yes/Label"}, "m_confirmButton": {"$ref": "Dialogue/Yes"},
              "m_declineButtonName": {"$ref": "Dialogue/No/Label"}, "m_declineButton": {"$ref": "Dialogue/No"}}}],
            "children": [
              {"name": "Message", "components": [{"type": "Tests.Text"}]},
              {"name": "Yes", "components": [{"type": "Tests.Button"}],
               "children": [{"name": "Label", "components": [{"type": "Tests.Text", "fields": {"text": "Sure"}}]}]},
              {"name": "No", "components": [{"type": "Tests.Button"}],
               "children": [{"name": "Label", "components": [{"type": "Tests.Text", "fields": {"text": "Later"}}]}]}]}})";
        std::ofstream(root / "panels/Notification.json") << R"({"root": {"name": "Notification",
            "components": [{"type": "Orvel.Modules.Core.UI.MessageBoards.NotificationPopupPanel", "fields": {
              "m_message": {"$ref": "Notification/Message"}}}],
            "children": [{"name": "Message", "components": [{"type": "Tests.Text"}]}]}})";
    }
};

}  // namespace tidora::popup_test
