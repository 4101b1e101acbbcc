#pragma once

#include <string>
#include <string_view>

#include "platform/types/JsonCodec.h"

namespace tidora {

// The identifier of one asset in the catalogue: 32 hexadecimal digits, kept in lower case so that
// keys written in either case name the same asset. An empty or malformed text makes an invalid key.
class AssetKey {
public:
    static constexpr size_t LENGTH = 32;

    AssetKey() = default;
    explicit AssetKey(std::string_view text);

    static bool IsValidText(std::string_view text);

    bool IsValid() const { return !m_text.empty(); }
    bool IsEmpty() const { return m_text.empty(); }
    // Empty for an invalid key.
    const std::string& Text() const { return m_text; }

    bool operator==(const AssetKey& other) const = default;

private:
    std::string m_text;
};

// In content files an asset key is written as {"$asset": "<32 hex digits>"}; null or an empty
// text is an empty key. A malformed key is reported and leaves the value as it was.
template <>
struct ValueCodec<AssetKey> {
    static constexpr FieldKind KIND = FieldKind::String;
    static constexpr bool FILLS_IN_PLACE = false;
    static constexpr std::string_view MEMBER = "$asset";

    static bool IsNull(const AssetKey& key) { return key.IsEmpty(); }
    static Json Write(const AssetKey& key, JsonContext&) {
        if (key.IsEmpty()) {
            return Json(nullptr);
        }
        Json out = Json::object();
        out[std::string(MEMBER)] = key.Text();
        return out;
    }
    static void Read(const Json& in, AssetKey& key, JsonContext& context);
};

}  // namespace tidora

template <>
struct std::hash<tidora::AssetKey> {
    size_t operator()(const tidora::AssetKey& key) const noexcept {
        return std::hash<std::string>{}(key.Text());
    }
};
