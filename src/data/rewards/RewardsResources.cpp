/*
 * Finds rewards and their icons by id and starts loads of their models. RewardsResources searches
 * its groups in order, and RewardsResourcesManager asks its catalogues in order, so the first
 * match wins at both levels. The asset provider arrives through Initialize and is needed only for
 * model loads; lookups work without it. The manager hands its provider on to the catalogues it
 * holds and keeps its path and catalogue lists aligned by index.
 */
#include "data/rewards/RewardsResources.h"

#include <algorithm>
#include <cctype>

#include "core/assets/AssetsProvider.h"
#include "platform/log/Log.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

namespace {

constexpr const char* ASSEMBLY = "Modules.Core";
constexpr std::string_view COINS_MODEL = "Coins";
constexpr std::string_view COIN_PREFIX = "coin";

// An empty text counts as blank too. The unsigned char parameter matters: std::isspace is
// undefined for negative values, which plain char can yield for non-ASCII bytes.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

std::shared_ptr<AssetLoad> LoadModel(const std::shared_ptr<AssetsProvider>& provider,
                                     const std::string& path) {
    if (!provider) {
        Log::WarningFormat("The model {0} cannot be loaded: the reward catalogue has no asset provider",
                           path);
        return nullptr;
    }
    return provider->LoadAsset(path);
}

}  // namespace

std::string ItemModelPath(std::string_view itemId, std::string_view extension) {
    return "Models/" + std::string(itemId) + std::string(extension);
}

// For example, "coin_big" with ".json" gives "Gifts/ui_Coins.json", while an id such as "gem"
// keeps its own name. ItemModelPath makes no such substitution.
std::string ItemUiModelPath(std::string_view itemId, std::string_view extension) {
    // Ordinal comparison: "Coins" and "coins_pack" differ here.
    const std::string_view model = itemId.starts_with(COIN_PREFIX) ? COINS_MODEL : itemId;
    return "Gifts/ui_" + std::string(model) + std::string(extension);
}

std::string RewardResourcesData::ToString(const TypeRegistry& registry) const {
    return Log::Format(
        "[RewardResourcesData rewardConfig={0} rewardIconSprite={1} rewardSmallIconSprite={2}]",
        m_rewardConfig ? m_rewardConfig->ToString(registry) : std::string(), m_rewardIconSprite,
        m_rewardSmallIconSprite);
}

// A linear search that skips entries without a config and compares ids exactly, including case.
// The result points into the group vectors, so it must not be kept across a change to them.
const RewardResourcesData* RewardsResources::FindEntry(std::string_view itemId) const {
    for (const RewardsResourcesGroup& group : m_rewardsResourcesGroups) {
        for (const RewardResourcesData& data : group.m_rewardResourcesDatas) {
            if (data.m_rewardConfig && data.m_rewardConfig->Id() == itemId) {
                return &data;
            }
        }
    }
    return nullptr;
}

// Unlike the icon lookups, this one does not turn away a blank id. The returned pointer shares
// ownership, so it outlives changes to the catalogue.
std::shared_ptr<RewardConfig> RewardsResources::GetGiftConfig(std::string_view itemId) const {
    const RewardResourcesData* entry = FindEntry(itemId);
    return entry ? entry->m_rewardConfig : nullptr;
}

std::string RewardsResources::GetItemIconSprite(std::string_view itemId) const {
    // A blank id stops before the search, so a config whose name was left empty does not lend its
    // icon.
    const RewardResourcesData* entry = IsBlank(itemId) ? nullptr : FindEntry(itemId);
    return entry ? entry->m_rewardIconSprite : std::string();
}

std::string RewardsResources::GetItemSmallIconSprite(std::string_view itemId) const {
    const RewardResourcesData* entry = IsBlank(itemId) ? nullptr : FindEntry(itemId);
    return entry ? entry->m_rewardSmallIconSprite : std::string();
}

// Adds the template extension, so "gem" loads "Models/gem.json"; the manager's loads of the same
// name pass the path without an extension.
std::shared_ptr<AssetLoad> RewardsResources::LoadItemModel(std::string_view itemId) const {
    return LoadModel(m_assetsProvider, ItemModelPath(itemId, TEMPLATE_EXTENSION));
}

std::shared_ptr<AssetLoad> RewardsResources::LoadItemUiModel(std::string_view itemId) const {
    return LoadModel(m_assetsProvider, ItemUiModelPath(itemId, TEMPLATE_EXTENSION));
}

void RewardsResourcesManager::Initialize(std::shared_ptr<AssetsProvider> assetsProvider) {
    // Kept as well as passed on, because AddRewardsResources gives it to catalogues that join
    // later.
    m_assetsProvider = std::move(assetsProvider);
    for (const auto& resources : m_rewardsResourcesConfigs) {
        if (resources) {
            resources->Initialize(m_assetsProvider);
        }
    }
}

