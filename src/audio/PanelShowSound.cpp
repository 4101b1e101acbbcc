/*
 * Plays a named sound when the panel on the same object is shown. Inject both finds the audio
 * manager and subscribes to the UI manager's show event, so shows announced before it are missed.
 */
#include "audio/PanelShowSound.h"

#include "audio/IAudioManager.h"
#include "core/ui/UIManager.h"
#include "core/ui/UIPanel.h"
#include "platform/container/DependencyContainer.h"
#include "platform/content/ComponentTypes.h"
#include "platform/log/Log.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

void PanelShowSound::Inject(DependencyContainer& container) {
    m_audioManager = container.TryResolve<IAudioManager>();
    const std::shared_ptr<UIManager> ui = container.TryResolve<UIManager>();
    if (!ui) {
        Log::WarningFormat("PanelShowSound on {0}: no UI manager tells it when the panel shows",
                           Object().Name());
        return;
    }
    // The manager announces every panel; this one answers only to the panel on its own object.
    m_shown = ui->EventPanelShow.Subscribe([this](UIPanel& panel) {
        // Objects are compared by address, so another panel with an equal name does not set off
        // the sound.
        if (&panel.Object() == &Object() && m_audioManager) {
            m_audioManager->PlaySound(m_soundName, 1, 0);
        }
    });
}

void PanelShowSound::OnDestroyed() {
    // The handler captures this object, while the event belongs to the UI manager, which may live
    // longer.
    m_shown.Dispose();
}

void PanelShowSound::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<PanelShowSound>("Tidora.Audio.PanelShowSound", "Tidora.Audio")
        .Field("soundName", &PanelShowSound::m_soundName);
    components.Add<PanelShowSound>(registry);
}

}  // namespace tidora
