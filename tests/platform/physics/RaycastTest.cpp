/*
 * Casts rays at box colliders and planes placed so that the hit distances can be worked out by
 * hand. The single-box cases each build their own engine, arrange one box and compare the hit's
 * distance, point, normal length and owner; the other box tests share the fixture's world to check
 * order, ties, destruction and bad input. Layer masks decide which colliders a ray can meet, and
 * planes are tested without an engine.
 */
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Plane.h"
#include "platform/scene/SceneManager.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

constexpr float EPS = 1e-4f;

class RaycastTest : public test::EngineTest {
protected:
    // Layer names are shared by the whole process, so a name set by one test would still be there
    // for the next.
    ~RaycastTest() override { Layers::ResetNames(); }

    // A unit box collider on a new root object at `position`.
    BoxCollider& MakeBox(std::string name, Vector3 position) {
        SceneObject& object = scenes.CreateObject(std::move(name));
        object.GetTransform().SetPosition(position);
        return object.AddComponent<BoxCollider>();
    }
    PhysicsWorld& World() { return engine.Physics(); }
};

// One box, one ray: where (or whether) the ray meets it.
struct BoxCase {
    std::string name;
    std::function<void(BoxCollider&)> arrange;  // the box starts as a unit cube at (0, 0, 10)
    Ray ray;
    float maxDistance;
    LayerMask mask;
    std::optional<float> distance;  // none: a miss
};

