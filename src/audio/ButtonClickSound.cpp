/*
 * Plays a named sound through the audio manager when the button on the same object is clicked. The
 * subscription made in OnCreated lasts until OnDestroyed.
 */
#include "audio/ButtonClickSound.h"

#include "audio/IAudioManager.h"
#include "platform/container/DependencyContainer.h"
#include "platform/content/ComponentTypes.h"
#include "platform/log/Log.h"
#include "platform/types/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiGraphic.h"  // completes the graphic reference that Button.h holds

namespace tidora {

void ButtonClickSound::Inject(DependencyContainer& container) {
    m_audioManager = container.TryResolve<IAudioManager>();
}

void ButtonClickSound::OnCreated() {
    Button* button = GetComponent<Button>();
    if (button == nullptr) {
        Log::WarningFormat("ButtonClickSound on {0}: the object has no button to listen to", Object().Name());
        return;
    }
    m_click = button->EventClick.Subscribe([this] {
        // Tested at each click, so without a manager the button simply stays silent.
        if (m_audioManager) {
            // A cooldown of 0 starts none, yet the click is still dropped while another effect's
            // cooldown runs.
            m_audioManager->PlaySound(m_soundName, 1, 0);
        }
    });
}

void ButtonClickSound::OnDestroyed() {
    // The handler captures this object and must not outlive it.
    m_click.Dispose();
}

void ButtonClickSound::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<ButtonClickSound>("Tidora.Audio.ButtonClickSound", "Tidora.Audio")
        .Field("soundName", &ButtonClickSound::m_soundName);
    components.Add<ButtonClickSound>(registry);
}

}  // namespace tidora
