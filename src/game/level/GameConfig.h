#pragma once

#include <string>
#include <vector>

#include "core/modules/ConfigAsset.h"
#include "game/grid/GridTuning.h"
#include "platform/math/Vector.h"
#include "services/remoteconfig/RemoteConfig.h"

namespace tidora {

class TypeRegistry;

// The game's tuning: how the ribbon, the grid and the result screen feel. Content may override any
// default; nothing of it is mapped to remote keys.
class GameConfig : public ConfigAssetOf<GameConfig>, public RemoteConfig {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry);

    int m_allowRotationAfterLevel = 1;
    // Screen pixels of finger travel that decide between scrolling the ribbon and lifting an item.
    float m_oxSlideToSwipe = 6;
    float m_oySlideToSelect = 6;
    float m_sensitivityMultiple = 1;
    float m_sublevelCompleteDelay = 1;
    float m_delayShowButtonNoThanks = 2.5f;
    double m_defaultLevelSoftMoneyProfit = 100;
    int m_requestTabCountToReturn = 2;
    float m_disableRequestDuration = 3;
    // Fraction of the screen height, from the bottom, where a released item goes back.
    float m_screenDownPartToReturn = 0.1f;
    float m_sensitivity = 100;
    Vector3 m_offsetBetweenItems{};
    float m_defaultSoundPitch = 3;
    float m_pitchStep = -0.4f;
    // Sprite names or keys.
    std::vector<std::string> m_transactPanelSprites;

    int AllowRotationAfterLevel() const { return m_allowRotationAfterLevel; }
    float OxSlideToSwipe() const { return m_oxSlideToSwipe; }
    float OySlideToSelect() const { return m_oySlideToSelect; }
    float SensitivityMultiple() const { return m_sensitivityMultiple; }
    float SublevelCompleteDelay() const { return m_sublevelCompleteDelay; }
    float DelayShowButtonNoThanks() const { return m_delayShowButtonNoThanks; }
    double DefaultLevelSoftMoneyProfit() const { return m_defaultLevelSoftMoneyProfit; }
    int RequestTabCountToReturn() const { return m_requestTabCountToReturn; }
    float DisableRequestDuration() const { return m_disableRequestDuration; }
    float ScreenDownPartToReturn() const { return m_screenDownPartToReturn; }
    float Sensitivity() const { return m_sensitivity; }
    const Vector3& OffsetBetweenItems() const { return m_offsetBetweenItems; }
    float DefaultSoundPitch() const { return m_defaultSoundPitch; }
    float PitchStep() const { return m_pitchStep; }
    const std::vector<std::string>& TransactPanelSprites() const { return m_transactPanelSprites; }

    // The height in pixels, from the bottom of a screen this tall, of the return zone.
    float ScreenOyPositionToReturn(float screenHeightPixels) const {
        return m_screenDownPartToReturn * screenHeightPixels;
    }
    // The values a grid reads.
    GridTuning ToGridTuning() const {
        return GridTuning{m_requestTabCountToReturn, m_disableRequestDuration, m_screenDownPartToReturn,
                          m_sensitivityMultiple};
    }

protected:
    void ListRemoteFields(RemoteFieldList&) override {}
};

}  // namespace tidora
