#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/content/AssetKey.h"
#include "platform/content/AssetSystem.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/scene/SceneObject.h"
#include "platform/types/TypeRegistry.h"

namespace tidora {

// What every typed asset key shares, so that content files can hold any of them.
class ComponentReferenceBase {
public:
    ComponentReferenceBase() = default;
    explicit ComponentReferenceBase(AssetKey key) : m_key(std::move(key)) {}
    explicit ComponentReferenceBase(std::string_view guid) : m_key(guid) {}

    const AssetKey& Key() const { return m_key; }
    void SetKey(AssetKey key) {
        m_key = std::move(key);
        m_load.reset();
    }
    bool RuntimeKeyIsValid() const { return m_key.IsValid(); }

    // The key's own load, once LoadAssetAsync has started it; null before.
    const std::shared_ptr<AssetLoad>& OperationHandle() const { return m_load; }
    bool IsDone() const { return m_load && m_load->IsDone(); }
    // The loaded template when the key's own load has succeeded.
    std::shared_ptr<const ObjectTemplate> Asset() const {
        const LoadedAsset* result = m_load ? m_load->Result() : nullptr;
        return result ? result->objectTemplate : nullptr;
    }

    // Starts the key's own load of its object template (or gives the one already started).
    std::shared_ptr<AssetLoad> LoadAssetAsync(AssetSystem& assets) {
        if (!m_load || m_load->IsReleased()) {
            m_load = assets.LoadByKey(m_key);
        }
        return m_load;
    }
    // Gives back the key's own load.
    void ReleaseAsset(AssetSystem& assets) {
        if (m_load) {
            assets.Release(m_load);
            m_load.reset();
        }
    }

    bool operator==(const ComponentReferenceBase& other) const { return m_key == other.m_key; }

private:
    AssetKey m_key;
    std::shared_ptr<AssetLoad> m_load;
};

// An asset key whose object template is expected to carry a component of type T on its root.
template <typename T>
class ComponentReference : public ComponentReferenceBase {
public:
    using ComponentReferenceBase::ComponentReferenceBase;

    // The T on an instance's root (null when there is none).
    static T* ComponentOf(SceneObject* instance) { return instance ? instance->GetComponent<T>() : nullptr; }
    static T* ComponentOf(const AssetLoad& instantiation) { return ComponentOf(instantiation.Instance()); }

    // Instantiates the template under `parent` when its load ends; the returned load then holds the
    // instance (ComponentOf gives its T). The instance is created with the identity rotation.
    std::shared_ptr<AssetLoad> InstantiateAsync(AssetSystem& assets, SceneObject* parent,
                                                DependencyContainer& container) const {
        return assets.InstantiateTemplate(Key(), parent, container);
    }

    // True when the template's root carries a component registered as T.
    static bool ValidateAsset(const ObjectTemplate& asset, const TypeRegistry& registry) {
        const TypeInfo* wanted = registry.Find<T>();
        if (wanted == nullptr) {
            return false;
        }
        const Json& root = asset.RootNode();
        const auto components = root.find("components");
        if (components == root.end() || !components->is_array()) {
            return false;
        }
        for (const Json& component : *components) {
            const auto type = component.find("type");
            if (type == component.end() || !type->is_string()) {
                continue;
            }
            const TypeInfo* found = registry.Find(type->template get<std::string>());
            if (found != nullptr && found->IsA(*wanted)) {
                return true;
            }
        }
        return false;
    }
    // A path names no loaded object, so it is never a valid asset.
    static bool ValidateAsset(std::string_view /*path*/) { return false; }

    // Destroys the instance an instantiation holds through the asset system (which gives back the
    // template's reference the instance held); a plain load's handle gives back its own reference.
    static void ReleaseInstance(AssetSystem& assets, const std::shared_ptr<AssetLoad>& handle) {
        if (!handle) {
            return;
        }
        if (SceneObject* instance = handle->Instance()) {
            if (ComponentOf(instance) != nullptr) {
                assets.ReleaseInstance(*instance);
            }
            return;
        }
        if (!handle->IsReleased()) {
            assets.Release(handle);
        }
    }
};

// In content files a typed key is written like a plain asset key: {"$asset": "<32 hex digits>"}.
template <typename T>
requires std::is_base_of_v<ComponentReferenceBase, T>
struct ValueCodec<T> {
    static constexpr FieldKind KIND = FieldKind::String;
    static constexpr bool FILLS_IN_PLACE = false;

    static bool IsNull(const T& reference) { return reference.Key().IsEmpty(); }
    static Json Write(const T& reference, JsonContext& context) {
        return ValueCodec<AssetKey>::Write(reference.Key(), context);
    }
    static void Read(const Json& in, T& reference, JsonContext& context) {
        AssetKey key = reference.Key();
        ValueCodec<AssetKey>::Read(in, key, context);
        reference.SetKey(std::move(key));
    }
};

}  // namespace tidora
