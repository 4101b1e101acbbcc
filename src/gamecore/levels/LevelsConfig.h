#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gamecore/levels/LevelRecord.h"
#include "gamecore/levels/LevelsConfigAddressable.h"
#include "gamecore/levels/RepeatLevelsConfig.h"
#include "platform/container/DependencyContainer.h"
#include "services/remoteconfig/RemoteConfig.h"

namespace tidora {

// The level list in play order and what follows its end: a repeat policy, or (none set) the
// repeatable levels in turn. Remote key "levels_config_list" replaces the list.
class LevelsConfig : public RemoteConfig {
public:
    static constexpr const char* REMOTE_KEY = "levels_config_list";
    // The list's element under the list's own name for it (the plain `LevelConfig` is the data
    // asset a shown level is configured by).
    using LevelConfig = LevelRecord;

    std::vector<LevelRecord> Levels;
    std::shared_ptr<RepeatLevelsConfig> m_repeatLevelsConfig;

    // The level played at a 0-based level index; past the end of the list, the policy's choice.
    // Null (logged) only for an empty list or a negative index.
    const LevelRecord* GetLevelConfig(int levelIndex);
    // True, and the record, when `index` lies inside the list.
    bool TryGetLevelConfig(LevelRecord& record, int index) const;

    // Passes the container on to the repeat policy; reports an authored list that cannot be played.
    void Inject(DependencyContainer& container);
    // The table remote lists are checked against; without one, sub-level ids are not checked.
    void SetKnownLevels(std::shared_ptr<const LevelsConfigAddressable> knownLevels) {
        m_knownLevels = std::move(knownLevels);
    }

    // Whether a list can serve every level index: not empty, a repeatable level, sub-levels in
    // every level, unique level ids and (with `known`) only sub-level ids it has. False with the
    // first problem in `reason`.
    static bool IsPlayable(const std::vector<LevelRecord>& levels, const LevelsConfigAddressable* known,
                           std::string& reason);

protected:
    void ListRemoteFields(RemoteFieldList& fields) override;

private:
    std::shared_ptr<const LevelsConfigAddressable> m_knownLevels;
    bool m_warnedNoRepeatable = false;
    bool m_warnedEmpty = false;
};

}  // namespace tidora
