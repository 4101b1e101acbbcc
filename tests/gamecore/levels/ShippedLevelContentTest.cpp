/*
 * Loads the real content from the default catalogue root and checks that it fits together: level
 * list, level table, repeat policy and the assets behind the sub-levels. Types are registered
 * first, then Read goes from an entry name to file text to a typed object. A log sink covers the
 * whole fixture, so content that loads with complaints fails as well.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/modules/ModuleTypes.h"
#include "gamecore/config/GameCoreAnalyticsConfig.h"
#include "gamecore/config/GameCoreConfig.h"
#include "gamecore/config/GameCoreConfigTypes.h"
#include "gamecore/levels/LevelMultipliersConfig.h"
#include "gamecore/levels/LevelTypes.h"
#include "gamecore/levels/RepeatRandomUniqueLevelsConfig.h"
#include "platform/content/AssetCatalog.h"
#include "platform/content/ComponentTypes.h"
#include "platform/content/ContentFile.h"
#include "platform/content/DataAsset.h"
#include "platform/log/Log.h"

namespace tidora {
namespace {

class ShippedLevelContentTest : public ::testing::Test {
protected:
    ShippedLevelContentTest() : catalog(AssetCatalog::Load(AssetCatalog::DefaultRoot())) {
        // Parsing resolves type names through the registry, so registration has to precede any
        // Read.
        RegisterModuleTypes(registry, components);
        RegisterLevelTypes(registry);
        RegisterGameCoreConfigTypes(registry);
    }

    // Looks up a data asset by name and parses it as T. An absent entry records a failure on the
    // spot; an unreadable file just gives null, which callers must check.
    template <typename T>
    std::shared_ptr<T> Read(const char* name) {
        const CatalogEntry* entry = catalog.FindByName(name);
        if (entry == nullptr) {
            ADD_FAILURE() << name << " is not in the catalogue";
            return nullptr;
        }
        const std::optional<std::string> text = ContentFile::ReadText(catalog.PathOf(*entry));
        return text ? DataAsset::Parse(*text, entry->location, registry).As<T>() : nullptr;
    }

    // Declared before the catalogue, so it is constructed first and also captures what loading the
    // catalogue logs.
    CaptureLogSink log;
    TypeRegistry registry;
    ComponentTypes components;
    AssetCatalog catalog;
};

TEST_F(ShippedLevelContentTest, TheShippedLevelListIsPlayableWithItsLevelTable) {
    const std::shared_ptr<GameCoreConfig> config = Read<GameCoreConfig>("GameCoreConfig");
    ASSERT_NE(config, nullptr);
    ASSERT_NE(config->m_levelsConfig, nullptr);
    std::string reason;
    // The table takes part in the check because a sub-level id counts as playable only if it is
    // known there.
    EXPECT_TRUE(LevelsConfig::IsPlayable(config->m_levelsConfig->Levels,
                                         config->m_levelsConfigAddressable.get(), reason))
        << reason;
    EXPECT_NE(std::dynamic_pointer_cast<RepeatRandomUniqueLevelsConfig>(
                  config->m_levelsConfig->m_repeatLevelsConfig),
              nullptr);
    // Every sub-level's asset is in the catalogue.
    for (const LevelRecord& level : config->m_levelsConfig->Levels) {
        for (const std::string& subLevel : level.SubLevels) {
            // Two steps can fail separately: the id may lack a key in the table, or the key may
            // lack an entry in the catalogue.
            const AssetKey* key = config->m_levelsConfigAddressable->GetLevel(subLevel);
            ASSERT_NE(key, nullptr) << subLevel;
            EXPECT_NE(catalog.FindByKey(*key), nullptr) << subLevel;
        }
    }
    // Each play mode shows its own win screen; a level-end screen would come as a second one.
    EXPECT_TRUE(config->ResultScreenItems().empty());
    EXPECT_NE(Read<LevelMultipliersConfig>("LevelMultipliersConfig"), nullptr);
    EXPECT_NE(Read<GameCoreAnalyticsConfig>("GameCoreAnalyticsConfig"), nullptr);
    // This stays last so that messages from the reads above are included.
    EXPECT_EQ(log.Count(LogSeverity::Warning) + log.Count(LogSeverity::Error), 0u);
}

}  // namespace
}  // namespace tidora
