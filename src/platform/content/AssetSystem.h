#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/content/AssetCatalog.h"
#include "platform/content/AssetLoad.h"
#include "platform/content/AssetResolver.h"
#include "platform/content/ContentTypes.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/reactive/Disposable.h"

namespace tidora {

class DependencyContainer;
class FrameLoop;
class SceneObject;

// Loads the assets of a catalogue. Every load is asynchronous: it ends in the Update phase of a
// later frame, `latencyFrames` frames after the next one (0: the next frame). Loads are counted per
// asset: asking for an asset that is loaded or loading gives the same load and one more reference;
// `Release` takes one away and the content is dropped at zero. A load fails, with a log line, when
// the asset is not in the catalogue or its file is missing or unreadable; a failed load holds no
// reference, so a later request tries again.
//
// Object templates can be instantiated; each instance holds a reference to its template until
// `ReleaseInstance` (or until it is destroyed some other way). The templates they place are read
// from the catalogue through the system's template library (unless `types` bring one).
//
// Content that other content names by key (materials, meshes, controllers) is read at once, when
// the naming file is read, and shared while anyone holds it (see IAssetResolver); templates and
// scenes read through this system resolve their references here.
//
// Runs on the frame loop's thread. `types`, the loop, and any container given to an instantiation
// must outlive the system (or the instantiation).
class AssetSystem final : public IAssetResolver {
public:
    AssetSystem(AssetCatalog catalog, ContentTypes types, FrameLoop& loop, int latencyFrames = 0);
    ~AssetSystem() override;
    AssetSystem(const AssetSystem&) = delete;
    AssetSystem& operator=(const AssetSystem&) = delete;

    const AssetCatalog& Catalog() const { return m_catalog; }
    // The content types with the template library placements read from and this system as the
    // resolver of asset references; for scene files and templates of this catalogue built elsewhere.
    ContentTypes Content() const { return m_types; }
    // The loop loads are delivered on.
    FrameLoop& Loop() const { return m_loop; }
    int LatencyFrames() const { return m_latencyFrames; }
    // Negative values count as 0. Applies to loads started afterwards.
    void SetLatencyFrames(int frames) { m_latencyFrames = frames < 0 ? 0 : frames; }

    std::shared_ptr<AssetLoad> LoadByKey(const AssetKey& key);
    std::shared_ptr<AssetLoad> LoadByKey(std::string_view key) { return LoadByKey(AssetKey(key)); }
    std::shared_ptr<AssetLoad> LoadByName(std::string_view name);
    std::shared_ptr<AssetLoad> LoadByLocation(std::string_view location);
    // One part per asset with the label; with none it still ends on a later frame, succeeded.
    std::shared_ptr<AssetLoad> LoadByLabel(std::string_view label);

    // Gives back one reference (every part's, for a label load). False, with a warning, for a load
    // that was already released or is none of this system's.
    bool Release(const std::shared_ptr<AssetLoad>& load);
    // References held on the asset right now (loads and instances).
    int ReferenceCount(const AssetKey& key) const;
    // Assets loaded or loading.
    size_t LoadedCount() const { return m_byKey.size(); }

    // ---- content named by other content (IAssetResolver)
    std::shared_ptr<const void> Resolve(const AssetKey& key, const AssetReader& reader,
                                        std::string& error) const override;
    std::shared_ptr<const void> Share(
        std::type_index type, const std::string& identity,
        const std::function<std::shared_ptr<const void>()>& make) const override;
    AssetKey KeyOf(const void* content) const override;
    // The bytes of a sprite, by asset key or address name; none (logged once) when the catalogue
    // has no such sprite or its file cannot be read.
    std::optional<std::vector<uint8_t>> ReadSprite(std::string_view sprite) const;

    // Creates the template's tree under `parent` (a root of the active scene when null), injected
    // from `container`. The load must have succeeded on an object template; otherwise the error is
    // logged and the result is null.
    SceneObject* InstantiateTemplate(const AssetLoad& load, SceneObject* parent,
                                     DependencyContainer& container);
    // Loads the template and instantiates it when the load ends; the returned load then holds the
    // instance. Fails when the load fails or the parent is gone by then.
    std::shared_ptr<AssetLoad> InstantiateTemplate(const AssetKey& key, SceneObject* parent,
                                                   DependencyContainer& container);
    // Destroys an instance made here and gives back its template's reference. False, with a
    // warning, for an object that is no live instance of this system.
    bool ReleaseInstance(SceneObject& instance);
    size_t InstanceCount() const { return m_instances.size(); }

private:
    struct Tracked {
        std::shared_ptr<AssetLoad> load;
        int references = 0;
    };
    struct Instance {
        ObjectRef<SceneObject> object;
        const SceneObject* address;
        AssetKey key;
    };
    struct PendingInstantiation {
        std::shared_ptr<AssetLoad> result;
        std::shared_ptr<AssetLoad> load;
        ObjectRef<SceneObject> parent;
        bool hasParent;
        DependencyContainer* container;
    };

    std::shared_ptr<AssetLoad> LoadEntry(const CatalogEntry& entry);
    std::shared_ptr<AssetLoad> Unknown(std::string what);
    uint64_t DueFrame() const;
    void OnUpdate();
    void Finish(const std::shared_ptr<AssetLoad>& load);
    void ReadContent(AssetLoad& load);
    void Untrack(const AssetLoad& load);
    bool ReleaseReference(const AssetKey& key);
    SceneObject* Instantiate(const AssetLoad& load, SceneObject* parent, DependencyContainer& container);
    void SweepInstances();

    struct SharedContent {
        std::type_index type;
        std::weak_ptr<const void> content;
    };

    AssetCatalog m_catalog;
    TemplateLibrary m_templates;
    ContentTypes m_types;
    mutable std::unordered_map<std::string, SharedContent> m_shared;  // by key or identity
    mutable std::unordered_map<const void*, AssetKey> m_keysOfShared;
    FrameLoop& m_loop;
    int m_latencyFrames;
    std::unordered_map<AssetKey, Tracked> m_byKey;
    std::vector<std::shared_ptr<AssetLoad>> m_pending;  // single loads not yet ended
    std::vector<std::shared_ptr<AssetLoad>> m_groups;   // label loads not yet ended
    std::vector<PendingInstantiation> m_instantiations;
    std::vector<Instance> m_instances;
    Disposable m_update;
};

}  // namespace tidora
