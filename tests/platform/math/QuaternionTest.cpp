/*
 * Pins down the rotation conventions with known turns, comparing each component within 1e-4
 * because floating-point results are rounded.
 */
#include <gtest/gtest.h>

#include "platform/math/Quaternion.h"

namespace tidora {
namespace {

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Fixes the sign of each axis: 90 degrees about y takes forward to right, about x forward to down,
// and about z right to up.
TEST(QuaternionTest, EulerRotatesAxesAsExpected) {
    struct Case {
        Vector3 euler;
        Vector3 input;
        Vector3 expected;
    };
    const Case cases[] = {
        {{0, 90, 0}, Vector3::Forward(), Vector3::Right()},
        {{90, 0, 0}, Vector3::Forward(), Vector3::Down()},
        {{0, 0, 90}, Vector3::Right(), Vector3::Up()},
        {{0, 180, 0}, Vector3::Right(), Vector3::Left()},
    };
    for (const auto& c : cases) {
        ExpectNear(Quaternion::Euler(c.euler) * c.input, c.expected);
    }
}

TEST(QuaternionTest, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{10, 20, 30}, {0, 270, 0}, {45, 0, 350}, {300, 120, 15}};
    for (const Vector3 euler : cases) {
        // Angles have to come back in the range they were given: 270 must not return as -90,
        // though both are the same turn.
        ExpectNear(Quaternion::Euler(euler).EulerAngles(), euler);
    }
}

TEST(QuaternionTest, LookRotationFacesTheDirection) {
    const Vector3 dir = Vector3(1, 0, 1).Normalized();
    ExpectNear(Quaternion::LookRotation(dir) * Vector3::Forward(), dir);
    const Quaternion q = Quaternion::AngleAxis(30, Vector3::Up());
    ExpectNear((q * q.Inverse()) * Vector3::Right(), Vector3::Right());
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), q), 30.0f, 1e-3f);
}

}  // namespace
}  // namespace tidora
