#pragma once

#include <memory>
#include <vector>

#include "gamecore/levels/LevelRecord.h"
#include "platform/container/DependencyContainer.h"
#include "platform/random/Random.h"
#include "platform/storage/IPreferences.h"
#include "services/remoteconfig/RemoteConfig.h"

namespace tidora {

// How a level index past the end of the level list is mapped onto the list's repeatable levels.
// Policies with stored state keep it in single preferences keys.
class RepeatLevelsConfig : public RemoteConfig {
public:
    // `levels` is not empty and `level` is at least its length.
    virtual const LevelRecord& GetRepeatLevel(int level, const std::vector<LevelRecord>& levels) = 0;

    // Takes the preferences store and the engine's random generator from the container.
    virtual void Inject(DependencyContainer& container);
    // For callers without a container; either may be null (an in-memory store or a generator
    // of the policy's own is used then).
    void SetServices(std::shared_ptr<IPreferences> preferences, std::shared_ptr<Random> random);

protected:
    void ListRemoteFields(RemoteFieldList&) override {}

    IPreferences& Preferences();
    Random& EngineRandom();
    std::vector<const LevelRecord*> Repeatable(const std::vector<LevelRecord>& levels) {
        return RepeatableLevels(levels, m_warnedNoRepeatable);
    }

private:
    std::shared_ptr<IPreferences> m_preferences;
    std::shared_ptr<Random> m_random;
    bool m_warnedNoRepeatable = false;
};

}  // namespace tidora
