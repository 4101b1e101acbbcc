#pragma once

#include <memory>

namespace tidora {

// The data a panel is shown with. Panels that need data derive their own record from this one and
// read it back typed through UiPanel<T>::Data(); panels shown without data get null.
class UIPanelData {
public:
    virtual ~UIPanelData() = default;
};

using UIPanelDataPtr = std::shared_ptr<UIPanelData>;

}  // namespace tidora
