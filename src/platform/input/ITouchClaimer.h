#pragma once

namespace tidora {

class Finger;

// Gets the first look at every finger that goes down, before any world listener hears of it.
// The UI registers one so that a touch on a button is not also a touch on the scene behind it:
// a claimed finger is flagged `StartedOverUi()` for its whole life.
class ITouchClaimer {
public:
    virtual ~ITouchClaimer() = default;
    // Whether this claimer takes the finger (at its down position).
    virtual bool ClaimsTouch(const Finger& finger) = 0;
};

}  // namespace tidora