void RewardsResourcesManager::AddRewardsResources(std::string path,
                                                  std::shared_ptr<RewardsResources> resources) {
    // Checked first, so a repeated path leaves both the lists and the passed catalogue untouched.
    if (std::find(m_rewardsResourcesPathes.begin(), m_rewardsResourcesPathes.end(), path) !=
        m_rewardsResourcesPathes.end()) {
        return;
    }
    // Before the manager's own Initialize this passes a null provider; the later Initialize then
    // reaches the catalogue through the list.
    if (resources) {
        resources->Initialize(m_assetsProvider);
    }
    // The lists run in parallel: a shorter list of catalogues is filled with missing ones first.
    m_rewardsResourcesConfigs.resize(m_rewardsResourcesPathes.size());
    // With 3 paths and 1 catalogue, the resize has added two nulls, so both new entries land at
    // index 3. A longer list of catalogues has been cut to the same length.
    m_rewardsResourcesPathes.push_back(std::move(path));
    m_rewardsResourcesConfigs.push_back(std::move(resources));
}

bool RewardsResourcesManager::RemoveRewardsResources(std::string_view path) {
    const auto found = std::find(m_rewardsResourcesPathes.begin(), m_rewardsResourcesPathes.end(), path);
    if (found == m_rewardsResourcesPathes.end()) {
        return false;
    }
    // Taken before the erase, which invalidates the iterator.
    const auto index = static_cast<size_t>(found - m_rewardsResourcesPathes.begin());
    m_rewardsResourcesPathes.erase(found);
    // The catalogue list may be shorter than the path list, in which case there is nothing to
    // remove at this index.
    if (index < m_rewardsResourcesConfigs.size()) {
        m_rewardsResourcesConfigs.erase(m_rewardsResourcesConfigs.begin() +
                                        static_cast<std::ptrdiff_t>(index));
    }
    return true;
}

// An id present in several catalogues resolves to the one listed earliest, so the order of adding
// decides which config and icons are seen.
const RewardResourcesData* RewardsResourcesManager::FindEntry(std::string_view itemId) const {
    for (const auto& resources : m_rewardsResourcesConfigs) {
        if (const RewardResourcesData* entry = resources ? resources->FindEntry(itemId) : nullptr) {
            return entry;
        }
    }
    return nullptr;
}

std::shared_ptr<RewardConfig> RewardsResourcesManager::GetGiftConfig(std::string_view itemId) const {
    const RewardResourcesData* entry = FindEntry(itemId);
    return entry ? entry->m_rewardConfig : nullptr;
}

// The search ends at the first entry with this id even if its icon name is empty; later catalogues
// are not tried for a fallback.
std::string RewardsResourcesManager::GetItemIconSprite(std::string_view itemId) const {
    const RewardResourcesData* entry = IsBlank(itemId) ? nullptr : FindEntry(itemId);
    return entry ? entry->m_rewardIconSprite : std::string();
}

std::string RewardsResourcesManager::GetItemSmallIconSprite(std::string_view itemId) const {
    const RewardResourcesData* entry = IsBlank(itemId) ? nullptr : FindEntry(itemId);
    return entry ? entry->m_rewardSmallIconSprite : std::string();
}

std::shared_ptr<AssetLoad> RewardsResourcesManager::LoadItemModel(std::string_view itemId) const {
    // The extension stays at its empty default: "gem" becomes "Models/gem".
    return LoadModel(m_assetsProvider, ItemModelPath(itemId));
}

std::shared_ptr<AssetLoad> RewardsResourcesManager::LoadItemUiModel(std::string_view itemId) const {
    return LoadModel(m_assetsProvider, ItemUiModelPath(itemId));
}

// The asset provider is not among the registered fields, so a catalogue read from content still
// needs Initialize before it can load models.
void RewardsResources::RegisterType(TypeRegistry& registry) {
    registry
        .Register<RewardResourcesData>("Modules.Core.Modules.Scripts.Rewards.RewardResourcesData", ASSEMBLY)
        .Field("m_rewardConfig", &RewardResourcesData::m_rewardConfig)
        .Field("m_rewardIconSprite", &RewardResourcesData::m_rewardIconSprite)
        .Field("m_rewardSmallIconSprite", &RewardResourcesData::m_rewardSmallIconSprite);
    registry
        .Register<RewardsResourcesGroup>("Modules.Core.Modules.Scripts.Rewards.RewardsResourcesGroup",
                                         ASSEMBLY)
        .Field("m_rewardResourcesDatas", &RewardsResourcesGroup::m_rewardResourcesDatas);
    registry.Register<RewardsResources>("Modules.Core.Modules.Scripts.Rewards.RewardsResources", ASSEMBLY)
        .Field("m_rewardsResourcesGroups", &RewardsResources::m_rewardsResourcesGroups);
}

// The two lists are separate fields, so content can give them different lengths; adding and
// removing allow for that.
void RewardsResourcesManager::RegisterType(TypeRegistry& registry) {
    registry
        .Register<RewardsResourcesManager>("Modules.Core.Modules.Scripts.Rewards.RewardsResourcesManager",
                                           ASSEMBLY)
        .Field("m_rewardsResourcesPathes", &RewardsResourcesManager::m_rewardsResourcesPathes)
        .Field("m_rewardsResourcesConfigs", &RewardsResourcesManager::m_rewardsResourcesConfigs);
}

}  // namespace tidora
