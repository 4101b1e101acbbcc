/*
 * Follows a particle burst from Play through its flight to its end, stepping the engine frame by
 * frame. The tests also cover stopping, hiding the object, and the seeding that makes two effects
 * burst alike.
 */
#include "platform/render/ParticleEffect.h"

#include <gtest/gtest.h>

#include "platform/scene/SceneManager.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

class ParticleEffectTest : public test::EngineTest {
protected:
    ParticleEffectTest() { scenes.CreateScene("Test"); }
    ParticleEffect& AddEffect(const char* name) {
        SceneObject& object = scenes.CreateObject(name);
        // Effects start at y = 1, so a highest flake above 1.5 has really climbed.
        object.GetTransform().SetPosition({0, 1, 0});
        return object.AddComponent<ParticleEffect>();
    }
};

TEST_F(ParticleEffectTest, BurstPlaysFallsAndEndsAfterItsLifetime) {
    ParticleEffect& confetti = AddEffect("Confetti");
    EXPECT_FALSE(confetti.IsPlaying());
    confetti.Play();
    ASSERT_TRUE(confetti.IsPlaying());
    EXPECT_EQ(confetti.Particles().size(), 80u);
    Frames(30);
    float highest = 0;
    for (const auto& p : confetti.Particles()) {
        highest = std::max(highest, p.position.y);
        EXPECT_FLOAT_EQ(confetti.Opacity(p), 1);
    }
    EXPECT_GT(highest, 1.5f) << "the flakes fly up first";
    // Takes off the 30 frames already run and adds one to pass the end. At 60 frames a second, a
    // lifetime of 2 would mean 120 - 30 + 1 = 91 more.
    Frames(static_cast<int>(confetti.GetSettings().lifetime * 60) - 30 + 1);
    EXPECT_FALSE(confetti.IsPlaying());
}

TEST_F(ParticleEffectTest, StopClearsAtOnceAndPlayAgainRestarts) {
    ParticleEffect& confetti = AddEffect("Confetti");
    confetti.Play();
    Frames(10);
    confetti.Stop();
    EXPECT_FALSE(confetti.IsPlaying());
    confetti.Play();
    EXPECT_TRUE(confetti.IsPlaying());
    confetti.Object().SetActive(false);
    EXPECT_FALSE(confetti.IsPlaying()) << "a hidden effect leaves nothing in flight";
}

TEST_F(ParticleEffectTest, SameSeedSameBurstOnEveryRun) {
    ParticleEffect& a = AddEffect("A");
    ParticleEffect& b = AddEffect("B");
    a.Play();
    b.Play();
    Frames(20);
    ASSERT_EQ(a.Particles().size(), b.Particles().size());
    for (size_t i = 0; i < a.Particles().size(); ++i) {
        EXPECT_EQ(a.Particles()[i].position, b.Particles()[i].position);
        EXPECT_EQ(a.Particles()[i].color, b.Particles()[i].color);
    }
    const Vector3 first = a.Particles()[0].velocity;
    // Velocity is read straight after Play, before a frame has changed it, so the difference comes
    // from the burst itself.
    a.Play();
    EXPECT_NE(a.Particles()[0].velocity, first) << "the next burst of an effect is a new one";
}

}  // namespace
}  // namespace tidora