TEST_F(RaycastTest, HitsAndMissesOfOneBox) {
    const Ray forward(Vector3::Zero(), Vector3::Forward());
    const float inf = PhysicsWorld::INFINITE_DISTANCE;
    const LayerMask all = LayerMask::Everything();
    // The unit cube at z 10 has its near face at 10 - 0.5 = 9.5, the distance expected wherever a
    // case leaves that face in the way of the forward ray. The diagonal ray starts at x -10 and
    // reaches the edge at x -0.5, z 9.5, having gone 9.5 along both axes, so its length is 9.5
    // times the square root of 2.
    const std::vector<BoxCase> cases = {
        {"straight ahead", [](BoxCollider&) {}, forward, inf, all, 9.5f},
        {"behind the ray",
         [](BoxCollider& b) {
             b.GetTransform().SetPosition({0, 0, -10});
         },
         forward, inf, all, std::nullopt},
        {"beyond the maximum distance", [](BoxCollider&) {}, forward, 9.4f, all, std::nullopt},
        {"exactly at the maximum distance", [](BoxCollider&) {}, forward, 9.5f, all, 9.5f},
        {"negative maximum distance", [](BoxCollider&) {}, forward, -1.0f, all, std::nullopt},
        {"beside the box", [](BoxCollider&) {}, Ray({0.6f, 0, 0}, Vector3::Forward()), inf, all,
         std::nullopt},
        {"layer masked out", [](BoxCollider& b) { b.Object().SetLayer(8); }, forward, inf,
         LayerMask::Only(Layers::DEFAULT), std::nullopt},
        {"layer in the mask", [](BoxCollider& b) { b.Object().SetLayer(8); }, forward, inf,
         LayerMask::Only(8) | LayerMask::Only(3), 9.5f},
        {"collider disabled", [](BoxCollider& b) { b.SetEnabled(false); }, forward, inf, all, std::nullopt},
        {"object inactive", [](BoxCollider& b) { b.Object().SetActive(false); }, forward, inf, all,
         std::nullopt},
        {"parent inactive",
         [](BoxCollider& b) {
             SceneObject& parent = b.Manager().CreateObject("Parent");
             b.Object().SetParent(&parent);
             parent.SetActive(false);
         },
         forward, inf, all, std::nullopt},
        {"object destroyed this frame", [](BoxCollider& b) { b.Object().Destroy(); }, forward, inf, all,
         std::nullopt},
        {"ray starts inside", [](BoxCollider&) {}, Ray({0, 0, 10}, Vector3::Forward()), inf, all,
         std::nullopt},
        {"ray starts on the face", [](BoxCollider&) {}, Ray({0, 0, 9.5f}, Vector3::Forward()), inf, all,
         0.0f},
        // Long along local z, turned so that it lies along world x: only the turned box is hit.
        {"rotated box",
         [](BoxCollider& b) {
             // After the turn the 4 units span x from -2 to 2, so the ray at x 1.5 hits; unturned,
             // the box would end at x 0.5.
             b.SetSize({1, 1, 4});
             b.GetTransform().SetEulerAngles({0, 90, 0});
         },
         Ray({1.5f, 0, 0}, Vector3::Forward()), inf, all, 9.5f},
        {"cube turned 45 degrees meets the ray at its edge",
         [](BoxCollider& b) {
             // Half the diagonal of a unit square is sqrt(0.5), about 0.707, so the edge stands at
             // z 9.293.
             b.GetTransform().SetEulerAngles({0, 45, 0});
         },
         forward, inf, all, 10.0f - std::sqrt(0.5f)},
        {"scaled box with an offset centre",
         [](BoxCollider& b) {
             // The scale applies to the centre offset and the size alike: the centre moves to 10 +
             // 3 = 13, half the depth is 1.5, and the near face is at 11.5.
             b.GetTransform().SetLocalScale({1, 1, 3});
             b.SetCenter({0, 0, 1});  // local: 3 units further in the world
         },
         forward, inf, all, 11.5f},
        {"scaled and turned parent",
         [](BoxCollider& b) {
             SceneObject& parent = b.Manager().CreateObject("Parent");
             parent.GetTransform().SetLocalScale({2, 2, 2});
             parent.GetTransform().SetEulerAngles({0, -90, 0});  // child's local +x is world +z
             // The box has to take on the parent's scale: 5 local units become 10 in the world and
             // the cube is 2 wide, so its near face is at 9.
             b.Object().SetParent(&parent, false);
             b.GetTransform().SetLocalPosition({5, 0, 0});
         },
         forward, inf, all, 9.0f},
        {"flattened to nothing",
         [](BoxCollider& b) {
             // A box without height has no volume and counts as a miss, even though the ray runs
             // within the plane it collapses into.
             b.GetTransform().SetLocalScale({1, 0, 1});
         },
         forward, inf, all, std::nullopt},
        {"diagonal ray", [](BoxCollider&) {}, Ray({-10, 0, 0}, Vector3(1, 0, 1)), inf, all,
         std::sqrt(2.0f) * 9.5f},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh engine for each case, so that no box or parent from an earlier case can be hit.
        Engine local;
        SceneObject& object = local.Scenes().CreateObject("Box");
        object.GetTransform().SetPosition({0, 0, 10});
        BoxCollider& box = object.AddComponent<BoxCollider>();
        c.arrange(box);

        const auto hit = local.Physics().Raycast(c.ray, c.maxDistance, c.mask);
        EXPECT_EQ(hit.has_value(), c.distance.has_value());
        if (hit && c.distance) {
            EXPECT_NEAR(hit->distance, *c.distance, EPS);
            EXPECT_EQ(hit->collider, &box);
            EXPECT_EQ(hit->object, &object);
            // Built from the expected distance and not from the hit's own, so a wrong point shows
            // even if it agrees with a wrong distance.
            const Vector3 expectedPoint = Ray(c.ray.origin, c.ray.direction).GetPoint(*c.distance);
            EXPECT_NEAR(Vector3::Distance(hit->point, expectedPoint), 0, EPS);
            EXPECT_NEAR(hit->normal.Length(), 1, EPS);
        }
    }
}

