/*
 * Answers which level belongs to a level index, repeating levels once the list is played through,
 * and checks lists before they are relied on. The same check serves two paths with different
 * outcomes: a faulty authored list is only reported and stays in use, while a faulty remote list
 * is refused. The known-level table has to be set before either check for sub-level ids to be
 * covered.
 */
#include "gamecore/levels/LevelsConfig.h"

#include <unordered_set>

#include "platform/log/Log.h"

namespace tidora {

const LevelRecord* LevelsConfig::GetLevelConfig(int levelIndex) {
    if (Levels.empty()) {
        if (!m_warnedEmpty) {
            m_warnedEmpty = true;
            Log::Error("Levels: the level list is empty; no level can be played");
        }
        return nullptr;
    }
    if (levelIndex < 0) {
        Log::ErrorFormat("Levels: there is no level at the negative index {0}", levelIndex);
        return nullptr;
    }
    const size_t index = static_cast<size_t>(levelIndex);
    if (index < Levels.size()) {
        return &Levels[index];
    }
    if (m_repeatLevelsConfig) {
        return &m_repeatLevelsConfig->GetRepeatLevel(levelIndex, Levels);
    }
    // The list is not empty here, so at least one candidate exists and the wrap has a positive
    // count. With 10 levels, 4 of them repeatable, index 13 is 3 past the end and picks the fourth
    // candidate; index 14 wraps to the first.
    const std::vector<const LevelRecord*> repeatable = RepeatableLevels(Levels, m_warnedNoRepeatable);
    const long long past = static_cast<long long>(levelIndex) - static_cast<long long>(Levels.size());
    return repeatable[static_cast<size_t>(WrapIndex(past, static_cast<int>(repeatable.size())))];
}

// Unlike GetLevelConfig, this neither repeats nor logs, and a failed call leaves the record
// untouched.
bool LevelsConfig::TryGetLevelConfig(LevelRecord& record, int index) const {
    if (index < 0 || static_cast<size_t>(index) >= Levels.size()) {
        return false;
    }
    record = Levels[static_cast<size_t>(index)];
    return true;
}

void LevelsConfig::Inject(DependencyContainer& container) {
    if (m_repeatLevelsConfig) {
        m_repeatLevelsConfig->Inject(container);
    }
    std::string reason;
    if (!IsPlayable(Levels, m_knownLevels.get(), reason)) {
        Log::WarningFormat("Levels: the authored level list is faulty: {0}", reason);
    }
}

bool LevelsConfig::IsPlayable(const std::vector<LevelRecord>& levels, const LevelsConfigAddressable* known,
                              std::string& reason) {
    if (levels.empty()) {
        reason = "the list is empty";
        return false;
    }
    bool anyRepeatable = false;
    std::unordered_set<std::string> ids;
    for (size_t i = 0; i < levels.size(); ++i) {
        const LevelRecord& level = levels[i];
        anyRepeatable = anyRepeatable || level.RepeatLevel;
        // The insert reports false for an id already seen, so the second occurrence is the one
        // refused.
        if (!ids.insert(level.LevelId).second) {
            reason = Log::Format("the level id '{0}' appears more than once", level.LevelId);
            return false;
        }
        if (level.SubLevels.empty()) {
            reason = Log::Format("level '{0}' (position {1}) has no sub-levels", level.LevelId, i);
            return false;
        }
        if (known != nullptr) {
            for (const std::string& subLevel : level.SubLevels) {
                if (!known->HasLevel(subLevel)) {
                    reason =
                        Log::Format("level '{0}' names the unknown sub-level '{1}'", level.LevelId, subLevel);
                    return false;
                }
            }
        }
    }
    if (!anyRepeatable) {
        reason = "no level is marked repeatable";
        return false;
    }
    return true;
}

void LevelsConfig::ListRemoteFields(RemoteFieldList& fields) {
    fields.Json<std::vector<LevelRecord>>(
        REMOTE_KEY, Levels, [this](const std::vector<LevelRecord>& levels, std::string& reason) {
            // The table is read through this object when the check runs, not when the field is
            // listed. The config must therefore outlive the check.
            if (IsPlayable(levels, m_knownLevels.get(), reason)) {
                return true;
            }
            reason += Log::Format("; the authored list of {0} levels stays", Levels.size());
            return false;
        });
}

}  // namespace tidora
