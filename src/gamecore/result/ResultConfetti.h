#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiShape.h"

namespace tidora {

class ComponentTypes;
class TypeRegistry;

// A burst of confetti in the canvas, behind the result panel's card: when its object comes on
// while the result panel shows a won session, flakes fly up and out from its centre, fall under
// gravity and fade. The flakes follow the frame loop's clock from a fixed seed, so a burst looks
// the same on every run. Canvas units at the 1080 × 1920 reference.
//
// Content fields: "m_count" (60), "m_seed" (7), "m_lifetime" (1.8 s), "m_speed" (1500 per s),
// "m_spread" (65 degrees from straight up), "m_gravity" (2400 per s²), "m_size" (24).
class ResultConfetti : public Component, public IUpdate {
public:
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    // Starts a burst (replacing one in flight).
    void Play();
    bool IsPlaying() const { return m_age < m_lifetime && !m_flakes.empty(); }
    // Flakes on screen now.
    int VisibleFlakes() const;

    int m_count = 60;
    uint32_t m_seed = 7;
    float m_lifetime = 1.8f;
    float m_speed = 1500;
    float m_spread = 65;
    float m_gravity = 2400;
    float m_size = 24;

protected:
    void OnEnable() override;
    void Update() override;

private:
    struct Flake {
        ObjectRef<UiRect> rect;
        ObjectRef<UiShape> shape;
        Vector2 position;
        Vector2 velocity;
        Color color;
    };
    float NextUnit();
    void Place(Flake& flake, float opacity);

    std::vector<Flake> m_flakes;
    float m_age = 0;
    uint32_t m_state = 1;
};

}  // namespace tidora