TEST_F(RaycastTest, NormalIsTheFaceMetFirstInWorldAxes) {
    BoxCollider& box = MakeBox("Box", {0, 0, 10});
    box.GetTransform().SetEulerAngles({0, 45, 0});
    const auto front = World().Raycast(Ray({0, 0, 0}, Vector3::Forward()));
    ASSERT_TRUE(front);
    // The edge is shared by two faces; the ray meets both at once and either normal is right.
    EXPECT_NEAR(std::fabs(front->normal.x), std::sqrt(0.5f), EPS);
    EXPECT_NEAR(front->normal.z, -std::sqrt(0.5f), EPS);

    box.GetTransform().SetEulerAngles({0, 0, 0});
    const auto top = World().Raycast(Ray({0, 5, 10}, Vector3::Down()));
    ASSERT_TRUE(top);
    EXPECT_NEAR(Vector3::Distance(top->normal, Vector3::Up()), 0, EPS);
    EXPECT_NEAR(top->distance, 4.5f, EPS);
}

TEST_F(RaycastTest, NearestOfSeveralAndAllInOrder) {
    // The far box is created first, so creation order alone would give the wrong nearest hit.
    // Aside spans x 2.5 to 3.5, and the ray at x 0 passes it.
    BoxCollider& far = MakeBox("Far", {0, 0, 10});
    BoxCollider& near = MakeBox("Near", {0, 0, 5});
    BoxCollider& aside = MakeBox("Aside", {3, 0, 7});
    near.Object().SetTag("ribbon");

    const Ray ray(Vector3::Zero(), Vector3::Forward());
    const auto hit = World().Raycast(ray);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &near);
    EXPECT_TRUE(hit->object->CompareTag("ribbon"));

    const auto all = World().RaycastAll(ray);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider, &near);
    EXPECT_EQ(all[1].collider, &far);

    // The nearer box leaves the world when disabled and comes back when enabled again.
    near.SetEnabled(false);
    EXPECT_EQ(World().Raycast(ray)->collider, &far);
    near.SetEnabled(true);
    EXPECT_EQ(World().Raycast(ray)->collider, &near);
    EXPECT_EQ(World().Colliders().size(), 3u);
    (void)aside;
}

TEST_F(RaycastTest, EqualDistancesGoToTheColliderCreatedFirst) {
    BoxCollider& first = MakeBox("First", {0, 0, 5});
    BoxCollider& second = MakeBox("Second", {0, 0, 5});
    // Re-enabling the first moves it behind the second in the world's list.
    first.SetEnabled(false);
    first.SetEnabled(true);
    // Both near faces are at 4.5, so distance cannot decide, and list order would pick the second.
    EXPECT_EQ(World().Raycast(Ray(Vector3::Zero(), Vector3::Forward()))->collider, &first);
    (void)second;
}

TEST_F(RaycastTest, DestroyedCollidersLeaveTheWorld) {
    BoxCollider& box = MakeBox("Box", {0, 0, 5});
    box.Object().Destroy();
    Frames(1);
    EXPECT_TRUE(World().Colliders().empty());
    EXPECT_FALSE(World().Raycast(Ray(Vector3::Zero(), Vector3::Forward())));
}

TEST_F(RaycastTest, BadRaysHitNothing) {
    // The box is in the way of a good forward ray, so each miss comes from the bad value alone.
    MakeBox("Box", {0, 0, 5});
    Ray noDirection;
    noDirection.direction = Vector3::Zero();
    Ray notANumber(Vector3::Zero(), Vector3::Forward());
    notANumber.origin.x = std::nanf("");
    EXPECT_FALSE(World().Raycast(noDirection));
    EXPECT_FALSE(World().Raycast(notANumber));
    EXPECT_FALSE(World().Raycast(Ray(Vector3::Zero(), Vector3::Forward()), std::nanf("")));
    // A direction that is not unit length still measures distances in world units.
    Ray longDirection;
    longDirection.direction = {0, 0, 4};
    // Measured in multiples of the direction's length 4, the result would be 1.125.
    EXPECT_NEAR(World().Raycast(longDirection)->distance, 4.5f, EPS);
}

// ---- layers

