#include "core/ui/UIInstaller.h"

#include <algorithm>

#include "core/ui/ChangePanelCommand.h"
#include "core/ui/CoreUIConfig.h"
#include "core/ui/HidePanelCommand.h"
#include "core/ui/HidePanelSignal.h"
#include "core/ui/LoadPanelCommand.h"
#include "core/ui/LoadingPanel.h"
#include "core/ui/PanelLayer.h"
#include "core/ui/ShowPanelCommand.h"
#include "core/ui/ShowPanelSignal.h"
#include "core/ui/StartHidePanelSignal.h"
#include "core/ui/UILoadingAwaiter.h"
#include "core/ui/UIManager.h"
#include "core/ui/UIPanelAnimator.h"
#include "core/ui/UnloadPanelCommand.h"
#include "core/ui/UpdatePanelCommand.h"
#include "platform/animation/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/content/AssetCatalog.h"
#include "platform/content/ComponentTypes.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/scene/SceneManager.h"
#include "platform/types/TypeBuilder.h"
#include "platform/types/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiGraphic.h"

namespace tidora {

namespace {

constexpr const char* ASSEMBLY = "Tidora.Core.UI";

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
    manager.SetLayersRoot(&layers);
    container.Inject(manager);
    return KeepAcrossScenes(&manager);
}

// The camera content names as a panel's UI camera: what kind of camera it is, what it draws.
void RegisterCameraType(TypeRegistry& registry, ComponentTypes& components) {
    if (registry.Find<Camera>() != nullptr) {
        return;  // registered with the other world types
    }
    registry.Register<Camera>("Tidora.Camera.Camera", "Tidora.Camera")
        .Property(
            "m_renderType", [](const Camera& camera) { return static_cast<int>(camera.RenderType()); },
            [](Camera& camera, int type) {
                camera.SetRenderType(type == 1 ? CameraRenderType::Overlay : CameraRenderType::Base);
            })
        .Property("m_orthographic", &Camera::IsOrthographic, &Camera::SetOrthographic)
        .Property("m_orthographicSize", &Camera::OrthographicSize, &Camera::SetOrthographicSize)
        .Property("m_fieldOfView", &Camera::FieldOfView, &Camera::SetFieldOfView)
        .Property("m_depth", &Camera::Depth, &Camera::SetDepth)
        .Property(
            "m_clearFlags", [](const Camera& camera) { return static_cast<int>(camera.ClearFlags()); },
            [](Camera& camera, int flags) {
                camera.SetClearFlags(static_cast<CameraClearFlags>(
                    std::clamp(flags, 0, static_cast<int>(CameraClearFlags::Nothing))));
            })
        // One bit per layer; -1 draws everything.
        .Property(
            "m_cullingMask", [](const Camera& camera) { return static_cast<int>(camera.CullingMask()); },
            [](Camera& camera, int mask) { camera.SetCullingMask(static_cast<uint32_t>(mask)); });
    components.Add<Camera>(registry);
}

}  // namespace

UIInstaller::UIInstaller(ManagerSource createManager, std::shared_ptr<CoreUIConfig> config)
    : m_createManager(std::move(createManager)),
      m_config(config ? std::move(config) : std::make_shared<CoreUIConfig>()) {}

