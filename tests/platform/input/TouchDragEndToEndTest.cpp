/*
 * Plays scripted touches through the whole path from pointer to moved object. The touch source
 * feeds the finger input, whose events reach a draggable component; that casts a ray through the
 * main camera and slides its object over a horizontal plane. The fixture looks straight down on a
 * floor and two crates and turns world points into screen points to press on. Each test runs the
 * loop until the script is idle, then reads the notes the crates took.
 */
#include <optional>
#include <string>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/input/FingerInput.h"
#include "platform/input/ScriptedTouchSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Plane.h"
#include "platform/scene/SceneManager.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

struct DragNote {
    std::string event;
    Vector3 position;  // the object's, after the event
};

// Picks its object up when a finger goes down on its collider and drags it across the
// horizontal plane through it, as items are dragged in the game.
class Draggable : public Component {
public:
    std::vector<DragNote> notes;

protected:
    // The handlers capture this, so the subscriptions are tied to the enabled state: OnDisable
    // drops all three, and a disabled object no longer follows fingers.
    void OnEnable() override {
        FingerInput& input = GetEngine().Input();
        m_events += input.EventFingerDown.Subscribe([this](const Finger& f) { OnDown(f); });
        m_events += input.EventFingerUpdate.Subscribe([this](const Finger& f) { OnMove(f); });
        m_events += input.EventFingerUp.Subscribe([this](const Finger& f) { OnUp(f); });
    }
    void OnDisable() override { m_events.Dispose(); }

private:
    void OnDown(const Finger& finger) {
        const Camera* camera = Camera::Main(Manager());
        // An object follows one finger at a time; a second one going down on it during a drag is
        // ignored.
        if (finger.StartedOverUi() || m_finger || !camera) {
            return;
        }
        const Ray ray = finger.GetRay(*camera);
        const auto hit = finger.Raycast(*camera, 100);
        float enter = 0;
        // Set before the checks because the last of them casts against it. A refused touch may
        // change it without effect, since OnMove goes no further while m_finger is empty.
        m_plane = Plane(Vector3::Up(), GetTransform().Position());
        // Every draggable hears every down, so comparing the hit collider with its own decides
        // which one is picked up.
        if (!hit || hit->collider != GetComponent<BoxCollider>() || !m_plane.Raycast(ray, enter)) {
            return;
        }
        m_finger = finger.Index();
        // Keeps the object from jumping to centre itself under the finger. With the crate at (0,
        // 0.5, 0) and the ray meeting the plane at (0.2, 0.5, 0.1), the offset is (-0.2, 0, -0.1).
        m_grabOffset = GetTransform().Position() - ray.GetPoint(enter);
        notes.push_back({"down", GetTransform().Position()});
    }
    void OnMove(const Finger& finger) {
        float enter = 0;
        const Ray ray = finger.GetRay(*Camera::Main(Manager()));
        // An empty m_finger equals no index, so this also turns away fingers when nothing is held.
        // A finger that rests leaves no note.
        if (m_finger != finger.Index() || !finger.HasMoved() || !m_plane.Raycast(ray, enter)) {
            return;
        }
        // The plane stays as it was at the down, so the height does not drift during the drag.
        GetTransform().SetPosition(ray.GetPoint(enter) + m_grabOffset);
        notes.push_back({"move", GetTransform().Position()});
    }
    void OnUp(const Finger& finger) {
        // Another finger going up does not end the drag.
        if (m_finger == finger.Index()) {
            m_finger.reset();
            notes.push_back({"up", GetTransform().Position()});
        }
    }

    DisposableGroup m_events;
    // Index of the finger that holds the object; empty when it is not being dragged.
    std::optional<int> m_finger;
    Plane m_plane;
    Vector3 m_grabOffset;
};

class TouchDragEndToEndTest : public test::EngineTest {
protected:
    TouchDragEndToEndTest() {
        SceneObject& eye = scenes.CreateObject("Camera");
        eye.SetTag(std::string(Camera::MAIN_CAMERA_TAG));
        eye.GetTransform().SetPosition({0, 10, 0});
        eye.GetTransform().SetEulerAngles({90, 0, 0});  // looking down, screen up is world +z
        camera = &eye.AddComponent<Camera>();

        SceneObject& floor = scenes.CreateObject("Floor");
        // Centre -0.05 and height 0.1 put the top face at y = 0.
        floor.AddComponent<BoxCollider>(Vector3(0, -0.05f, 0), Vector3(20, 0.1f, 20));

        crate = &MakeCrate("Crate", {0, 0.5f, 0});
        // Off to the side of the path the first crate is dragged along, so it should take no
        // notes.
        other = &MakeCrate("Other", {-3, 0.5f, 3});
    }
    Draggable& MakeCrate(std::string name, Vector3 position) {
        SceneObject& object = scenes.CreateObject(std::move(name));
        object.GetTransform().SetPosition(position);
        object.AddComponent<BoxCollider>();
        return object.AddComponent<Draggable>();
    }
    Vector2 ScreenOf(Vector3 world) const { return camera->WorldToScreenPoint(world); }

