#pragma once

#include <memory>

#include "gamecore/states/LevelCompleteState.h"

namespace tidora {

class GameDataModel;

// The game's level complete: sends no event of its own (the level sends its own), and a replay
// also forgets the attempts of the level's modes.
class CustomLevelCompleteState : public LevelCompleteState {
public:
    void Inject(DependencyContainer& container) override;

protected:
    void OnTrackEvent() override {}
    void OnReplayPrepared() override;

private:
    std::shared_ptr<GameDataModel> m_gameDataModel;
};

}  // namespace tidora
