#pragma once

#include "platform/math/Vector.h"
#include "platform/reactive/Event.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiScreen.h"

namespace tidora {

class ComponentTypes;
class TypeRegistry;

// Watches the screen for a new size or a turned device and tells the whole application through
// two static events. It polls (every CheckDelay seconds from its start) rather than listening to
// the screen, so that several quick changes are reported once, with their final value; the
// state is shared by the whole application, as only one watcher is meant to run.
//
// A device lying flat (face up or face down) or of unknown orientation changes nothing.
class DeviceChange : public Component {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    static inline float CheckDelay = 0.5f;
    static inline Vector2 resolution;
    static inline ScreenOrientation orientation = ScreenOrientation::Unknown;
    static inline bool isAlive = true;

    static inline Event<Vector2> OnResolutionChange;
    static inline Event<ScreenOrientation> OnOrientationChange;

    // The screen it watches; its engine's unless set before it starts.
    void SetScreen(UiScreen* screen) { m_screen = screen; }

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    UiScreen& Screen() const;
    Routine CheckForChange();

    UiScreen* m_screen = nullptr;
};

}  // namespace tidora
