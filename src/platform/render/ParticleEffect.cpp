/*
 * Simulates a burst of flakes on the CPU. Play seeds a small generator and draws each flake's
 * launch values from it, Update ages and moves the flakes every frame and drops the expired ones,
 * and frame building reads them together with their opacity. The settings are read live, so
 * changing gravity, drag or lifetime also affects flakes already in flight.
 */
#include "platform/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/content/ComponentTypes.h"
#include "platform/engine/Engine.h"
#include "platform/render/RenderContent.h"
#include "platform/scene/SceneManager.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

float ParticleEffect::NextUnit() {
    // xorshift32: small, fast and the same everywhere.
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    // The top 24 bits fit a float exactly, so the result can be 0 but stays below 1.
    return static_cast<float>(m_state >> 8) / static_cast<float>(1u << 24);
}

// The burst number goes into the seed and is not reset by Stop or disabling. The final `| 1u`
// keeps the state non-zero, since xorshift would return zeros forever from 0. With seed 1 the
// first burst starts at 2654435761 + 40503 = 2654476264, made odd as 2654476265.
void ParticleEffect::Play() {
    // Each burst of an effect differs from the one before, yet every run repeats them.
    m_state = (m_settings.seed * 2654435761u + ++m_bursts * 40503u) | 1u;
    m_particles.clear();
    const Vector3 origin = GetTransform().Position();
    const float spread = m_settings.spread * std::numbers::pi_v<float> / 180;
    for (int i = 0; i < std::max(m_settings.count, 0); ++i) {
        // Every NextUnit call advances the shared state, so adding, removing or reordering these
        // draws changes how all bursts look.
        const float azimuth = NextUnit() * 2 * std::numbers::pi_v<float>;
        const float tilt = NextUnit() * spread;
        // Launch speed varies from 60 to 100 percent of the setting: 3 to 5 units per second for a
        // speed of 5.
        const float speed = m_settings.speed * (0.6f + 0.4f * NextUnit());
        Particle p;
        p.position = origin;
        p.velocity =
            Vector3{std::sin(tilt) * std::cos(azimuth), std::cos(tilt), std::sin(tilt) * std::sin(azimuth)} *
            speed;
        p.spin = NextUnit() * 2 * std::numbers::pi_v<float>;
        p.spinSpeed = (NextUnit() - 0.5f) * 12;
        // A draw of 0.5 with five colours gives 2.5, hence index 2; the modulo keeps the index in
        // range whatever the rounding.
        p.color =
            m_settings.colors.empty()
                ? Color::White()
                : m_settings
                      .colors[static_cast<size_t>(NextUnit() * static_cast<float>(m_settings.colors.size())) %
                              m_settings.colors.size()];
        m_particles.push_back(p);
    }
}

void ParticleEffect::Stop() {
    m_particles.clear();
}

float ParticleEffect::Opacity(const Particle& particle) const {
    const float fadeStart = m_settings.lifetime * 0.75f;
    if (particle.age <= fadeStart) {
        return 1;
    }
    // With a lifetime of 1.6 the fade starts at 1.2, so a flake aged 1.4 has opacity 1 - 0.2 / 0.4
    // = 0.5.
    return std::clamp(1 - (particle.age - fadeStart) / (m_settings.lifetime - fadeStart), 0.0f, 1.0f);
}

void ParticleEffect::Update() {
    if (m_particles.empty()) {
        return;
    }
    const float dt = Manager().Loop().DeltaTime();
    // Clamped at zero so that a long frame stops a flake instead of reversing its velocity.
    const float keep = std::max(0.0f, 1 - m_settings.drag * dt);
    for (Particle& p : m_particles) {
        p.age += dt;
        p.velocity.y -= m_settings.gravity * dt;
        p.velocity = p.velocity * keep;
        p.position += p.velocity * dt;
        p.spin += p.spinSpeed * dt;
    }
    std::erase_if(m_particles, [&](const Particle& p) { return p.age >= m_settings.lifetime; });
}

void ParticleEffect::OnEnable() {
    GetEngine().Renderers().particles.Add(*this);
}

void ParticleEffect::OnDisable() {
    // Dropping the flakes too means that enabling the effect again does not resume an old burst.
    GetEngine().Renderers().particles.Remove(*this);
    m_particles.clear();
}

void ParticleEffect::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<Settings>("Tidora.Render.ParticleEffect+Settings", "Tidora.Render")
        .Field("count", &Settings::count)
        .Field("lifetime", &Settings::lifetime)
        .Field("speed", &Settings::speed)
        .Field("spread", &Settings::spread)
        .Field("gravity", &Settings::gravity)
        .Field("size", &Settings::size)
        .Field("drag", &Settings::drag)
        .Field("seed", &Settings::seed)
        .Field("colors", &Settings::colors);
    registry.Register<ParticleEffect>("Tidora.Render.ParticleEffect", "Tidora.Render")
        .Property("m_settings", &ParticleEffect::GetSettings, &ParticleEffect::SetSettings);
    components.Add<ParticleEffect>(registry);
}

}  // namespace tidora
