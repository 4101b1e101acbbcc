/*
 * Supplies the repeat policies with a preferences store and a random generator, either taken from
 * the container or handed in directly. Whatever is still null at first use is replaced by a
 * fallback that is then kept, so the two accessors can return references.
 */
#include "gamecore/levels/RepeatLevelsConfig.h"

#include "platform/engine/Engine.h"
#include "platform/storage/MemoryPreferences.h"

namespace tidora {

void RepeatLevelsConfig::Inject(DependencyContainer& container) {
    std::shared_ptr<Random> random;
    if (std::shared_ptr<Engine> engine = container.TryResolve<Engine>()) {
        // Points at the engine's generator but shares ownership of the engine, so the generator
        // cannot outlive its owner.
        random = std::shared_ptr<Random>(engine, &engine->GetRandom());
    }
    SetServices(container.TryResolve<IPreferences>(), std::move(random));
}

void RepeatLevelsConfig::SetServices(std::shared_ptr<IPreferences> preferences,
                                     std::shared_ptr<Random> random) {
    m_preferences = std::move(preferences);
    m_random = std::move(random);
}

IPreferences& RepeatLevelsConfig::Preferences() {
    if (!m_preferences) {
        m_preferences = std::make_shared<MemoryPreferences>();
    }
    return *m_preferences;
}

Random& RepeatLevelsConfig::EngineRandom() {
    if (!m_random) {
        m_random = std::make_shared<Random>();
    }
    return *m_random;
}

}  // namespace tidora
