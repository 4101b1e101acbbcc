#pragma once

#include "platform/reactive/Event.h"

namespace tidora {

class SceneObject;
class TidoraLevelInfo;

// The level's view of one play mode (a sub-level). Modes are components below the level's modes
// parent; the level plays them one after the other in scene order.
class IMode {
public:
    virtual ~IMode() = default;

    // Raised with the mode when it has completed.
    virtual Event<IMode&>& EventModeCompleted() = 0;
    // The step being played inside the mode (for cups: the cup number, one-based).
    virtual int ModeStepIndex() const = 0;
    virtual int ModeStepsCount() const = 0;
    // The mode's own scene node; its name keys the mode's attempts counter.
    virtual SceneObject& ModeNode() const = 0;

    // Once for every mode when the level is initialised / de-initialised.
    virtual void Init(TidoraLevelInfo& tidoraLevelInfo) = 0;
    virtual void DeInit() = 0;
    // Starts playing this mode.
    virtual void ShowMode() = 0;
    // The mode has completed: it releases its scene and panel bindings.
    virtual void HideMode() = 0;
    // Puts the mode's scene content into its look before restocking.
    virtual void SwitchToDirtState() = 0;
    // Destroys the mode's component, leaving its scene content in place.
    virtual void DestroyModeController() = 0;
};

}  // namespace tidora
