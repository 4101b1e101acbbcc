#pragma once

#include <memory>

#include "gamecore/loading/LevelConfig.h"
#include "platform/log/Log.h"
#include "platform/scene/Component.h"

namespace tidora {

// The base of every level object. The level loader calls `Initialize` each time it shows the
// level (with the level's configuration, or none for a level made from an object template) and
// `DeInitialize` each time it hides it.
class LevelInfo : public Component {
public:
    virtual void Initialize(std::shared_ptr<LevelConfig> config) { m_baseLevelConfig = std::move(config); }
    virtual void DeInitialize() { m_baseLevelConfig.reset(); }
    // Not called by the loader; levels that tick call it themselves.
    virtual void Tick() {}

    const std::shared_ptr<LevelConfig>& BaseLevelConfig() const { return m_baseLevelConfig; }

private:
    std::shared_ptr<LevelConfig> m_baseLevelConfig;
};

// A level object whose configuration is of type T. A configuration of another type is logged
// as an error and leaves `Config()` empty; the level is still shown.
template <typename T>
class LevelInfoOf : public LevelInfo {
public:
    void Initialize(std::shared_ptr<LevelConfig> config) override {
        LevelInfo::Initialize(config);
        m_levelConfig = std::dynamic_pointer_cast<T>(config);
        if (config && !m_levelConfig) {
            Log::ErrorFormat("Level '{0}' was given a configuration of the wrong type", Name());
        }
    }
    void DeInitialize() override {
        m_levelConfig.reset();
        LevelInfo::DeInitialize();
    }

    const std::shared_ptr<T>& Config() const { return m_levelConfig; }

private:
    std::shared_ptr<T> m_levelConfig;
};

}  // namespace tidora
