/*
 * Reads the configured lifetime once, at construction, so later changes to the configuration do
 * not affect data that already exists.
 */
#include "core/ui/NotificationPopupPanelData.h"

#include "core/ui/CoreUIConfig.h"
#include "platform/container/DependencyContainer.h"

namespace tidora {

NotificationPopupPanelData::NotificationPopupPanelData(DependencyContainer& app, std::string message)
    : Message(std::move(message)) {
    if (const auto config = app.TryResolve<CoreUIConfig>()) {
        LifeTime = config->NotificationLifeTimeSeconds;
    }
}

}  // namespace tidora
