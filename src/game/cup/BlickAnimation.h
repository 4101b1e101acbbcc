#pragma once

#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"
#include "platform/tween/Tween.h"

namespace tidora {

class ComponentTypes;
class MeshRenderer;
class TypeRegistry;

// A shine sweeping across a surface: the renderer's own material has its "blick_factor" set to the
// start value when the component is made, and each play runs it from there to the end value.
class BlickAnimation : public Component {
public:
    static constexpr std::string_view BLICK_FACTOR = "blick_factor";

    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    void PlayAnimation();

    void SetRenderer(MeshRenderer* renderer);
    void SetRange(float from, float to, float duration);
    float FromBlickFactor() const { return m_fromBlickFactor; }
    float ToBlickFactor() const { return m_toBlickFactor; }
    // The factor the renderer's material has now.
    float CurrentBlickFactor() const;

protected:
    void OnCreated() override { SetBlickFactor(m_fromBlickFactor); }
    void OnDestroyed() override { m_tween.Kill(); }

private:
    void SetBlickFactor(float value);

    float m_fromBlickFactor = 0.4f;
    float m_toBlickFactor = -0.4f;
    float m_animDuration = 1;
    ObjectRef<MeshRenderer> m_renderer;
    Tween m_tween;
};

}  // namespace tidora
