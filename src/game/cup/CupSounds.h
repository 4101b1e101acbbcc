#pragma once

#include <memory>
#include <string_view>

#include "platform/reactive/Disposable.h"
#include "platform/scene/Component.h"

namespace tidora {

class ComponentTypes;
class DependencyContainer;
class IAudioManager;
class TypeRegistry;

// The sounds of playing a cup: an item lifted, set down, sent back to the ribbon, and the cup filled
// to its pass mark. It sits on the cup's object beside its CupController and listens from the start.
class CupSounds : public Component {
public:
    // Makes the type known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    void Inject(DependencyContainer& container);

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    void Play(std::string_view sound) const;

    std::shared_ptr<IAudioManager> m_audioManager;
    DisposableGroup m_subscriptions;
};

}  // namespace tidora
