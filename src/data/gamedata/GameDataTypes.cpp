/*
 * Describes the progress record, its attempts entries and the model to the type registry, tying
 * name strings to C++ members, and then lists the model as auto-bound.
 */
#include "data/gamedata/GameDataTypes.h"

#include "data/StorageKeys.h"
#include "data/gamedata/GameData.h"
#include "data/gamedata/GameDataModel.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

void RegisterGameDataTypes(TypeRegistry& registry, AutoBindDataModels& models) {
    constexpr const char* ASSEMBLY = "Orvel.Core.Modules";
    // The strings stand apart from the members: renaming a member in C++ leaves its registered
    // name as it is.
    registry
        .Register<SublevelAttemptsItem>("Modules.Core.Modules.Scripts.Model.GameData.SublevelAttemptsItem",
                                        ASSEMBLY)
        .Field("ModeNameHashcode", &SublevelAttemptsItem::ModeNameHashcode)
        .Field("SublevelAttemptsCount", &SublevelAttemptsItem::SublevelAttemptsCount);
    registry.Register<GameData>("Modules.Core.Modules.Scripts.Model.GameData.GameData", ASSEMBLY)
        .Field("LevelAttemptsCount", &GameData::LevelAttemptsCount)
        .Field("SublevelAttemptsItems", &GameData::SublevelAttemptsItems)
        .Field("IsTutorTinderCompleted", &GameData::IsTutorTinderCompleted)
        .Field("IsTutorStickerCompleted", &GameData::IsTutorStickerCompleted)
        .Field("IsTutorLunchboxCompleted", &GameData::IsTutorLunchboxCompleted);
    // Uses the storage key itself as the type name, so the two cannot drift apart. No field is
    // added here for the start times.
    registry.Register<GameDataModel>(StorageKeys::GAME_DATA, ASSEMBLY);
    models.Add<GameDataModel>();
}

}  // namespace tidora
