/*
 * Registers the sound services in a dependency container: the audio table, the factories of the
 * two sound commands, the audio manager and the mute status classes. FromCatalog reads the
 * authored content and may find parts of it missing; the constructor replaces missing data with
 * defaults. The manager itself is made when the container runs the bound method, from the template
 * if that works and otherwise in code, and its object tree is then kept across scene changes.
 */
#include "audio/AudioInstaller.h"

#include "audio/AudioDatabase.h"
#include "audio/AudioManager.h"
#include "audio/ChangeMusicCommand.h"
#include "audio/DeviceMuteStatusConfig.h"
#include "audio/DeviceMuteStatusManager.h"
#include "audio/PlaySoundCommand.h"
#include "core/modules/CatalogDataAssets.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/AssetCatalog.h"
#include "platform/content/AssetSystem.h"
#include "platform/content/ComponentTypes.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/scene/SceneManager.h"
#include "platform/types/TypeRegistry.h"

namespace tidora {

namespace {

// The tree is kept from its root, since in a template the manager may sit on a deeper object. Null
// passes through when neither way of building worked.
AudioManager* KeepAcrossScenes(AudioManager* manager) {
    if (manager != nullptr) {
        manager->Object().Manager().DontDestroyOnLoad(manager->Object().Root());
    }
    return manager;
}

// Returns null when it cannot build, and the bound method then turns to BuildAudioManagerInCode.
// The asset system is optional: without it the content types are made of the registry and
// component types alone.
AudioManager* FromTemplate(const ObjectTemplate& managerTemplate, DependencyContainer& container) {
    const auto registry = container.TryResolve<TypeRegistry>();
    const auto components = container.TryResolve<ComponentTypes>();
    const auto scenes = container.TryResolve<SceneManager>();
    const auto assets = container.TryResolve<AssetSystem>();
    if (!registry || !components || !scenes) {
        return nullptr;
    }
    SceneObject* object = managerTemplate.Instantiate(
        assets ? assets->Content() : ContentTypes{*registry, *components}, *scenes, nullptr, container);
    AudioManager* manager = object ? object->GetComponentInChildren<AudioManager>(true) : nullptr;
    if (manager == nullptr) {
        Log::ErrorFormat("The audio manager template {0} carries no AudioManager; it is built in code",
                         managerTemplate.File());
        // A tree without a manager is removed, or it would stay in the scene beside the one built
        // in code.
        if (object != nullptr) {
            object->Destroy();
        }
    }
    return manager;
}

}  // namespace

// Returns null when no scene manager is bound. Sounds and music get a source each, on separate
// children, handed over in that order.
AudioManager* BuildAudioManagerInCode(DependencyContainer& container) {
    const auto scenes = container.TryResolve<SceneManager>();
    if (!scenes) {
        Log::Error("The audio manager cannot be created: no scene manager is bound");
        return nullptr;
    }
    SceneObject& root = scenes->CreateObject("AudioManager");
    AudioSource& sounds = root.CreateChild("Sounds").AddComponent<AudioSource>();
    AudioSource& music = root.CreateChild("Music").AddComponent<AudioSource>();
    // Added inactive so that its creation hooks run once it has its sources and dependencies.
    root.SetActive(false);
    AudioManager& manager = root.AddComponent<AudioManager>();
    manager.SetSources(&sounds, &music);
    container.Inject(manager);
    root.SetActive(true);
    return &manager;
}

// A null table or mute configuration becomes a default-constructed one, so the bindings have an
// instance to give. A null template stays null and selects building in code.
AudioInstaller::AudioInstaller(std::shared_ptr<const ObjectTemplate> managerTemplate,
                               std::shared_ptr<AudioDatabase> database,
                               std::shared_ptr<DeviceMuteStatusConfig> muteStatusConfig)
    : m_managerTemplate(std::move(managerTemplate)),
      m_database(database ? std::move(database) : std::make_shared<AudioDatabase>()),
      m_muteStatusConfig(muteStatusConfig ? std::move(muteStatusConfig)
                                          : std::make_shared<DeviceMuteStatusConfig>()) {}

std::shared_ptr<AudioInstaller> AudioInstaller::FromCatalog(const AssetCatalog& catalog,
                                                            const TypeRegistry& registry) {
    std::shared_ptr<const ObjectTemplate> managerTemplate;
    if (const CatalogEntry* entry = catalog.FindByName(MANAGER_TEMPLATE_NAME)) {
        managerTemplate = ObjectTemplate::Load(catalog.PathOf(*entry));
    } else {
        Log::ErrorFormat("The catalogue has no template named {0}; the audio manager is built in code",
                         std::string(MANAGER_TEMPLATE_NAME));
    }
    CatalogDataAssets assets(catalog, registry);
    return std::make_shared<AudioInstaller>(
        std::move(managerTemplate), assets.ReadByName<AudioDatabase>(DATABASE_NAME),
        assets.ReadByName<DeviceMuteStatusConfig>(MUTE_STATUS_CONFIG_NAME));
}

void AudioInstaller::InstallBindings(DependencyContainer& container) {
    container.BindInterfacesAndSelfTo<AudioDatabase>().FromInstance(m_database);
    container.BindFactory<PlaySoundCommand, AudioSource*, AudioConfig*, float>();
    container.BindFactory<ChangeMusicCommand, AudioSource*, AudioConfig*, float>();
    // The lambda holds its own shared pointer rather than the installer, so the template lives on
    // even if the installer is gone when the method runs.
    std::shared_ptr<const ObjectTemplate> managerTemplate = m_managerTemplate;
    container.BindInterfacesAndSelfTo<AudioManager, IAudioManager>()
        .FromMethod([managerTemplate](DependencyContainer& owner) -> std::shared_ptr<AudioManager> {
            AudioManager* manager = managerTemplate ? FromTemplate(*managerTemplate, owner) : nullptr;
            manager = KeepAcrossScenes(manager ? manager : BuildAudioManagerInCode(owner));
            if (manager == nullptr) {
                return nullptr;
            }
            // Shares the ownership the component already has; a new shared pointer made from the
            // raw one would delete it a second time.
            return std::static_pointer_cast<AudioManager>(manager->shared_from_this());
        })
        .AsSingle()
        .NonLazy();
    container.Bind<DeviceMuteStatusConfig>().FromInstance(m_muteStatusConfig);
    container.Bind<DeviceMuteStatusManager>().AsSingle().NonLazy();
}

}  // namespace tidora
