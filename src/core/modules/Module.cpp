/*
 * Switches a module's camera and environment with its shown state and reports when loading and
 * showing are done. A module that is not dependent reports both at once; otherwise the report is
 * left to others.
 */
#include "core/modules/Module.h"

namespace tidora {

namespace {

template <typename Base>
void BindAsBase(BaseModule& part, DependencyContainer& container, const std::string& id) {
    // The static casts check nothing at run time, so `part` must really be a Base, as it is when
    // BindBaseClass passes a Module.
    auto self = std::static_pointer_cast<Base>(std::static_pointer_cast<BaseModule>(part.shared_from_this()));
    container.Bind<Base>().WithId(id).FromInstance(self);
}

}  // namespace

void Module::OnInjected(DependencyContainer& container) {
    if (std::shared_ptr<ModuleContext> context = container.TryResolve<ModuleContext>()) {
        m_context = ObjectRef<ModuleContext>(context.get());
    }
}

void Module::OnLoadAssets() {
    if (!m_dependent) {
        OnAssetsLoaded(true);
    }
}

void Module::OnShow() {
    // Applied first, so the camera and environment are already switched on when OnShowed reports.
    ApplyShowState(true);
    if (!m_dependent) {
        OnShowed();
    }
}

void Module::ApplyShowState(bool shown) {
    if (Camera* camera = m_camera.Get()) {
        camera->SetEnabled(shown);
    }
    if (SceneObject* environment = m_environment.Get()) {
        environment->SetActive(shown);
    }
}

void Module::BindBaseClass(DependencyContainer& container, const std::string& id) {
    BindAsBase<Module>(*this, container, id);
}

}  // namespace tidora
