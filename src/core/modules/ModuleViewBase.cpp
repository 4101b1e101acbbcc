/*
 * On injection, finds the module in a view's container; when asked, binds the view there under its
 * base class and the given identifier.
 */
#include "core/modules/ModuleViewBase.h"

#include "core/modules/Module.h"

namespace tidora {

void ModuleViewBase::OnInjected(DependencyContainer& container) {
    m_module = container.TryResolve<Module>();
}

void ModuleViewBase::BindBaseClass(DependencyContainer& container, const std::string& id) {
    auto self =
        std::static_pointer_cast<ModuleViewBase>(std::static_pointer_cast<BaseModule>(shared_from_this()));
    container.Bind<ModuleViewBase>().WithId(id).FromInstance(self);
}

}  // namespace tidora
