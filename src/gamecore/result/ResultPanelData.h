#pragma once

#include <memory>
#include <utility>

#include "core/ui/UIPanelData.h"
#include "gamecore/states/SessionArgs.h"

namespace tidora {

// What the result panel is shown with: the session whose widget records its widgets show.
class ResultPanelData : public UIPanelData {
public:
    explicit ResultPanelData(std::shared_ptr<SessionArgs> args) : Args(std::move(args)) {}

    std::shared_ptr<SessionArgs> Args;
};

}  // namespace tidora
