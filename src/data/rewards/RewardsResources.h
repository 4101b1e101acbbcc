#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/rewards/RewardConfig.h"

namespace tidora {

class AssetLoad;
class AssetsProvider;
class TypeRegistry;

// A reward with its icons (sprite names of the catalogue).
struct RewardResourcesData {
    std::shared_ptr<RewardConfig> m_rewardConfig;
    std::string m_rewardIconSprite;
    std::string m_rewardSmallIconSprite;

    std::string ToString(const TypeRegistry& registry) const;
};

struct RewardsResourcesGroup {
    std::vector<RewardResourcesData> m_rewardResourcesDatas;
};

// The paths of an item's models: "Models/<id>" for the scene and "Gifts/ui_<id>" for the UI, where
// every id that begins with "coin" shares the coins' model. `extension` is appended to both.
std::string ItemModelPath(std::string_view itemId, std::string_view extension = {});
std::string ItemUiModelPath(std::string_view itemId, std::string_view extension = {});

// One reward catalogue: groups of rewards with their icons (a data asset).
class RewardsResources {
public:
    // Object templates are content files of this extension.
    static constexpr std::string_view TEMPLATE_EXTENSION = ".json";

    static void RegisterType(TypeRegistry& registry);

    void Initialize(std::shared_ptr<AssetsProvider> assetsProvider) {
        m_assetsProvider = std::move(assetsProvider);
    }

    // The first reward config named `itemId`, or null.
    std::shared_ptr<RewardConfig> GetGiftConfig(std::string_view itemId) const;
    template <typename T>
    std::shared_ptr<T> GetGiftConfig(std::string_view itemId) const {
        return std::dynamic_pointer_cast<T>(GetGiftConfig(itemId));
    }
    // Every reward config that is a T, in order.
    template <typename T>
    std::vector<std::shared_ptr<T>> GetGiftConfigs() const {
        std::vector<std::shared_ptr<T>> found;
        ForEachConfig([&](const std::shared_ptr<RewardConfig>& config) {
            if (auto typed = std::dynamic_pointer_cast<T>(config)) {
                found.push_back(std::move(typed));
            }
        });
        return found;
    }
    // The icon of the first entry whose config is named `itemId`; empty for a blank id or none.
    std::string GetItemIconSprite(std::string_view itemId) const;
    std::string GetItemSmallIconSprite(std::string_view itemId) const;
    // Loads of the item's model for the scene and for the UI; null without a provider or for an
    // unknown location.
    std::shared_ptr<AssetLoad> LoadItemModel(std::string_view itemId) const;
    std::shared_ptr<AssetLoad> LoadItemUiModel(std::string_view itemId) const;

    const RewardResourcesData* FindEntry(std::string_view itemId) const;

    std::vector<RewardsResourcesGroup> m_rewardsResourcesGroups;

private:
    template <typename Visit>
    void ForEachConfig(Visit visit) const {
        for (const RewardsResourcesGroup& group : m_rewardsResourcesGroups) {
            for (const RewardResourcesData& data : group.m_rewardResourcesDatas) {
                if (data.m_rewardConfig) {
                    visit(data.m_rewardConfig);
                }
            }
        }
    }

    std::shared_ptr<AssetsProvider> m_assetsProvider;
};

// Every reward catalogue, by path: the two lists run in parallel, and a catalogue that is missing
// (null) is skipped by every lookup.
class RewardsResourcesManager {
public:
    static void RegisterType(TypeRegistry& registry);

    void Initialize(std::shared_ptr<AssetsProvider> assetsProvider);

    // Ignored when the path is listed already.
    void AddRewardsResources(std::string path, std::shared_ptr<RewardsResources> resources);
    // False when the path is not listed.
    bool RemoveRewardsResources(std::string_view path);

    std::shared_ptr<RewardConfig> GetGiftConfig(std::string_view itemId) const;
    template <typename T>
    std::shared_ptr<T> GetGiftConfig(std::string_view itemId) const {
        return std::dynamic_pointer_cast<T>(GetGiftConfig(itemId));
    }
    template <typename T>
    std::vector<std::shared_ptr<T>> GetGiftConfigs() const {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& resources : m_rewardsResourcesConfigs) {
            if (resources) {
                for (auto& config : resources->GetGiftConfigs<T>()) {
                    found.push_back(std::move(config));
                }
            }
        }
        return found;
    }
    std::string GetItemIconSprite(std::string_view itemId) const;
    std::string GetItemSmallIconSprite(std::string_view itemId) const;
    std::shared_ptr<AssetLoad> LoadItemModel(std::string_view itemId) const;
    std::shared_ptr<AssetLoad> LoadItemUiModel(std::string_view itemId) const;

    std::vector<std::string> m_rewardsResourcesPathes;
    std::vector<std::shared_ptr<RewardsResources>> m_rewardsResourcesConfigs;

private:
    const RewardResourcesData* FindEntry(std::string_view itemId) const;

    std::shared_ptr<AssetsProvider> m_assetsProvider;
};

}  // namespace tidora