    ScriptedTouchSource source{input};
    Camera* camera = nullptr;
    Draggable* crate = nullptr;
    Draggable* other = nullptr;
};

TEST_F(TouchDragEndToEndTest, FingerDragsACrateAlongThePlaneAndLetsGo) {
    const Vector3 corner(2, 0.5f, 0), end(2, 0.5f, 3);
    // Pressed a little off the crate's centre: the crate keeps that offset under the finger.
    const Vector3 grab(0.2f, 0.5f, 0.1f);
    const Vector3 offset = Vector3(0, 0.5f, 0) - grab;
    // Subtracting the offset gives the finger's path, not the crate's: to bring the crate to x =
    // 2, z = 0 the finger goes to x = 2.2, z = 0.1.
    source.Press(ScreenOf(grab)).DragAlong({ScreenOf(corner - offset), ScreenOf(end - offset)}, 10).Release();
    ASSERT_TRUE(loop.RunUntil([&] { return source.IsIdle(); }, 100));

    const auto& notes = crate->notes;
    ASSERT_EQ(notes.size(), 12u);  // down, ten moves, up
    EXPECT_EQ(notes.front().event, "down");
    EXPECT_NEAR(Vector3::Distance(notes.front().position, {0, 0.5f, 0}), 0, 1e-4f);
    for (size_t i = 1; i <= 10; ++i) {
        EXPECT_EQ(notes[i].event, "move");
        EXPECT_NEAR(notes[i].position.y, 0.5f, 1e-4f);  // stays on the plane
    }
    // 5 units of path in 10 frames: half a unit a frame, round the corner on the fourth.
    EXPECT_NEAR(Vector3::Distance(notes[1].position, {0.5f, 0.5f, 0}), 0, 1e-3f);
    EXPECT_NEAR(Vector3::Distance(notes[4].position, corner), 0, 1e-3f);
    // Two half-unit steps past the corner reached at the fourth move, hence z = 1.
    EXPECT_NEAR(Vector3::Distance(notes[6].position, {2, 0.5f, 1}), 0, 1e-3f);
    EXPECT_EQ(notes.back().event, "up");
    EXPECT_NEAR(Vector3::Distance(notes.back().position, end), 0, 1e-3f);
    EXPECT_NEAR(Vector3::Distance(crate->GetTransform().Position(), end), 0, 1e-3f);

    EXPECT_TRUE(other->notes.empty());  // the ray hit the crate, not it
}

TEST_F(TouchDragEndToEndTest, TouchesBesideTheCratesOrOnTheUiMoveNothing) {
    // On the floor only.
    source.Press(ScreenOf({3, 0, -2})).DragAlong({ScreenOf({0, 0, 0})}, 3).Release();
    ASSERT_TRUE(loop.RunUntil([&] { return source.IsIdle(); }, 100));
    // The finger ends up over the crate at the origin, but only a down can pick it up, not a move
    // onto it.
    EXPECT_TRUE(crate->notes.empty());

    // On the crate, but a UI element over it takes the finger first.
    struct Overlay : ITouchClaimer {
        bool ClaimsTouch(const Finger&) override { return true; }
    } overlay;
    auto claim = input.AddClaimer(overlay);
    source.Press(ScreenOf({0, 0.5f, 0})).DragAlong({ScreenOf({2, 0.5f, 0})}, 3).Release();
    ASSERT_TRUE(loop.RunUntil([&] { return source.IsIdle(); }, 100));
    // The claim makes StartedOverUi true, so OnDown returns before it casts a ray and the later
    // moves find no held finger.
    EXPECT_TRUE(crate->notes.empty());
    EXPECT_NEAR(Vector3::Distance(crate->GetTransform().Position(), {0, 0.5f, 0}), 0, 1e-4f);
}

}  // namespace
}  // namespace tidora
