/*
 * Describes the level list, its repeat policies, the level table and the reward multipliers to the
 * type registry. Each quoted field name ties a value in content to a C++ member, and the two often
 * differ, as with "level_id" and LevelId. State that is set at run time, such as the known-level
 * table or the random generator, has no field here.
 */
#include "gamecore/levels/LevelTypes.h"

#include "gamecore/levels/LevelMultipliersConfig.h"
#include "gamecore/levels/LevelsConfig.h"
#include "gamecore/levels/LevelsConfigAddressable.h"
#include "gamecore/levels/RepeatQueueLevelsConfig.h"
#include "gamecore/levels/RepeatRandomHalfLevelsConfig.h"
#include "gamecore/levels/RepeatRandomLevelsConfig.h"
#include "gamecore/levels/RepeatRandomUniqueLevelsConfig.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

void RegisterLevelTypes(TypeRegistry& registry) {
    constexpr const char* ASSEMBLY = "Tidora.GameCore";
    registry.Register<LevelRecord>("Tidora.GameCore.LevelConfig", ASSEMBLY)
        .Field("level_id", &LevelRecord::LevelId)
        .Field("repeat_level", &LevelRecord::RepeatLevel)
        .Field("sublevel_ids", &LevelRecord::SubLevels);
    // The level list holds its policy through a pointer to this base, and the four policies below
    // name it as theirs. A new policy needs its own registration with the same base.
    registry.Register<RepeatLevelsConfig>("Tidora.GameCore.RepeatLevelsConfig", ASSEMBLY);
    registry.Register<RepeatQueueLevelsConfig>("Tidora.GameCore.RepeatQueueLevelsConfig", ASSEMBLY)
        .Base<RepeatLevelsConfig>();
    registry.Register<RepeatRandomLevelsConfig>("Tidora.GameCore.RepeatRandomLevelsConfig", ASSEMBLY)
        .Base<RepeatLevelsConfig>();
    registry.Register<RepeatRandomHalfLevelsConfig>("Tidora.GameCore.RepeatRandomHalfLevelsConfig", ASSEMBLY)
        .Base<RepeatLevelsConfig>();
    registry
        .Register<RepeatRandomUniqueLevelsConfig>("Tidora.GameCore.RepeatRandomUniqueLevelsConfig", ASSEMBLY)
        .Base<RepeatLevelsConfig>();
    registry.Register<LevelsConfig>("Tidora.GameCore.LevelsConfig", ASSEMBLY)
        .Field("Levels", &LevelsConfig::Levels)
        .Field("m_repeatLevelsConfig", &LevelsConfig::m_repeatLevelsConfig);
    registry
        .Register<LevelsConfigAddressable::LevelInfo>("Tidora.GameCore.LevelsConfigAddressable.LevelInfo",
                                                      ASSEMBLY)
        .Field("Name", &LevelsConfigAddressable::LevelInfo::Name)
        .Field("NeedInstantiate", &LevelsConfigAddressable::LevelInfo::NeedInstantiate);
    // The two lists are matched by position: the name at position 2 of LevelInfos belongs to the
    // asset key at position 2 of Levels. Content has to keep them in the same order and of equal
    // length, or a lookup by id finds the wrong asset or none.
    registry.Register<LevelsConfigAddressable>("Tidora.GameCore.LevelsConfigAddressable", ASSEMBLY)
        .Field("Levels", &LevelsConfigAddressable::Levels)
        .Field("LevelInfos", &LevelsConfigAddressable::LevelInfos);
    registry.Register<LevelMultipliersItem>("Tidora.GameCore.LevelMultipliersItem", ASSEMBLY)
        .Field("level", &LevelMultipliersItem::m_level)
        .Field("multipliers", &LevelMultipliersItem::m_multipliers);
    registry.Register<LevelMultipliersConfig>("Tidora.GameCore.LevelMultipliersConfig", ASSEMBLY)
        .Base<ConfigAsset>()
        .Field("m_levelMultipliersItems", &LevelMultipliersConfig::m_levelMultipliersItems)
        .Field("m_showMultiplierEachLevel", &LevelMultipliersConfig::m_showMultiplierEachLevel);
}

}  // namespace tidora
