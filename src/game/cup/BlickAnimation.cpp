/*
 * Runs one float of a renderer's material from a start to an end value with a tween. Creation,
 * SetRenderer and PlayAnimation each put the start value on the material, and the tween's steps
 * write through the same SetBlickFactor. One tween handle is kept, killed before a replay and on
 * destruction.
 */
#include "game/cup/BlickAnimation.h"

#include "platform/content/ComponentTypes.h"
#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tweens.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

void BlickAnimation::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<BlickAnimation>("Tidora.Game.Cup.BlickAnimation", "Tidora.Game")
        .Field("m_fromBlickFactor", &BlickAnimation::m_fromBlickFactor)
        .Field("m_toBlickFactor", &BlickAnimation::m_toBlickFactor)
        .Field("m_animDuration", &BlickAnimation::m_animDuration);
    components.Add<BlickAnimation>(registry).Reference("m_renderer", &BlickAnimation::m_renderer);
}

void BlickAnimation::SetRenderer(MeshRenderer* renderer) {
    m_renderer = ObjectRef<MeshRenderer>(renderer);
    // Written at once, because OnCreated does nothing when there is no renderer yet.
    SetBlickFactor(m_fromBlickFactor);
}

// Nothing is written to the material here; a new start value shows at the next PlayAnimation or
// SetRenderer.
void BlickAnimation::SetRange(float from, float to, float duration) {
    m_fromBlickFactor = from;
    m_toBlickFactor = to;
    m_animDuration = duration;
}

void BlickAnimation::SetBlickFactor(float value) {
    if (MeshRenderer* renderer = m_renderer.Get()) {
        // Its own material: a shared one would shine on every surface that uses it.
        renderer->EditMaterial().SetFloat(BLICK_FACTOR, value);
    }
}

float BlickAnimation::CurrentBlickFactor() const {
    const MeshRenderer* renderer = m_renderer.Get();
    // Reading needs no material of the renderer's own, so EditMaterial is not used; 0 also stands
    // for no renderer or no material.
    return renderer && renderer->SharedMaterial() ? renderer->SharedMaterial()->GetFloat(BLICK_FACTOR) : 0.0f;
}

void BlickAnimation::PlayAnimation() {
    // Killed before the reset, so that an earlier run cannot write over the start value.
    m_tween.Kill();
    SetBlickFactor(m_fromBlickFactor);
    // Each step tests this reference, so one that comes after the component is gone writes
    // nothing.
    ObjectRef<BlickAnimation> self(this);
    m_tween = tweens::Value<float>(GetEngine().Tweens(), m_fromBlickFactor, m_toBlickFactor, m_animDuration,
                                   [self](float value) {
                                       if (self) {
                                           self->SetBlickFactor(value);
                                       }
                                   })
                  .BindTo(*this);
}

}  // namespace tidora
