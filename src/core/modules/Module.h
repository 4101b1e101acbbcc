#pragma once

#include "core/modules/BaseModule.h"
#include "core/modules/DependedUiBase.h"
#include "core/modules/ModuleContext.h"
#include "core/modules/ModuleViewBase.h"
#include "platform/camera/Camera.h"
#include "platform/scene/ObjectRef.h"

namespace tidora {

// The main part of a module; its class name is the module's name. Its camera and environment
// (either may be absent) are on only while the module is shown. A dependent module (one with a
// UI part) finishes loading and showing only when its UI reports; the UI marks it so.
class Module : public BaseModule {
public:
    bool Dependent() const { return m_dependent; }
    void SetDependent(bool dependent) { m_dependent = dependent; }
    // The context that holds the module (its scene's or its template instance's); null before
    // the module is installed.
    ModuleContext* Context() const { return m_context.Get(); }
    Camera* GetCamera() const { return m_camera.Get(); }
    SceneObject* Environment() const { return m_environment.Get(); }

    // Set in content: {"$ref": ...} fields "_camera" and "_environment".
    ObjectRef<Camera> m_camera;
    ObjectRef<SceneObject> m_environment;

protected:
    void OnInjected(DependencyContainer& container) override;
    void OnInit() override { ApplyShowState(IsShowed().Value()); }
    void OnLoadAssets() override;
    void OnShow() override;
    void OnHide() override { ApplyShowState(false); }
    void BindBaseClass(DependencyContainer& container, const std::string& id) override;
    bool IsBaseClassItself() const override { return typeid(*this) == typeid(Module); }

private:
    void ApplyShowState(bool shown);

    bool m_dependent = false;
    ObjectRef<ModuleContext> m_context;
};

}  // namespace tidora
