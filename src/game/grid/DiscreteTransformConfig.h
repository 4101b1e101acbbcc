#pragma once

#include "core/modules/ConfigAsset.h"

namespace tidora {

class TypeRegistry;

// Motion tuning of the items: how high a dragged model floats above its cells, how fast it
// follows them, and how long the put-down slide lasts. A module's configuration binds it, so that
// the items of its levels take it when they are made.
class DiscreteTransformConfig : public ConfigAssetOf<DiscreteTransformConfig> {
public:
    static void RegisterType(TypeRegistry& registry);

    float UpOffset() const { return m_upOffset; }
    float LerpSpeed() const { return m_lerpSpeed; }
    float PutDuration() const { return m_putDuration; }

    float m_upOffset = 1;
    float m_lerpSpeed = 1;  // per second
    float m_putDuration = 0.1f;
};

}  // namespace tidora
