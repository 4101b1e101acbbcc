#pragma once

#include <string>
#include <vector>

#include "data/gamedata/GameDataModel.h"
#include "game/level/BaseMode.h"
#include "game/level/TidoraLevelInfo.h"
#include "platform/content/ComponentTypes.h"
#include "platform/engine/Engine.h"
#include "platform/types/TypeBuilder.h"

namespace tidora::test {

// A play mode for tests, as the real modes use their level: it counts its starts, sends the
// sub-level events, plays for a set time (or skips itself at once) and completes after the
// "win_screen" interstitial. What happens to it is written to a journal.
class ScriptedMode : public BaseMode {
public:
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components) {
        registry.Register<ScriptedMode>("Tidora.Tests.ScriptedMode", "Tidora.Tests")
            .Field("m_skipSelf", &ScriptedMode::m_skipSelf)
            .Field("m_playSeconds", &ScriptedMode::m_playSeconds);
        components.Add<ScriptedMode>(registry);
    }

    inline static std::vector<std::string>* Journal = nullptr;

    void ShowMode() override {
        Note("show " + Name());
        RequestSetupGamePanel();
        TidoraLevelInfo* level = GetTidoraLevelInfo();
        if (m_skipSelf) {
            level->SkipMode();
            CompleteMode();
            return;
        }
        CountStart();
        m_timer = GetEngine().Loop().After(m_playSeconds, [this] {
            GetTidoraLevelInfo()->SendCompleteSublevelEvent(*this);
            GetTidoraLevelInfo()->ShowInterstitial("win_screen", [this] { CompleteMode(); });
        });
    }
    void HideMode() override {
        m_timer.Dispose();
        StopWaitingForGamePanel();
        Note("hide " + Name());
    }
    void DeInit() override {
        m_timer.Dispose();
        BaseMode::DeInit();
    }
    // The counter and the start event again, as a cup restart does.
    void Restart() { CountStart(); }

    int SetupCount() const { return m_setupCount; }
    GamePanel* SetupPanel() const { return m_setupPanel; }

    bool m_skipSelf = false;
    float m_playSeconds = 1;

protected:
    void SetupGamePanel() override {
        ++m_setupCount;
        m_setupPanel = GetGamePanel();
        Note("setup " + Name());
    }

private:
    void CountStart() {
        if (const auto& gameData = GetGameDataModel()) {
            gameData->GetSublevelAttemptsItem(Object().Name())->SublevelAttemptsCount += 1;
            gameData->Save();
        }
        GetTidoraLevelInfo()->SendStartSublevelEvent(*this);
    }
    void Note(std::string line) {
        if (Journal != nullptr) {
            Journal->push_back(std::move(line));
        }
    }

    Disposable m_timer;
    int m_setupCount = 0;
    GamePanel* m_setupPanel = nullptr;
};

}  // namespace tidora::test