std::shared_ptr<UIInstaller> UIInstaller::FromTemplate(std::shared_ptr<const ObjectTemplate> managerTemplate,
                                                       std::shared_ptr<CoreUIConfig> config) {
    return std::make_shared<UIInstaller>(
        [managerTemplate](DependencyContainer& container) -> UIManager* {
            const auto registry = container.TryResolve<TypeRegistry>();
            const auto components = container.TryResolve<ComponentTypes>();
            const auto scenes = container.TryResolve<SceneManager>();
            if (!managerTemplate || !registry || !components || !scenes) {
                Log::Error(
                    "The UI manager's template, the types or the scene manager are missing; the UI manager "
                    "is "
                    "built in code, without a UI camera");
                return BuildInCode(container);
            }
            SceneObject* object = managerTemplate->Instantiate(ContentTypes{*registry, *components}, *scenes,
                                                               nullptr, container);
            UIManager* manager = object ? object->GetComponentInChildren<UIManager>(true) : nullptr;
            if (manager == nullptr) {
                Log::ErrorFormat(
                    "The UI manager template {0} carries no UIManager; the UI manager is built in code",
                    managerTemplate->File());
                if (object != nullptr) {
                    object->Destroy();
                }
                return BuildInCode(container);
            }
            return KeepAcrossScenes(manager);
        },
        std::move(config));
}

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
    ManagerSource create = m_createManager;
    container.BindInterfacesAndSelfTo<UIManager>()
        .FromMethod([create](DependencyContainer& owner) -> std::shared_ptr<UIManager> {
            UIManager* manager = create ? create(owner) : nullptr;
            if (manager == nullptr) {
                return nullptr;
            }
            return std::static_pointer_cast<UIManager>(manager->shared_from_this());
        })
        .AsSingle()
        .NonLazy();
    container.Bind<UILoadingAwaiter>().AsSingle().NonLazy();
    container.BindFactory<LoadPanelCommand, std::string>();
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

void UIInstaller::RegisterTypes(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<CoreUIConfig>(CoreUIConfig::FULL_NAME, ASSEMBLY)
        .Field("NotificationLifeTimeSeconds", &CoreUIConfig::NotificationLifeTimeSeconds);

    RegisterCameraType(registry, components);

    registry.Register<UIManager>("Tidora.Core.UI.UIManager", ASSEMBLY)
        .Field("m_startPanels", &UIManager::m_startPanels)
        .Field("m_layerTemplate", &UIManager::m_layerTemplateKey);
    components.Add<UIManager>(registry)
        .Reference("m_layersRoot", &UIManager::m_layersRoot)
        .Reference("m_uiCamera", &UIManager::m_uiCamera);

    registry.Register<PanelLayer>("Tidora.Core.UI.PanelLayer", ASSEMBLY);
    components.Add<PanelLayer>(registry).Reference("m_canvas", &PanelLayer::m_canvas);

    registry.Register<UIPanelAnimator::Config>("Tidora.Core.UI.UIPanelAnimator+Config", ASSEMBLY)
        .Field("m_delay", &UIPanelAnimator::Config::m_delay)
        .Field("m_speed", &UIPanelAnimator::Config::m_speed)
        .Field("m_useInstance", &UIPanelAnimator::Config::m_useInstance)
        .Field("m_useScale", &UIPanelAnimator::Config::m_useScale)
        .Field("m_horizontalAlign", &UIPanelAnimator::Config::m_horizontalAlign)
        .Field("m_verticalAlign", &UIPanelAnimator::Config::m_verticalAlign);
    registry.Register<UIPanelAnimator>("Tidora.Core.UI.UIPanelAnimator", ASSEMBLY)
        .Field("m_showConfig", &UIPanelAnimator::m_showConfig)
        .Field("m_hideConfig", &UIPanelAnimator::m_hideConfig);
    components.Add<UIPanelAnimator>(registry).Reference("m_animator", &UIPanelAnimator::m_animator);

    registry.Register<UIPanel>("Tidora.Core.UI.UIPanel", ASSEMBLY)
        .Field("m_layerOrder", &UIPanel::m_layerOrder);
    components.Add<UIPanel>(registry).ReferenceList("m_animators", &UIPanel::Animators,
                                                    &UIPanel::ClearAnimators, &UIPanel::AddAnimator);

    registry.Register<LoadingPanel>(std::string(LoadingPanel::FULL_NAME), ASSEMBLY)
        .Base<UIPanel>()
        .Field("m_layerOrder", &LoadingPanel::m_layerOrder)
        .Field("m_delayBeforeShow", &LoadingPanel::m_delayBeforeShow)
        .Field("m_minShowLoadingDuration", &LoadingPanel::m_minShowLoadingDuration);
    components.Add<LoadingPanel>(registry)
        .ReferenceList("m_animators", &UIPanel::Animators, &UIPanel::ClearAnimators, &UIPanel::AddAnimator)
        .Reference("m_bgImage", &LoadingPanel::m_bgImage)
        .Reference("m_content", &LoadingPanel::m_content)
        .Reference("m_spinner", &LoadingPanel::m_spinner);
}

}  // namespace tidora
