#pragma once

#include <memory>

#include "platform/container/DependencyContainer.h"
#include "platform/scene/Component.h"

namespace tidora {

class ComponentTypes;
class TypeRegistry;

// Sits on the root of a module's object template. Once the template is instantiated it takes the
// module's new container, keeps it on the instance (a ModuleContext) and installs the module's
// parts found below the root.
class TemplateModuleInstaller : public Component {
public:
    // Makes the type known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    // False (logged) when called a second time.
    bool Install(std::unique_ptr<DependencyContainer> container);
    bool IsInstalled() const { return m_installed; }

private:
    bool m_installed = false;
};

}  // namespace tidora
