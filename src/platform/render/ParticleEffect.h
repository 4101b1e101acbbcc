#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace tidora {

class ComponentTypes;
class TypeRegistry;

// A burst of confetti: Play throws `count` flakes from the object's position, they fly up and
// out, tumble and fall under gravity, and fade out at the end of their life. The flakes are
// simulated on the frame loop's clock from a fixed seed, so a burst looks the same on every run.
class ParticleEffect : public Component, public IUpdate {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    struct Settings {
        int count = 80;
        float lifetime = 1.6f;  // seconds
        float speed = 5;        // world units per second at launch
        float spread = 55;      // degrees from straight up
        float gravity = 9;      // world units per second squared
        float size = 0.12f;     // flake edge in world units
        float drag = 0.6f;      // share of velocity lost per second
        uint32_t seed = 1;
        std::vector<Color> colors = {Color::FromBytes(0xFF, 0x7A, 0x59), Color::FromBytes(0x5A, 0xB6, 0xE8),
                                     Color::FromBytes(0x4C, 0xD9, 0x64), Color::FromBytes(0xFF, 0xC9, 0x3C),
                                     Color::FromBytes(0xE8, 0x4A, 0x7F)};
    };
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0;
        float spin = 0;       // radians
        float spinSpeed = 0;  // radians per second
        Color color;
    };

    const Settings& GetSettings() const { return m_settings; }
    void SetSettings(Settings settings) { m_settings = std::move(settings); }

    // Starts a new burst (replacing one in flight).
    void Play();
    // Removes every flake at once.
    void Stop();
    // True from Play until the last flake has faded.
    bool IsPlaying() const { return !m_particles.empty(); }

    const std::vector<Particle>& Particles() const { return m_particles; }
    // 1 at launch, falling to 0 over the last quarter of the life.
    float Opacity(const Particle& particle) const;

protected:
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float NextUnit();  // 0..1 from the burst's own generator

    Settings m_settings;
    std::vector<Particle> m_particles;
    uint32_t m_state = 1;
    uint32_t m_bursts = 0;
};

}  // namespace tidora
