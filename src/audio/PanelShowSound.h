#pragma once

#include <memory>
#include <string>

#include "platform/reactive/Disposable.h"
#include "platform/scene/Component.h"

namespace tidora {

class ComponentTypes;
class DependencyContainer;
class IAudioManager;
class TypeRegistry;

// Plays a named effect of the audio table each time the panel on its object is shown by the UI
// manager: the pop-in of popups and result screens.
//
// Content fields: "soundName" (an entry of the audio table; empty plays nothing).
class PanelShowSound : public Component {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    void Inject(DependencyContainer& container);

    const std::string& SoundName() const { return m_soundName; }

protected:
    void OnDestroyed() override;

private:
    std::shared_ptr<IAudioManager> m_audioManager;
    std::string m_soundName;
    Disposable m_shown;
};

}  // namespace tidora
