#pragma once

#include "platform/scene/Component.h"

namespace tidora {

// Keeps its object (its root, for a child) across scene loads from the moment it starts.
class DontDestroyOnLoadComponent : public Component {
protected:
    void Start() override;
};

}  // namespace tidora
