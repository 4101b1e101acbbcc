/*
 * Chooses where the single UI manager comes from and binds it with the panel commands and signals.
 * The static makers wrap a creation function in the installer, and no manager exists until the
 * container runs that function through the binding made in InstallBindings. FromCatalog hands over
 * to FromTemplate, and FromTemplate falls back to BuildInCode, so a missing template costs its
 * configured camera and layers but not the manager itself. Without a scene manager none of these
 * ways can succeed, and the binding yields null.
 */
#include "core/ui/UIInstaller.h"

#include "core/ui/ChangePanelCommand.h"
#include "core/ui/CoreUIConfig.h"
#include "core/ui/HidePanelCommand.h"
#include "core/ui/HidePanelSignal.h"
#include "core/ui/LoadPanelCommand.h"
#include "core/ui/ShowPanelCommand.h"
#include "core/ui/ShowPanelSignal.h"
#include "core/ui/StartHidePanelSignal.h"
#include "core/ui/UILoadingAwaiter.h"
#include "core/ui/UIManager.h"
#include "core/ui/UnloadPanelCommand.h"
#include "core/ui/UpdatePanelCommand.h"
#include "platform/animation/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/content/AssetCatalog.h"
#include "platform/content/AssetSystem.h"
#include "platform/content/ComponentTypes.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/scene/SceneManager.h"
#include "platform/types/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiGraphic.h"

namespace tidora {

namespace {

// Marks the root object rather than the manager's own, because in a template the manager may sit
// on a child. Null passes straight through.
UIManager* KeepAcrossScenes(UIManager* manager) {
    if (manager != nullptr) {
        manager->Object().Manager().DontDestroyOnLoad(manager->Object().Root());
    }
    return manager;
}

// A manager on a new object of the container's scene manager, with a child for its layers.
UIManager* BuildInCode(DependencyContainer& container) {
    const auto scenes = container.TryResolve<SceneManager>();
    if (!scenes) {
        Log::Error("The UI manager cannot be created: no scene manager is bound");
        return nullptr;
    }
    SceneObject& root = scenes->CreateObject("UIManager");
    SceneObject& layers = root.CreateChild("Layers");
    UIManager& manager = root.AddComponent<UIManager>();
    // Layers created later go under this child, so they stay with the root that is kept across
    // scene loads.
    manager.SetLayersRoot(&layers);
    container.Inject(manager);
    return KeepAcrossScenes(&manager);
}

}  // namespace

// A null config is replaced by a default one, so InstallBindings has an instance to bind.
UIInstaller::UIInstaller(ManagerSource createManager, std::shared_ptr<CoreUIConfig> config)
    : m_createManager(std::move(createManager)),
      m_config(config ? std::move(config) : std::make_shared<CoreUIConfig>()) {}

std::shared_ptr<UIInstaller> UIInstaller::FromTemplate(std::shared_ptr<const ObjectTemplate> managerTemplate,
                                                       std::shared_ptr<CoreUIConfig> config) {
    return std::make_shared<UIInstaller>(
        [managerTemplate](DependencyContainer& container) -> UIManager* {
            // Resolved when the manager is created, not when the installer is made, since the
            // container is known only then. The asset system is optional; the other two types and
            // the scene manager are not.
            const auto registry = container.TryResolve<TypeRegistry>();
            const auto components = container.TryResolve<ComponentTypes>();
            const auto scenes = container.TryResolve<SceneManager>();
            const auto assets = container.TryResolve<AssetSystem>();
            if (!managerTemplate || !registry || !components || !scenes) {
                Log::Error(
                    "The UI manager's template, the types or the scene manager are missing; the UI manager "
                    "is "
                    "built in code, without a UI camera");
                return BuildInCode(container);
            }
            SceneObject* object = managerTemplate->Instantiate(
                assets ? assets->Content() : ContentTypes{*registry, *components}, *scenes, nullptr,
                container);
            UIManager* manager = object ? object->GetComponentInChildren<UIManager>(true) : nullptr;
            if (manager == nullptr) {
                Log::ErrorFormat(
                    "The UI manager template {0} carries no UIManager; the UI manager is built in code",
                    managerTemplate->File());
                // An instance without a manager would stay in the scene beside the one built in
                // code, so it is destroyed first.
                if (object != nullptr) {
                    object->Destroy();
                }
                return BuildInCode(container);
            }
            return KeepAcrossScenes(manager);
        },
        std::move(config));
}

// The template is loaded here, before any binding. A name that is not found leaves it null, which
// FromTemplate accepts: the fallback is then taken, with a second log entry, when the manager is
// created.
std::shared_ptr<UIInstaller> UIInstaller::FromCatalog(const AssetCatalog& catalog,
                                                      std::shared_ptr<CoreUIConfig> config) {
    std::shared_ptr<const ObjectTemplate> managerTemplate;
    if (const CatalogEntry* entry = catalog.FindByName(MANAGER_TEMPLATE_NAME)) {
        managerTemplate = ObjectTemplate::Load(catalog.PathOf(*entry));
    } else {
        Log::ErrorFormat("The catalogue has no template named {0} for the UI manager",
                         std::string(MANAGER_TEMPLATE_NAME));
    }
    return FromTemplate(std::move(managerTemplate), std::move(config));
}

std::shared_ptr<UIInstaller> UIInstaller::InCode(std::shared_ptr<CoreUIConfig> config) {
    return std::make_shared<UIInstaller>(BuildInCode, std::move(config));
}

void UIInstaller::InstallBindings(DependencyContainer& container) {
    container.Bind<CoreUIConfig>().FromInstance(m_config).NonLazy();
    // A copy for the lambda, which therefore does not depend on the installer still being alive.
    ManagerSource create = m_createManager;
    container.BindInterfacesAndSelfTo<UIManager>()
        .FromMethod([create](DependencyContainer& owner) -> std::shared_ptr<UIManager> {
            UIManager* manager = create ? create(owner) : nullptr;
            if (manager == nullptr) {
                return nullptr;
            }
            // Shares the ownership the component already has; a new shared_ptr made from the bare
            // pointer would count separately and delete it a second time.
            return std::static_pointer_cast<UIManager>(manager->shared_from_this());
        })
        .AsSingle()
        .NonLazy();
    container.Bind<UILoadingAwaiter>().AsSingle().NonLazy();
    container.BindFactory<LoadPanelCommand, std::string>();
    // The parameter order is that of the Create calls in UIManager: key, camera, data, container,
    // instant flag.
    container
        .BindFactory<ShowPanelCommand, std::string, Camera*, UIPanelDataPtr, DependencyContainer*, bool>();
    container.BindFactory<HidePanelCommand, UIPanel*, bool>();
    container.BindFactory<UnloadPanelCommand, UIPanel*>();
    container.BindFactory<ChangePanelCommand, UIPanel*, std::string, Camera*, UIPanelDataPtr,
                          DependencyContainer*, bool>();
    container.BindFactory<UpdatePanelCommand, UIPanel*, UIPanelDataPtr>();
    container.DeclareSignal<ShowPanelSignal>(SignalSubscribers::Optional);
    container.DeclareSignal<HidePanelSignal>(SignalSubscribers::Optional);
    container.DeclareSignal<StartHidePanelSignal>(SignalSubscribers::Optional);
}

}  // namespace tidora
