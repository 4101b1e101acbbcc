#pragma once

namespace tidora {

class Button;

// A coins widget of the result panel, as seen by whoever leaves the result screen the plain way
// (the headless player, the page's menu watch): the framework's coins widget and the game's
// pendulum both offer a decline control.
class ICoinsOfferWidget {
public:
    virtual ~ICoinsOfferWidget() = default;

    // The control that declines the offer and credits the plain amount, once it has appeared;
    // null before, and once the coins have been credited.
    virtual Button* DeclineControl() const = 0;
};

}  // namespace tidora
