#pragma once

#include <memory>

#include "data/DataModel.h"
#include "data/IAutoBindDataModel.h"
#include "gamecore/states/SessionArgs.h"

namespace tidora {

// The game core's stored record; it has no members.
struct GameCoreData {};

// The game core's data model, stored under "Orvel.GameCore.Main.DataModel". It also holds the
// session record of the run, which is not stored: made empty with the model and reused for every
// level.
class GameCoreDataModel : public DataModelOf<GameCoreData>, public IAutoBindDataModel {
public:
    const std::shared_ptr<SessionArgs>& LastSessionData() const { return m_lastSessionData; }

private:
    std::shared_ptr<SessionArgs> m_lastSessionData = std::make_shared<SessionArgs>();
};

}  // namespace tidora