TEST_F(RaycastTest, LayerNamesAndMasks) {
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("UI"), 5);
    EXPECT_EQ(Layers::NameToLayer("Landing"), -1);
    EXPECT_EQ(Layers::NameToLayer(""), -1);

    ASSERT_TRUE(Layers::SetName(9, "Landing"));
    EXPECT_EQ(Layers::NameToLayer("Landing"), 9);
    EXPECT_EQ(Layers::LayerToName(9), "Landing");
    EXPECT_FALSE(Layers::SetName(10, "Landing"));  // a name finds one layer only
    EXPECT_FALSE(Layers::SetName(32, "Far"));
    // One error for the name already taken by layer 9, one for layer 32, which is past the last
    // layer, 31.
    EXPECT_EQ(log.Count(LogSeverity::Error), 2u);

    // Layer n is bit n, so the two names give 512 + 32 = 544.
    EXPECT_EQ(LayerMask::FromNames({"Landing", "UI"}).bits, (1u << 9) | (1u << 5));
    EXPECT_EQ(LayerMask::FromNames({"Nowhere"}), LayerMask::Nothing());
    EXPECT_TRUE(log.Contains("Nowhere"));
    // Numbers outside 0 to 31 are in no mask, not even the one that holds every layer.
    EXPECT_FALSE(LayerMask::Everything().Contains(32));
    EXPECT_FALSE(LayerMask::Everything().Contains(-1));

    // A ray cast against a named layer, as the landing shadows use it.
    BoxCollider& floor = MakeBox("Floor", {0, -2, 0});
    // The floor's top is at -2 + 0.5 = -1.5. The item's top at -0.5 comes first, so without the
    // mask the ray would stop there.
    floor.SetSize({10, 1, 10});
    MakeBox("Item", {0, -1, 0});  // on Default, between the ray and the floor
    floor.Object().SetLayer(Layers::NameToLayer("Landing"));
    const auto hit =
        World().Raycast(Ray(Vector3::Zero(), Vector3::Down()), 5, LayerMask::FromNames({"Landing"}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &floor);
    EXPECT_NEAR(hit->point.y, -1.5f, EPS);
}

// ---- planes

TEST(PlaneTest, RayMeetsPlaneInFrontOnly) {
    // The normal is given with length 3. Left that long, the distance from y 4 to the plane at y 1
    // would come out as 9 instead of 3.
    const Plane ground(Vector3::Up() * 3, Vector3(0, 1, 0));  // normal kept unit length
    EXPECT_NEAR(ground.Normal().y, 1, EPS);
    EXPECT_NEAR(ground.GetDistanceToPoint({5, 4, 5}), 3, EPS);

    float enter = -1;
    ASSERT_TRUE(ground.Raycast(Ray({2, 5, 0}, Vector3(0, -1, 1)), enter));
    const Vector3 point = Ray({2, 5, 0}, Vector3(0, -1, 1)).GetPoint(enter);
    EXPECT_NEAR(Vector3::Distance(point, {2, 1, 4}), 0, EPS);

    EXPECT_FALSE(ground.Raycast(Ray({0, 5, 0}, Vector3::Up()), enter));  // pointing away
    // enter is written even when there is no hit: here the plane lies 4 behind the start. Callers
    // have to go by the return value, not by enter.
    EXPECT_NEAR(enter, -4, EPS);
    EXPECT_FALSE(ground.Raycast(Ray({0, 5, 0}, Vector3::Right()), enter));  // parallel
    EXPECT_EQ(enter, 0);
    // From below, through the back of the plane, counts too.
    EXPECT_TRUE(ground.Raycast(Ray({0, -1, 0}, Vector3::Up()), enter));
    EXPECT_NEAR(enter, 2, EPS);
    // A plane with no normal is met by nothing.
    EXPECT_FALSE(Plane(Vector3::Zero(), Vector3::Zero()).Raycast(Ray({0, 1, 0}, Vector3::Down()), enter));
}

}  // namespace
}  // namespace tidora
