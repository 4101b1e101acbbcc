/*
 * Loads catalogue assets over frames and counts who uses them. A request for an asset already in
 * m_byKey gets the existing load with one more reference; otherwise a new load waits in m_pending
 * until OnUpdate reads its file and completes it. Label groups and instantiations wait in lists of
 * their own and end in the same pass, once the loads they depend on have ended. Instances hold
 * references too, so a template stays until its last load and instance are given back. Resolve and
 * Share stand apart: they answer at once and keep weak pointers, without touching the counts.
 */
#include "platform/content/AssetSystem.h"

#include <algorithm>

#include "platform/content/ContentFile.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/content/SceneFile.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/FrameLoop.h"

namespace tidora {

namespace {

std::string Describe(const CatalogEntry& entry) {
    return entry.name.empty() ? entry.location : entry.name + " (" + entry.location + ")";
}

// Moves the loads that are due out of `pending`, keeping the order of both.
template <typename Predicate>
std::vector<std::shared_ptr<AssetLoad>> TakeWhere(std::vector<std::shared_ptr<AssetLoad>>& pending,
                                                  Predicate due) {
    std::vector<std::shared_ptr<AssetLoad>> taken;
    // Taking the loads out before they are completed lets a listener start new loads: those go
    // into `pending` while the caller walks the separate `taken` list.
    std::erase_if(pending, [&](const std::shared_ptr<AssetLoad>& load) {
        if (!due(*load)) {
            return false;
        }
        taken.push_back(load);
        return true;
    });
    return taken;
}

}  // namespace

// m_templates is built from m_catalog, so the catalogue must stay declared before it. Where the
// caller names no template source or asset resolver, the system's own are used; a negative latency
// counts as 0.
AssetSystem::AssetSystem(AssetCatalog catalog, ContentTypes types, FrameLoop& loop, int latencyFrames)
    : m_catalog(std::move(catalog)),
      m_templates(m_catalog),
      m_types{types.registry, types.components, types.templates ? types.templates : &m_templates,
              types.assets ? types.assets : this},
      m_loop(loop),
      m_latencyFrames(std::max(latencyFrames, 0)) {
    m_update = m_loop.EveryUpdate([this] { OnUpdate(); });
}

AssetSystem::~AssetSystem() = default;

std::shared_ptr<AssetLoad> AssetSystem::LoadByKey(const AssetKey& key) {
    const CatalogEntry* entry = m_catalog.FindByKey(key);
    return entry ? LoadEntry(*entry) : Unknown("key '" + key.Text() + "'");
}

std::shared_ptr<AssetLoad> AssetSystem::LoadByName(std::string_view name) {
    const CatalogEntry* entry = m_catalog.FindByName(name);
    return entry ? LoadEntry(*entry) : Unknown("name '" + std::string(name) + "'");
}

std::shared_ptr<AssetLoad> AssetSystem::LoadByLocation(std::string_view location) {
    const CatalogEntry* entry = m_catalog.FindByLocation(location);
    return entry ? LoadEntry(*entry) : Unknown("location '" + std::string(location) + "'");
}

// Takes one reference on each asset of the label, which releasing the group gives back. A label
// without assets gives a group without parts, which still waits for its due frame and then
// succeeds.
std::shared_ptr<AssetLoad> AssetSystem::LoadByLabel(std::string_view label) {
    std::shared_ptr<AssetLoad> group = AssetLoad::Make();
    group->m_group = true;
    group->m_dueFrame = DueFrame();
    for (const CatalogEntry* entry : m_catalog.FindByLabel(label)) {
        group->m_parts.push_back(LoadEntry(*entry));
    }
    m_groups.push_back(group);
    return group;
}

// The load returned may have ended long ago, so callers should attach through WhenDone, which
// covers both cases. Each call adds a reference and needs its own Release.
std::shared_ptr<AssetLoad> AssetSystem::LoadEntry(const CatalogEntry& entry) {
    if (const auto found = m_byKey.find(entry.key); found != m_byKey.end()) {
        ++found->second.references;
        return found->second.load;
    }
    std::shared_ptr<AssetLoad> load = AssetLoad::Make();
    // The load keeps the entry's address, so the catalogue's entries must not move while loads are
    // in use.
    load->m_entry = &entry;
    load->m_result.entry = &entry;
    load->m_tracked = true;
    load->m_dueFrame = DueFrame();
    m_byKey.emplace(entry.key, Tracked{load, 1});
    m_pending.push_back(load);
    return load;
}

// Gives a load that fails on its due frame like a real one, so callers handle an unknown asset the
// same way as an unreadable file. It has no entry and is not tracked, hence no reference to give
// back.
std::shared_ptr<AssetLoad> AssetSystem::Unknown(std::string what) {
    Log::ErrorFormat("Asset {0} is not in the catalogue", what);
    std::shared_ptr<AssetLoad> load = AssetLoad::Make();
    load->m_error = "asset " + what + " is not in the catalogue";
    load->m_dueFrame = DueFrame();
    m_pending.push_back(load);
    return load;
}

// The 1 keeps a load from ending in the frame that asked for it: at frame 10 a latency of 0 gives
// 11, a latency of 2 gives 13.
uint64_t AssetSystem::DueFrame() const {
    return m_loop.FrameCount() + 1 + static_cast<uint64_t>(m_latencyFrames);
}

// The order matters: loads end first, so groups and instantiations waiting for them can end in the
// same update, and dead instances are swept last.
void AssetSystem::OnUpdate() {
    const uint64_t now = m_loop.FrameCount();
    for (const std::shared_ptr<AssetLoad>& load :
         TakeWhere(m_pending, [now](const AssetLoad& load) { return load.m_dueFrame <= now; })) {
        Finish(load);
    }
    for (const std::shared_ptr<AssetLoad>& group : TakeWhere(m_groups, [now](const AssetLoad& group) {
             // The frame check alone is not enough, as parts can end later than the group is due;
             // the parts alone are not either, as they may have been loaded before the group was
             // asked for.
             return group.m_dueFrame <= now && std::all_of(group.m_parts.begin(), group.m_parts.end(),
                                                           [](const auto& p) { return p->IsDone(); });
         })) {
        const bool succeeded = std::all_of(group->m_parts.begin(), group->m_parts.end(),
                                           [](const auto& part) { return part->Succeeded(); });
        group->Complete(succeeded, succeeded ? "" : "some assets of the label failed to load");
    }

    // Moved out before any of them completes, because a listener may ask for another instantiation
    // and so grow m_instantiations.
    std::vector<PendingInstantiation> ready;
    std::erase_if(m_instantiations, [&](PendingInstantiation& pending) {
        if (!pending.load->IsDone()) {
            return false;
        }
        ready.push_back(std::move(pending));
        return true;
    });
    for (PendingInstantiation& pending : ready) {
        SceneObject* instance = nullptr;
        std::string error = pending.load->Error();
        if (pending.load->Succeeded()) {
            // hasParent tells a parent that has died from one that was never given; without it the
            // object would turn up as a root of the scene.
            if (pending.hasParent && !pending.parent) {
                error = "the parent was destroyed before the template was loaded";
                Log::ErrorFormat("Template {0} is not instantiated: {1}", Describe(*pending.load->Entry()),
                                 error);
            } else {
                instance = Instantiate(*pending.load, pending.parent.Get(), *pending.container);
                if (instance == nullptr) {
                    error = "the template could not be instantiated";
                }
            }
        }
        // Must follow Instantiate: the count goes from 1 to 2 and back to 1. Released earlier, it
        // could reach 0 and drop the template before use.
        Release(pending.load);  // the instance holds its own reference
        // Set before Complete, so listeners already find the object through Instance().
        pending.result->m_instance = ObjectRef<SceneObject>(instance);
        pending.result->Complete(instance != nullptr, instance ? "" : error);
    }

    if (!m_instances.empty()) {
        SweepInstances();
    }
}

// An empty m_error after ReadContent is what marks success here. A load without an entry comes
// from Unknown and brings its error along.
void AssetSystem::Finish(const std::shared_ptr<AssetLoad>& load) {
    if (load->m_entry == nullptr) {
        load->Complete(false, load->m_error);
        return;
    }
    ReadContent(*load);
    if (!load->m_error.empty()) {
        Log::ErrorFormat("Asset {0} failed to load: {1}", Describe(*load->m_entry), load->m_error);
        // Forgotten before listeners hear of the failure, so a listener that asks again gets a
        // fresh load and a new try at the file instead of this failed one.
        Untrack(*load);
        load->Complete(false, load->m_error);
        return;
    }
    load->Complete(true);
}

// Fills the one member of the result that fits the entry's kind. It reports failure only through
// m_error, which Finish checks.
void AssetSystem::ReadContent(AssetLoad& load) {
    const CatalogEntry& entry = *load.m_entry;
    const std::filesystem::path path = m_catalog.PathOf(entry);
    LoadedAsset& result = load.m_result;
    bool read = false;
    switch (entry.kind) {
        case ContentKind::ObjectTemplate:
            result.objectTemplate = ObjectTemplate::Load(path);
            read = result.objectTemplate != nullptr;
            break;
        case ContentKind::Scene:
            result.scene = SceneFile::Load(path);
            read = result.scene != nullptr;
            break;
        case ContentKind::DataAsset:
            if (const std::optional<std::string> text = ContentFile::ReadText(path)) {
                result.data = DataAsset::Parse(*text, path.string(), m_types.registry);
                // A file that can be read but gives no data asset counts as a failure too.
                read = !result.data.IsEmpty();
            }
            break;
        case ContentKind::Text:
            if (std::optional<std::string> text = ContentFile::ReadText(path)) {
                result.text = std::move(*text);
                // The test is on the optional, not on the text, so an empty file is a valid asset.
                read = true;
            }
            break;
        case ContentKind::Sprite:
        case ContentKind::SpriteAtlas:
        case ContentKind::AudioClip:
        case ContentKind::Mesh:
        case ContentKind::Material:
        case ContentKind::AnimatorController:
        case ContentKind::AnimationClips:
            // These kinds are kept as undecoded bytes; typed content is made by the reader passed
            // to Resolve.
            if (std::optional<std::vector<uint8_t>> bytes = ContentFile::ReadBytes(path)) {
                result.bytes = std::move(*bytes);
                read = true;
            }
            break;
    }
    if (!read) {
        load.m_error = "file " + path.string() + " could not be read as " + std::string(ToString(entry.kind));
    }
}

// The address check makes sure that only this very load is removed, not another one tracked under
// the same key.
void AssetSystem::Untrack(const AssetLoad& load) {
    if (const auto found = m_byKey.find(load.m_entry->key);
        found != m_byKey.end() && found->second.load.get() == &load) {
        found->second.load->m_tracked = false;
        m_byKey.erase(found);
    }
}

// Gives back one reference, so each load call must be paired with one Release. The content goes
// with the last: two callers and one instance make 3, and after both callers release, the instance
// still keeps it at 1.
bool AssetSystem::Release(const std::shared_ptr<AssetLoad>& load) {
    if (!load) {
        return false;
    }
    if (load->m_released) {
        Log::Warning("An asset load was released twice");
        return false;
    }
    if (load->m_group) {
        // A part that others asked for as well only loses the group's reference and loads on for
        // them.
        for (const std::shared_ptr<AssetLoad>& part : load->m_parts) {
            Release(part);
        }
        load->m_released = true;
        // A group still waiting is ended as failed here, since OnUpdate will no longer find it and
        // its listeners would wait for good.
        if (std::erase(m_groups, load) > 0) {
            load->Complete(false, "released before it ended");
        }
        return true;
    }
    // The result of an instantiation by key is untracked as well; its object goes back through
    // ReleaseInstance.
    if (!load->m_tracked) {
        if (load->IsDone() && !load->Succeeded()) {
            return true;  // a failed load holds no reference
        }
        Log::Warning("Release of a load that is none of this asset system's");
        return false;
    }
    return ReleaseReference(load->m_entry->key);
}

bool AssetSystem::ReleaseReference(const AssetKey& key) {
    const auto found = m_byKey.find(key);
    if (found == m_byKey.end()) {
        return false;
    }
    if (--found->second.references > 0) {
        return true;
    }
    // This copy keeps the load alive once its table slot is erased.
    const std::shared_ptr<AssetLoad> load = found->second.load;
    m_byKey.erase(found);
    load->m_tracked = false;
    load->m_released = true;
    load->m_result = LoadedAsset{};
    // Being in m_pending means its file was not read yet; it is taken out and ended as failed,
    // with m_released already set when listeners run.
    if (std::erase(m_pending, load) > 0) {
        load->Complete(false, "released before it ended");
    }
    return true;
}

int AssetSystem::ReferenceCount(const AssetKey& key) const {
    const auto found = m_byKey.find(key);
    return found == m_byKey.end() ? 0 : found->second.references;
}

SceneObject* AssetSystem::InstantiateTemplate(const AssetLoad& load, SceneObject* parent,
                                              DependencyContainer& container) {
    return Instantiate(load, parent, container);
}

// Returns a second load that stands for the instance, while the template's own load is held in
// m_instantiations until OnUpdate has used it. The container is kept by address and must live
// until then.
std::shared_ptr<AssetLoad> AssetSystem::InstantiateTemplate(const AssetKey& key, SceneObject* parent,
                                                            DependencyContainer& container) {
    std::shared_ptr<AssetLoad> result = AssetLoad::Make();
    std::shared_ptr<AssetLoad> load = LoadByKey(key);
    result->m_entry = load->m_entry;
    result->m_result.entry = load->m_entry;
    m_instantiations.push_back(PendingInstantiation{result, std::move(load), ObjectRef<SceneObject>(parent),
                                                    parent != nullptr, &container});
    return result;
}

SceneObject* AssetSystem::Instantiate(const AssetLoad& load, SceneObject* parent,
                                      DependencyContainer& container) {
    const LoadedAsset* asset = load.Result();
    // Besides refusing unfinished or released loads, this ensures the key is in m_byKey, so the
    // at() below finds it.
    if (asset == nullptr || !asset->objectTemplate || !load.m_tracked) {
        Log::Error("Instantiation needs a loaded object template");
        return nullptr;
    }
    // A root instance goes to the scenes of the container's engine.
    const std::shared_ptr<SceneManager> bound = parent ? nullptr : container.TryResolve<SceneManager>();
    // A parent decides the scene manager by itself; `bound` stays in scope so that a resolved
    // manager lives through the call.
    SceneManager* manager = parent ? &parent->Manager() : bound.get();
    if (manager == nullptr) {
        Log::Error("Instantiation without a parent needs a scene manager bound in the container");
        return nullptr;
    }
    SceneObject* root = asset->objectTemplate->Instantiate(m_types, *manager, parent, container);
    if (root == nullptr) {
        return nullptr;
    }
    // Counted only once the object exists, so a failed attempt leaves the count as it was.
    ++m_byKey.at(asset->entry->key).references;
    m_instances.push_back(Instance{ObjectRef<SceneObject>(root), root, asset->entry->key});
    return root;
}

bool AssetSystem::ReleaseInstance(SceneObject& instance) {
    const auto found = std::find_if(m_instances.begin(), m_instances.end(), [&](const Instance& entry) {
        // An address can be reused after an object dies, so it identifies an instance only while
        // the reference is alive.
        return entry.address == &instance && entry.object.IsAlive();
    });
    if (found == m_instances.end()) {
        Log::WarningFormat("'{0}' is no instance of a loaded template", instance.Name());
        return false;
    }
    const AssetKey key = found->key;
    // Erased before Destroy, so that SweepInstances cannot meet the dead object and give its
    // reference back a second time. The key was copied out for the same step.
    m_instances.erase(found);
    instance.Destroy();
    ReleaseReference(key);
    return true;
}

// Gives back the references of instances destroyed by other means than ReleaseInstance, such as
// along with their parent. A key is listed once per dead instance: three dead copies of one
// template lower its count by three.
void AssetSystem::SweepInstances() {
    std::vector<AssetKey> gone;
    std::erase_if(m_instances, [&](const Instance& instance) {
        if (instance.object.IsAlive()) {
            return false;
        }
        gone.push_back(instance.key);
        return true;
    });
    for (const AssetKey& key : gone) {
        ReleaseReference(key);
    }
}

// Reads the file within the call, unlike the loads above, and keeps only a weak pointer: the
// content lives as long as its holders, and a later request after that reads the file again.
// `error` is written only on failure.
std::shared_ptr<const void> AssetSystem::Resolve(const AssetKey& key, const AssetReader& reader,
                                                 std::string& error) const {
    const CatalogEntry* entry = m_catalog.FindByKey(key);
    if (entry == nullptr) {
        error = "asset '" + key.Text() + "' is not in the catalogue";
        return nullptr;
    }
    if (entry->kind != reader.kind) {
        error = "asset " + Describe(*entry) + " is of kind " + std::string(ToString(entry->kind)) + ", not " +
                std::string(ToString(reader.kind));
        return nullptr;
    }
    const std::string identity = "$asset:" + key.Text();
    // The type must match because the result is handed out as void and cast back by the caller.
    if (const auto found = m_shared.find(identity);
        found != m_shared.end() && found->second.type == reader.type) {
        if (std::shared_ptr<const void> shared = found->second.content.lock()) {
            return shared;
        }
    }
    const std::filesystem::path path = m_catalog.PathOf(*entry);
    std::optional<std::vector<uint8_t>> bytes = ContentFile::ReadBytes(path);
    // The reader gets this system as resolver and may call Resolve again for assets its content
    // names, so m_shared can change during the read.
    std::shared_ptr<const void> content =
        bytes ? reader.read(AssetFile{*entry, path, std::move(*bytes), m_types.registry, *this}) : nullptr;
    if (!content) {
        error = "asset " + Describe(*entry) + " could not be read as " + std::string(ToString(reader.kind));
        return nullptr;
    }
    m_shared.insert_or_assign(identity, SharedContent{reader.type, content});
    // Remembers the way back from content to key, which KeyOf needs when a holder kept only the
    // pointer.
    m_keysOfShared.insert_or_assign(content.get(), key);
    return content;
}

AssetKey AssetSystem::KeyOf(const void* content) const {
    const auto found = m_keysOfShared.find(content);
    if (found == m_keysOfShared.end()) {
        return {};
    }
    // The address may have been reused since: it counts only while the asset still holds it.
    const auto shared = m_shared.find("$asset:" + found->second.Text());
    if (shared == m_shared.end() || shared->second.content.lock().get() != content) {
        return {};
    }
    return found->second;
}

std::shared_ptr<const void> AssetSystem::Share(
    std::type_index type, const std::string& identity,
    const std::function<std::shared_ptr<const void>()>& make) const {
    // With the type in the slot name, two types may use the same identity without getting each
    // other's content.
    const std::string slot = std::string(type.name()) + ":" + identity;
    if (const auto found = m_shared.find(slot); found != m_shared.end()) {
        if (std::shared_ptr<const void> shared = found->second.content.lock()) {
            return shared;
        }
    }
    std::shared_ptr<const void> content = make();
    // A null result is not stored, so the next call runs `make` again.
    if (content) {
        m_shared.insert_or_assign(slot, SharedContent{type, content});
    }
    return content;
}

// Text of 32 hexadecimal digits is looked up as a key only, so a sprite with such a name is not
// found by it. Each call reads the file anew and takes no reference.
std::optional<std::vector<uint8_t>> AssetSystem::ReadSprite(std::string_view sprite) const {
    const CatalogEntry* entry =
        AssetKey::IsValidText(sprite) ? m_catalog.FindByKey(AssetKey(sprite)) : m_catalog.FindByName(sprite);
    if (entry == nullptr || entry->kind != ContentKind::Sprite) {
        return std::nullopt;
    }
    return ContentFile::ReadBytes(m_catalog.PathOf(*entry));
}

}  // namespace tidora
