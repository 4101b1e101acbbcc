#pragma once

namespace tidora {

class Button;
class UIManager;

// The control a player taps to leave the result screen the plain way, once it can take the tap:
// the lose panel's skip, the coins widget's decline once it has appeared, or, without a coin
// offer, the result panel's "next". Null while none is on screen, while a panel is still coming
// in, and once the coins have been claimed.
Button* ResultScreenControl(const UIManager& ui);

}  // namespace tidora
