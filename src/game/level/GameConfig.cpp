/*
 * Binds the names used in content to the tuning members of GameConfig. A value that content leaves
 * out is meant to keep the default from the class declaration.
 */
#include "game/level/GameConfig.h"

#include "platform/types/TypeBuilder.h"

namespace tidora {

void GameConfig::RegisterType(TypeRegistry& registry) {
    // A new tuning member needs an entry here besides its declaration, or content cannot set it.
    // The values are bound as stored, without a range check: a m_screenDownPartToReturn of 0.1 is
    // a fraction, which ScreenOyPositionToReturn turns into 192 pixels on a screen 1920 pixels
    // high.
    registry.Register<GameConfig>("Tidora.Game.GameConfig", "Tidora.Game")
        .Base<ConfigAsset>()
        .Field("m_allowRotationAfterLevel", &GameConfig::m_allowRotationAfterLevel)
        .Field("m_oxSlideToSwipe", &GameConfig::m_oxSlideToSwipe)
        .Field("m_oySlideToSelect", &GameConfig::m_oySlideToSelect)
        .Field("m_sensitivityMultiple", &GameConfig::m_sensitivityMultiple)
        .Field("m_sublevelCompleteDelay", &GameConfig::m_sublevelCompleteDelay)
        .Field("m_delayShowButtonNoThanks", &GameConfig::m_delayShowButtonNoThanks)
        .Field("m_defaultLevelSoftMoneyProfit", &GameConfig::m_defaultLevelSoftMoneyProfit)
        .Field("m_requestTabCountToReturn", &GameConfig::m_requestTabCountToReturn)
        .Field("m_disableRequestDuration", &GameConfig::m_disableRequestDuration)
        .Field("m_screenDownPartToReturn", &GameConfig::m_screenDownPartToReturn)
        .Field("m_sensitivity", &GameConfig::m_sensitivity)
        .Field("m_offsetBetweenItems", &GameConfig::m_offsetBetweenItems)
        .Field("m_defaultSoundPitch", &GameConfig::m_defaultSoundPitch)
        .Field("m_pitchStep", &GameConfig::m_pitchStep)
        .Field("m_transactPanelSprites", &GameConfig::m_transactPanelSprites);
}

}  // namespace tidora
