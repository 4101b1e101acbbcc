#pragma once

#include <memory>
#include <vector>

#include "core/ui/UI3DObject.h"
#include "core/ui/UiAnimatedWidget.h"
#include "gamecore/result/ResultWidgetData.h"
#include "platform/reactive/Disposable.h"
#include "platform/scene/ObjectRef.h"

namespace tidora {

class AssetLoad;
class AssetSystem;
class ComponentTypes;
class DependencyContainer;
class TypeRegistry;
class UI3DObject;

// A 3D model in the result panel: the record's object template (by asset key or catalogue name)
// is made once it has loaded and fitted into the holder, on the holder's layer. Hiding clears it;
// a template still loading is dropped.
//
// Content fields: "m_holder" (the 3D-in-UI holder), "m_animator".
class Model3DWidget : public UiAnimatedWidgetOf<ModelData> {
public:
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    void Inject(DependencyContainer& container);
    void ShowWidget(UIPanelDataPtr widgetData, bool immediate) override;
    void HideWidget(bool immediate) override;

    ObjectRef<UI3DObject> m_holder;

private:
    void Clear();

    std::shared_ptr<AssetSystem> m_assets;
    DependencyContainer* m_container = nullptr;
    std::shared_ptr<AssetLoad> m_load;
    Disposable m_loadDone;
    std::vector<Disposable> m_dropped;
};

}  // namespace tidora
