/*
 * Turns the text of an asset reference into a lower-case key. Read settles null and empty text
 * first, lets IsValidText judge the rest and builds the key last, so a malformed reference is
 * reported while the caller's key stays untouched.
 */
#include "platform/content/AssetKey.h"

#include <fmt/format.h>

namespace tidora {

namespace {

// Plain range checks also take a negative char, which std::isxdigit must not be given.
bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

}  // namespace

AssetKey::AssetKey(std::string_view text) {
    if (!IsValidText(text)) {
        return;
    }
    m_text.reserve(LENGTH);
    for (const char c : text) {
        // Only 'A' to 'F' are shifted, so "3F" is kept as "3f" and equality and hash can compare
        // plain text.
        m_text.push_back(c >= 'A' && c <= 'F' ? static_cast<char>(c - 'A' + 'a') : c);
    }
}

bool AssetKey::IsValidText(std::string_view text) {
    if (text.size() != LENGTH) {
        return false;
    }
    for (const char c : text) {
        if (!IsHexDigit(c)) {
            return false;
        }
    }
    return true;
}

void ValueCodec<AssetKey>::Read(const Json& in, AssetKey& key, JsonContext& context) {
    if (in.is_null()) {
        key = AssetKey();
        return;
    }
    const Json* text = in.is_object() ? json_codec::Member(in, MEMBER) : nullptr;
    if (text == nullptr || !text->is_string()) {
        context.Error(fmt::format("expected an asset reference {{\"$asset\": \"<key>\"}}, found {}",
                                  DescribeJsonKind(in)));
        return;
    }
    const std::string& value = text->get_ref<const std::string&>();
    if (value.empty()) {
        key = AssetKey();
        return;
    }
    if (!AssetKey::IsValidText(value)) {
        context.Error(fmt::format("'{}' is not an asset key (32 hexadecimal digits)", value));
        return;
    }
    key = AssetKey(value);
}

}  // namespace tidora
