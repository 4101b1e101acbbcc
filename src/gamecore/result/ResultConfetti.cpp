/*
 * Runs a short particle burst built from UI shapes. OnEnable looks up the result panel above it
 * and either starts a burst through Play or marks the effect as finished. Play resets the
 * generator and the age, creates flake objects that do not exist yet and gives the flakes a
 * starting velocity, colour and size. Update then moves and fades them until m_age reaches
 * m_lifetime, which is the one sign that a burst is over. Both write to the scene through Place.
 */
#include "gamecore/result/ResultConfetti.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "gamecore/result/ResultPanel.h"
#include "platform/content/ComponentTypes.h"
#include "platform/scene/SceneManager.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

namespace {

// Flake i takes entry i modulo five, so 60 flakes give twelve of each colour.
const Color COLORS[] = {Color::FromBytes(0xFF, 0x7A, 0x59), Color::FromBytes(0x5A, 0xB6, 0xE8),
                        Color::FromBytes(0x4C, 0xD9, 0x64), Color::FromBytes(0xFF, 0xC9, 0x3C),
                        Color::FromBytes(0xE8, 0x4A, 0x7F)};

}  // namespace

void ResultConfetti::OnEnable() {
    const ResultPanel* panel = GetComponentInParent<ResultPanel>();
    const bool won = panel && panel->Data() && panel->Data()->Args && panel->Data()->Args->IsWin;
    if (won) {
        Play();
    } else {
        // An age equal to the lifetime makes Update return at once, and zero opacity switches off
        // flakes left over from an earlier burst.
        m_age = m_lifetime;
        for (Flake& flake : m_flakes) {
            Place(flake, 0);
        }
    }
}

float ResultConfetti::NextUnit() {
    // xorshift32: small, and the same sequence on every platform.
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    // The low 24 bits fit a float exactly, so the result runs from 0 up to but not including 1.
    return static_cast<float>(m_state & 0xFFFFFF) / static_cast<float>(0x1000000);
}

void ResultConfetti::Play() {
    // A zero state would stay zero through every xorshift step, so seed 0 becomes 1. Setting the
    // state at each start is what makes bursts repeat.
    m_state = m_seed == 0 ? 1 : m_seed;
    m_age = 0;
    // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
    // size.
    const size_t count = static_cast<size_t>(std::max(m_count, 0));
    // Flake objects are kept between bursts, so only the shortfall is created here.
    while (m_flakes.size() < count) {
        SceneObject& object = Object().CreateChild("Flake");
        Flake flake;
        flake.rect = ObjectRef<UiRect>(&object.AddComponent<UiRect>());
        UiShape& shape = object.AddComponent<UiShape>();
        shape.SetTouchTarget(false);
        shape.SetRadius(4);
        flake.shape = ObjectRef<UiShape>(&shape);
        m_flakes.push_back(flake);
    }
    const float spread = m_spread * std::numbers::pi_v<float> / 180.0f;
    for (size_t i = 0; i < m_flakes.size(); ++i) {
        Flake& flake = m_flakes[i];
        // The angle is measured from straight up, so sine gives x and cosine gives y; a spread of
        // 65 yields -65 to 65 degrees. The number and order of NextUnit calls shape the burst: one
        // more draw here changes the flakes after it.
        const float angle = (NextUnit() * 2 - 1) * spread;
        // Speeds lie between 55% and 100% of m_speed, so 1500 gives 825 to 1500.
        const float speed = m_speed * (0.55f + 0.45f * NextUnit());
        flake.position = {0, 0};
        flake.velocity = {std::sin(angle) * speed, std::cos(angle) * speed};
        flake.color = COLORS[i % std::size(COLORS)];
        if (UiRect* rect = flake.rect.Get()) {
            // The width is 0.7 to 1.3 times m_size, 16.8 to 31.2 for 24, and the height is half to
            // all of that width.
            const float size = m_size * (0.7f + 0.6f * NextUnit());
            rect->SetSizeDelta({size, size * (0.5f + 0.5f * NextUnit())});
        }
        Place(flake, i < count ? 1.0f : 0.0f);
    }
}

void ResultConfetti::Update() {
    if (m_age >= m_lifetime) {
        return;
    }
    const float dt = Manager().Loop().DeltaTime();
    // Capping the age makes the last step land exactly on the lifetime, where opacity is 0 and the
    // flakes are switched off; the next Update returns early.
    m_age = std::min(m_lifetime, m_age + dt);
    // Opaque for the first three quarters of the life, then fading out.
    const float fadeStart = m_lifetime * 0.75f;
    // With a lifetime of 1.8 the fade starts at 1.35, and at 1.575 the opacity is 0.5. The divisor
    // is not zero, since a lifetime of 0 has already returned above.
    const float opacity =
        m_age < fadeStart ? 1.0f : std::max(0.0f, (m_lifetime - m_age) / (m_lifetime - fadeStart));
    // The floor at 0 matters for frames longer than 1.25 s, where the factor would go negative and
    // turn the flakes around.
    const float drag = std::max(0.0f, 1.0f - 0.8f * dt);
    for (Flake& flake : m_flakes) {
        flake.velocity = {flake.velocity.x * drag, flake.velocity.y * drag - m_gravity * dt};
        flake.position = {flake.position.x + flake.velocity.x * dt, flake.position.y + flake.velocity.y * dt};
        Place(flake, m_age >= m_lifetime ? 0.0f : opacity);
    }
}

// Alpha is scaled from the colour stored in the flake, not from the shape's current one, so
// repeated calls do not compound the fade. Switching the object off at zero opacity is what
// VisibleFlakes counts by.
void ResultConfetti::Place(Flake& flake, float opacity) {
    if (UiRect* rect = flake.rect.Get()) {
        rect->SetAnchoredPosition(flake.position);
        rect->Object().SetActive(opacity > 0);
    }
    if (UiShape* shape = flake.shape.Get()) {
        shape->SetColor(flake.color.WithAlpha(flake.color.a * opacity));
    }
}

int ResultConfetti::VisibleFlakes() const {
    return static_cast<int>(std::count_if(m_flakes.begin(), m_flakes.end(), [](const Flake& flake) {
        return flake.rect.Get() && flake.rect->Object().IsActiveSelf();
    }));
}

void ResultConfetti::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<ResultConfetti>("Orvel.ResultScreen.UI.ResultConfetti", "Orvel.ResultScreen")
        .Field("m_count", &ResultConfetti::m_count)
        .Field("m_seed", &ResultConfetti::m_seed)
        .Field("m_lifetime", &ResultConfetti::m_lifetime)
        .Field("m_speed", &ResultConfetti::m_speed)
        .Field("m_spread", &ResultConfetti::m_spread)
        .Field("m_gravity", &ResultConfetti::m_gravity)
        .Field("m_size", &ResultConfetti::m_size);
    components.Add<ResultConfetti>(registry);
}

}  // namespace tidora
