/*
 * Finds or adds a mode's attempts entry by comparing name hashes, so the name itself is not kept
 * in the entry.
 */
#include "data/gamedata/GameDataModel.h"

namespace tidora {

std::shared_ptr<SublevelAttemptsItem> GameDataModel::GetSublevelAttemptsItem(std::string_view modeName) {
    const int hash = ModeNameHash(modeName);
    auto& items = Data()->SublevelAttemptsItems;
    for (const std::shared_ptr<SublevelAttemptsItem>& item : items) {
        // Null entries are skipped; two names with equal hashes would share one entry.
        if (item && item->ModeNameHashcode == hash) {
            return item;
        }
    }
    auto added = std::make_shared<SublevelAttemptsItem>();
    added->ModeNameHashcode = hash;
    items.push_back(added);
    return added;
}

int32_t GameDataModel::ModeNameHash(std::string_view modeName) {
    uint32_t hash = 2166136261u;
    for (const char c : modeName) {
        // Without the cast, bytes above 127 could be sign-extended and change the hash.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<int32_t>(hash);
}

}  // namespace tidora
