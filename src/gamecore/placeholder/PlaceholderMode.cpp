/*
 * Ends a shown mode at the timer or at a lifted finger, whichever comes first, through one shared
 * Complete. m_playing lets only the first of them count, and m_watches holds both so that HideMode
 * ends them together.
 */
#include "gamecore/placeholder/PlaceholderMode.h"

#include "platform/engine/Engine.h"
#include "platform/scene/ObjectRef.h"

namespace tidora {

void PlaceholderMode::ShowMode() {
    HideMode();
    m_playing = true;
    const bool timed = m_completeAfterSeconds > 0;
    if (!timed && !m_completeOnTap) {
        Complete();
        return;
    }
    ObjectRef<PlaceholderMode> self(*this);
    if (timed) {
        m_watches += GetEngine().Loop().After(m_completeAfterSeconds, [self] {
            if (self) {
                self->Complete();
            }
        });
    }
    if (m_completeOnTap) {
        m_watches += GetEngine().Input().EventFingerUp.Subscribe([self](const Finger&) {
            if (self) {
                self->Complete();
            }
        });
    }
}

void PlaceholderMode::HideMode() {
    m_playing = false;
    m_watches.Dispose();
}

void PlaceholderMode::Complete() {
    if (!m_playing) {
        return;
    }
    // Hidden before the event is raised, so a listener that shows this mode again does not have
    // that showing undone.
    HideMode();
    EventModeCompleted.Raise(*this);
}

}  // namespace tidora
