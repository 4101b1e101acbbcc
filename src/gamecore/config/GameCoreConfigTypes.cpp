/*
 * Describes the game-core configuration classes to the type registry, pairing each content field
 * name with the C++ member it fills. The quoted names are the contract with authored content: a
 * member can be renamed freely in C++, but changing its string breaks the match with existing
 * content.
 */
#include "gamecore/config/GameCoreConfigTypes.h"

#include "gamecore/config/GameCoreAnalyticsConfig.h"
#include "gamecore/config/GameCoreConfig.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

void RegisterGameCoreConfigTypes(TypeRegistry& registry) {
    constexpr const char* ASSEMBLY = "Tidora.GameCore";
    registry.Register<ResultScreenItem>("Tidora.GameCore.GameCoreConfig.ResultScreenItem", ASSEMBLY)
        .Field("m_resultType", &ResultScreenItem::m_resultType)
        .Field("m_moduleName", &ResultScreenItem::m_moduleName)
        .Field("m_panelReference", &ResultScreenItem::m_panelReference)
        .Field("m_onDefeat", &ResultScreenItem::m_onDefeat)
        .Field("m_onWin", &ResultScreenItem::m_onWin);
    // Content may set either level pointer to null. GameCoreConfig::Inject replaces a null level
    // list with an empty one, but a null level table stays null: it is then not bound, and
    // sub-level ids go unchecked.
    registry.Register<GameCoreConfig>("Tidora.GameCore.GameCoreConfig", ASSEMBLY)
        .Base<ConfigAsset>()
        .Field("UnloadLevelBeforeResult", &GameCoreConfig::UnloadLevelBeforeResult)
        .Field("LevelPreLoads", &GameCoreConfig::LevelPreLoads)
        .Field("ShowMenu", &GameCoreConfig::ShowMenu)
        .Field("ShowLevelOnMenu", &GameCoreConfig::ShowLevelOnMenu)
        .Field("ShowRateUs", &GameCoreConfig::ShowRateUs)
        .Field("ShowResultScreen", &GameCoreConfig::ShowResultScreen)
        .Field("Restarts", &GameCoreConfig::Restarts)
        .Field("m_debugToolsEnabled", &GameCoreConfig::m_debugToolsEnabled)
        .Field("m_levelsConfig", &GameCoreConfig::m_levelsConfig)
        .Field("m_levelsConfigAddressable", &GameCoreConfig::m_levelsConfigAddressable)
        .Field("m_retryTimerSeconds", &GameCoreConfig::m_retryTimerSeconds)
        .Field("m_resultScreenItems", &GameCoreConfig::m_resultScreenItems)
        .Field("m_showLosePanelOnLose", &GameCoreConfig::m_showLosePanelOnLose);
    // These names are separate from the remote keys of the same switches: content uses
    // "SendEventGameStart" where the remote key is "send_event_game_start".
    registry.Register<GameCoreAnalyticsConfig>("Tidora.GameCore.GameCoreAnalyticsConfig", ASSEMBLY)
        .Base<ConfigAsset>()
        .Field("SendEventGameStart", &GameCoreAnalyticsConfig::SendEventGameStart)
        .Field("SendEventGameFail", &GameCoreAnalyticsConfig::SendEventGameFail)
        .Field("SendEventCompleteLevel", &GameCoreAnalyticsConfig::SendEventCompleteLevel)
        .Field("SendEventCompleteLoad", &GameCoreAnalyticsConfig::SendEventCompleteLoad);
}

}  // namespace tidora
