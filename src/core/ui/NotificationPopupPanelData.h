#pragma once

#include <string>

#include "core/ui/UIPanelData.h"

namespace tidora {

class DependencyContainer;

// A message shown for a while. Made from the application container, it stays up for the
// CoreUIConfig's NotificationLifeTimeSeconds (2 seconds when no configuration is registered).
class NotificationPopupPanelData : public UIPanelData {
public:
    static constexpr float DEFAULT_LIFE_TIME = 2.0f;

    explicit NotificationPopupPanelData(DependencyContainer& app, std::string message = {});
    explicit NotificationPopupPanelData(std::string message, float lifeTime = DEFAULT_LIFE_TIME)
        : Message(std::move(message)), LifeTime(lifeTime) {}

    std::string Message;
    float LifeTime = DEFAULT_LIFE_TIME;
};

}  // namespace tidora
