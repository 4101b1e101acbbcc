#pragma once

#include <string_view>

#include "platform/math/Color.h"

namespace tidora {

// Named colours and floats that clips may drive, implemented by a component of the target object
// (an image, a material holder...). The getters let a clip that keys only some channels of a
// colour keep the others.
class IAnimatedProperties {
public:
    virtual ~IAnimatedProperties() = default;

    virtual Color GetColor(std::string_view name) const = 0;
    virtual void SetColor(std::string_view name, Color color) = 0;
    virtual float GetFloat(std::string_view name) const = 0;
    virtual void SetFloat(std::string_view name, float value) = 0;
};

}  // namespace tidora
