#pragma once

#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>

#include "platform/content/AssetKey.h"
#include "platform/content/AssetResolver.h"
#include "platform/types/JsonCodec.h"

namespace tidora {

// How the content of type T is read from an asset of the catalogue, specialised by the library
// that owns T:
//
//   template <> struct ContentReader<Mesh> {
//       static constexpr ContentKind KIND = ContentKind::Mesh;
//       static std::shared_ptr<const Mesh> Read(const AssetFile& file);
//       // optional: content written in place of a reference
//       static std::shared_ptr<const Mesh> ReadInline(const Json& value, JsonContext& context);
//       static std::optional<Json> WriteInline(const Mesh& mesh, JsonContext& context);
//   };
template <typename T>
struct ContentReader;

template <typename T>
AssetReader ReaderOf() {
    return AssetReader{
        ContentReader<T>::KIND, typeid(T),
        [](const AssetFile& file) -> std::shared_ptr<const void> { return ContentReader<T>::Read(file); }};
}

// A field that holds content of another content file: the asset's key and what it holds. Written
// as {"$asset": "<key>"}; for content that can be described in place, an object without "$asset"
// is that description (the key stays empty).
template <typename T>
struct AssetRef {
    AssetKey key;
    std::shared_ptr<const T> value;

    explicit operator bool() const { return value != nullptr; }
};

template <typename T>
struct ValueCodec<AssetRef<T>> {
    static constexpr FieldKind KIND = FieldKind::Record;
    static constexpr bool FILLS_IN_PLACE = false;
    static constexpr bool HAS_INLINE = requires(const Json& json, JsonContext& context) {
        ContentReader<T>::ReadInline(json, context);
    };

    static bool IsNull(const AssetRef<T>& ref) { return ref.key.IsEmpty() && !ref.value; }

    // Content that came from an asset is written as its key, even when the holder kept only the
    // content; anything else in place, when it can be.
    static Json Write(const AssetRef<T>& ref, JsonContext& context) {
        AssetKey key = ref.key;
        if (key.IsEmpty() && ref.value && context.Assets() != nullptr) {
            key = context.Assets()->KeyOf(ref.value.get());
        }
        if (!key.IsEmpty()) {
            return ValueCodec<AssetKey>::Write(key, context);
        }
        if constexpr (HAS_INLINE) {
            if (ref.value) {
                if (std::optional<Json> inlineValue = ContentReader<T>::WriteInline(*ref.value, context)) {
                    return *inlineValue;
                }
            }
        }
        return Json(nullptr);
    }

    // On an error the reference keeps what it held.
    static void Read(const Json& in, AssetRef<T>& ref, JsonContext& context) {
        if (in.is_null()) {
            ref = {};
            return;
        }
        if constexpr (HAS_INLINE) {
            if (in.is_object() && !in.contains(std::string(ValueCodec<AssetKey>::MEMBER))) {
                if (std::shared_ptr<const T> value = ContentReader<T>::ReadInline(in, context)) {
                    ref = AssetRef<T>{AssetKey(), std::move(value)};
                }
                return;
            }
        }
        AssetKey key;
        const size_t errors = context.ErrorCount();
        ValueCodec<AssetKey>::Read(in, key, context);
        if (context.ErrorCount() != errors) {
            return;
        }
        if (key.IsEmpty()) {
            ref = {};
            return;
        }
        const IAssetResolver* assets = context.Assets();
        if (assets == nullptr) {
            context.Error("asset '" + key.Text() + "' cannot be read here: no asset system is given");
            return;
        }
        std::string error;
        std::shared_ptr<const void> content = assets->Resolve(key, ReaderOf<T>(), error);
        if (!content) {
            context.Error(error);
            return;
        }
        ref = AssetRef<T>{std::move(key), std::static_pointer_cast<const T>(content)};
    }
};

}  // namespace tidora
