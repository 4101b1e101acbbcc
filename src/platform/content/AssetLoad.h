#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/AssetCatalog.h"
#include "platform/content/DataAsset.h"
#include "platform/reactive/Disposable.h"
#include "platform/reactive/Event.h"
#include "platform/scene/ObjectRef.h"
#include "platform/time/Routine.h"

namespace tidora {

class ObjectTemplate;
class SceneFile;
class SceneObject;

// What a finished load holds; which member is filled follows the entry's kind.
struct LoadedAsset {
    const CatalogEntry* entry = nullptr;
    std::shared_ptr<const ObjectTemplate> objectTemplate;  // ObjectTemplate
    std::shared_ptr<const SceneFile> scene;                // Scene
    DataAsset data;                                        // DataAsset
    std::string text;                                      // Text
    std::vector<uint8_t> bytes;  // Sprite, SpriteAtlas, AudioClip: decoded by whoever draws or plays them
};

// A load started by the asset system, shared by everyone who asked for the same asset while it
// was loaded. It ends on a later frame, never within the call that started it; `EventCompleted`
// is raised once then, with the load. A load by label has one part per asset and ends when all
// parts have ended. An instantiation by key also ends with its new instance.
class AssetLoad : public std::enable_shared_from_this<AssetLoad> {
public:
    using CompletedEvent = Event<const AssetLoad&>;

    bool IsDone() const { return m_done; }
    bool Succeeded() const { return m_done && m_succeeded; }
    // Released down to no reference: the content is gone and the handle must not be used again.
    bool IsReleased() const { return m_released; }
    // Null until it has succeeded, and again once released.
    const LoadedAsset* Result() const { return Succeeded() && !m_released ? &m_result : nullptr; }
    // The data asset as a T; null when it is none (or not loaded).
    template <typename T>
    std::shared_ptr<T> DataAs() const {
        return Result() ? m_result.data.As<T>() : nullptr;
    }
    // The catalogue entry; null for a label load or a request the catalogue does not know.
    const CatalogEntry* Entry() const { return m_entry; }
    const std::vector<std::shared_ptr<AssetLoad>>& Parts() const { return m_parts; }
    // Why it failed; empty when it did not.
    const std::string& Error() const { return m_error; }
    // An instantiation's new object (null before it ends, after a failure, or once destroyed).
    SceneObject* Instance() const { return m_instance.Get(); }

    CompletedEvent EventCompleted;
    // Calls `callback` when the load ends, or at once when it has ended already.
    Disposable WhenDone(std::function<void(const AssetLoad&)> callback);
    // A wait for routines: `co_await load->UntilDone();`.
    WaitUntil UntilDone() const;

private:
    friend class AssetSystem;
    AssetLoad() = default;
    static std::shared_ptr<AssetLoad> Make() { return std::shared_ptr<AssetLoad>(new AssetLoad()); }
    void Complete(bool succeeded, std::string error = {});

    const CatalogEntry* m_entry = nullptr;
    std::vector<std::shared_ptr<AssetLoad>> m_parts;
    LoadedAsset m_result;
    std::string m_error;
    ObjectRef<SceneObject> m_instance;
    uint64_t m_dueFrame = 0;
    bool m_done = false;
    bool m_succeeded = false;
    bool m_released = false;
    bool m_tracked = false;  // counted in the asset system's reference table
    bool m_group = false;    // a load by label
};

}  // namespace tidora
