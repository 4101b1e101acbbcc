/*
 * Polls the screen in a routine, compares each reading with the last one kept in static fields,
 * and raises an event for each difference it accepts. Start sets the flag that keeps the loop
 * going and OnDestroyed clears it, so the loop's next check fails.
 */
#include "core/ui/DeviceChange.h"

#include <cmath>
#include "platform/content/ComponentTypes.h"
#include "platform/types/TypeBuilder.h"

#include "platform/engine/Engine.h"

namespace tidora {

namespace {

bool IsFlatOrUnknown(ScreenOrientation value) {
    return value == ScreenOrientation::Unknown || value == ScreenOrientation::FaceUp ||
           value == ScreenOrientation::FaceDown;
}

}  // namespace

UiScreen& DeviceChange::Screen() const {
    return m_screen ? *m_screen : GetEngine().GetUiScreen();
}

void DeviceChange::Start() {
    isAlive = true;
    StartRoutine(CheckForChange());
}

void DeviceChange::OnDestroyed() {
    isAlive = false;
}

Routine DeviceChange::CheckForChange() {
    // The first reading is only stored, so the size and orientation at the start raise no event.
    resolution = Screen().Size();
    orientation = Screen().Orientation();
    while (isAlive) {
        const Vector2 size = Screen().Size();
        // Sizes are whole pixels; a stored size is compared as the pixels it covers.
        if (std::ceil(resolution.x) != size.x || std::ceil(resolution.y) != size.y) {
            resolution = size;
            OnResolutionChange.Raise(size);
        }
        const ScreenOrientation current = Screen().Orientation();
        // Turning from one orientation to flat and back to the same one raises nothing, since the
        // flat reading is not stored here.
        if (!IsFlatOrUnknown(current) && current != orientation) {
            orientation = current;
            OnOrientationChange.Raise(current);
        }
        co_await WaitSeconds{CheckDelay};
    }
}

void DeviceChange::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<DeviceChange>("Tidora.Core.UI.DeviceChange", "Tidora.Core.UI");
    components.Add<DeviceChange>(registry);
}

}  // namespace tidora
