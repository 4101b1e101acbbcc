#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/ContentPreview.h"
#include "data/user/User.h"
#include "game/cup/CupController.h"
#include "game/grid/DiscreteGrid.h"
#include "game/grid/DiscreteTransform.h"
#include "game/grid/ObjectCube.h"
#include "game/level/GameConfig.h"
#include "game/ribbon/RibbonItems.h"
#include "platform/camera/Camera.h"
#include "platform/input/ScriptedTouchSource.h"
#include "platform/storage/MemoryPreferences.h"
#include "support/TestEngine.h"

namespace tidora::test {

// The cup preview of the content (a cup with five movable items and a fixed decoration, and the
// ribbon under it) set up as the cup mode sets up a cup, and a finger that plays it on the real
// input path: down on a ribbon item, pulled up into the grid, dragged and lifted.
class RibbonPlayTest : public EngineTest {
protected:
    static constexpr Vector2 PULL_UP{8, 10};

    static ApplicationSettings Settings() {
        ApplicationSettings settings;
        settings.preferences = std::make_shared<MemoryPreferences>();
        return settings;
    }

    RibbonPlayTest() : touches(application.Input()) {
        config->m_allowRotationAfterLevel = 1;
        config->m_offsetBetweenItems = {1.2f, 0, 0};
    }

    // Shows the preview and starts its cup; `isTutorial` keeps the authored order on the row.
    void StartCup(bool isTutorial, int levelIndex = 1) {
        ASSERT_TRUE(PreviewContent(application, "Preview.Cup"));
        root = application.Scenes().FindObject("CupPreview");
        ASSERT_NE(root, nullptr);
        cup = root->FindChild("Cup")->GetComponent<CupController>();
        ribbon = root->FindChild("Ribbon")->GetComponent<RibbonItems>();
        ASSERT_TRUE(cup && ribbon);
        grid = cup->Grid();
        ASSERT_NE(grid, nullptr);
        user->Data()->CurrentLevelIndex.SetValue(levelIndex);

        cup->Show();
        cup->VirtualCameraController(true);
        cup->Init(*config);
        std::vector<DiscreteTransform*> items;
        for (const ObjectRef<DiscreteTransform>& item : cup->DiscreteTransforms()) {
            items.push_back(item.Get());
        }
        ribbon->SetServices(config, user);
        ribbon->Init(items, *grid, *cup->RibbonTransform(), isTutorial);
        subscriptions.Add(grid->EventRemoveItemFromRibbon.Subscribe([this] {
            ribbon->ReCalculatePositionItems();
            ribbon->MoveRibbonToCenterScreen();
        }));
        subscriptions.Add(cup->EventFullingChanged.Subscribe([this](int count, int total) {
            events.push_back("changed " + std::to_string(count) + "/" + std::to_string(total));
        }));
        subscriptions.Add(cup->EventFullingIncompleted.Subscribe([this] { events.push_back("pass"); }));
        subscriptions.Add(cup->EventNextWidgetsHided.Subscribe([this] { events.push_back("below pass"); }));
        subscriptions.Add(cup->EventFullingCompleted.Subscribe([this] { events.push_back("complete"); }));
        Settle();
    }

    void Run(int frames) { application.Loop().RunFrames(frames); }
    // Until the row and the camera have come to rest.
    void Settle() { Run(60); }
    void Play() {
        application.Loop().RunUntil([this] { return touches.IsIdle(); }, 600);
        Run(2);
    }

    const Camera& MainCamera() { return *Camera::Main(application.Scenes()); }
    Vector2 ScreenOf(Vector3 world) { return MainCamera().WorldToScreenPoint(world); }
    // Where a finger goes down on the item: over its first cube.
    Vector2 ScreenOf(const DiscreteTransform& item) {
        return ScreenOf(item.ObjectCubes().front()->GetTransform().Position());
    }

    DiscreteTransform* Item(const std::string& name) const {
        SceneObject* node = root->FindChild("Cup/" + name);
        if (node == nullptr) {
            for (const ObjectRef<DiscreteTransform>& item : cup->DiscreteTransforms()) {
                if (item->Name() == name) {
                    return item.Get();
                }
            }
            return nullptr;
        }
        return node->GetComponent<DiscreteTransform>();
    }

    // The item at the row's first place: the first of the row's order still on the row.
    DiscreteTransform* FirstOnRow() const {
        for (const ObjectRef<DiscreteTransform>& item : ribbon->StaticListItemForCup()) {
            if (!item->IsInCup()) {
                return item.Get();
            }
        }
        return nullptr;
    }

    // Presses on the item and pulls it up by PULL_UP in one frame, as a finger lifting it off the
    // row; the finger stays down there.
    Vector2 PressAndPull(const DiscreteTransform& item) {
        const Vector2 at = ScreenOf(item);
        touches.Press(at).MoveTo(at + PULL_UP);
        Play();
        return at + PULL_UP;
    }

    // The screen point the finger holds so that the lifted item steps towards its first cube at
    // `cell` (the finger keeps its grip on the item).
    Vector2 FingerFor(const DiscreteTransform& item, Vector3Int cell) {
        const Vector3Int from = item.CurrentCellsPositionIndexes().front();
        const Vector3 shift = Vector3::Scale((cell - from).ToVector3(), grid->GridCellScale());
        Vector3 world = item.GetTransform().Position() + shift + item.TouchOffset();
        world.y = -grid->DragPlane().Distance();  // on the horizontal drag plane
        return ScreenOf(world);
    }

    // Drags the selected item until its first cube is at `cell`, then lifts the finger.
    void DragToAndRelease(const DiscreteTransform& item, Vector3Int cell) {
        touches.DragAlong({FingerFor(item, cell)}, 6).Wait(12);
        Play();
        touches.Release();
        Play();
    }

    // Lifts the row's first item into the grid and puts it with its first cube at `cell`.
    DiscreteTransform* PlaceFirstOnRow(Vector3Int cell) {
        DiscreteTransform* item = FirstOnRow();
        if (item == nullptr) {
            return nullptr;
        }
        PressAndPull(*item);
        if (!item->IsInCup()) {
            return item;
        }
        DragToAndRelease(*item, cell);
        Settle();
        return item;
    }

    std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }

    Application application{Settings()};
    ScriptedTouchSource touches;
    std::shared_ptr<GameConfig> config = std::make_shared<GameConfig>();
    std::shared_ptr<User> user = std::make_shared<User>();
    SceneObject* root = nullptr;
    CupController* cup = nullptr;
    RibbonItems* ribbon = nullptr;
    DiscreteGrid* grid = nullptr;
    std::vector<std::string> events;
    DisposableGroup subscriptions;
};

}  // namespace tidora::test
