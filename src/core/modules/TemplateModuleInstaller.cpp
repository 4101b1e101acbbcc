/*
 * Turns an instantiated module template into a working module: the container moves into a
 * ModuleContext on the object, that context is bound back into the container, and the module's
 * bindings are installed last.
 */
#include "core/modules/TemplateModuleInstaller.h"

#include "core/modules/ModuleBindings.h"
#include "core/modules/ModuleContext.h"
#include "platform/content/ComponentTypes.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

bool TemplateModuleInstaller::Install(std::unique_ptr<DependencyContainer> container) {
    if (m_installed || !container) {
        Log::ErrorFormat("Module template '{0}' is installed already", Object().Name());
        return false;
    }
    m_installed = true;
    // Taken before the move: the container stays where it is on the heap, so this reference holds
    // while the unique_ptr changes hands.
    DependencyContainer& moduleContainer = *container;
    auto& context = Object().AddComponent<ModuleContext>(std::move(container), ModuleContext::Kind::Object);
    // Not owning: the context owns the container, which must not keep the context alive.
    moduleContainer.Bind<ModuleContext>().FromInstance(
        std::shared_ptr<ModuleContext>(std::shared_ptr<void>(), &context));
    // Runs after the context is bound, so that the module's parts can resolve ModuleContext.
    ModuleBindings::Install(moduleContainer, {&Object()});
    return true;
}

void TemplateModuleInstaller::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<TemplateModuleInstaller>("Tidora.Core.Modules.TemplateModuleInstaller",
                                               "Tidora.Core.Modules");
    components.Add<TemplateModuleInstaller>(registry);
}

}  // namespace tidora
