/*
 * Puts one loaded 3D model at a time into a UI holder. A show first clears the former model, then
 * finds the template in the catalogue, starts its load and hands the finished instance to the
 * holder. Clear serves both the next show and the hide: it releases a finished instance, or
 * arranges the release of one still loading.
 */
#include "gamecore/result/Model3DWidget.h"

#include "core/ui/UI3DObject.h"
#include "platform/container/DependencyContainer.h"
#include "platform/content/AssetSystem.h"
#include "platform/content/ComponentTypes.h"
#include "platform/log/Log.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

namespace {

// Goes through the whole tree, so that the model's children end up on the holder's layer along
// with its root.
void SetLayerOfTree(SceneObject& object, int layer) {
    object.SetLayer(layer);
    for (SceneObject* child : object.Children()) {
        SetLayerOfTree(*child, layer);
    }
}

}  // namespace

void Model3DWidget::Inject(DependencyContainer& container) {
    m_assets = container.TryResolve<AssetSystem>();
    m_container = &container;
}

void Model3DWidget::ShowWidget(UIPanelDataPtr widgetData, bool immediate) {
    UiAnimatedWidgetOf::ShowWidget(std::move(widgetData), immediate);
    // Comes before the checks below, so that a record without a model still removes the former
    // one.
    Clear();
    UI3DObject* holder = m_holder.Get();
    if (!Data() || Data()->Model3d.empty() || holder == nullptr) {
        return;
    }
    if (!m_assets || m_container == nullptr) {
        Log::WarningFormat("Model widget {0}: no asset system, the model is not shown", Name());
        return;
    }
    const std::string& name = Data()->Model3d;
    // Text in the form of an asset key is looked up only as a key, with no second try by name.
    const CatalogEntry* entry = AssetKey::IsValidText(name) ? m_assets->Catalog().FindByKey(AssetKey(name))
                                                            : m_assets->Catalog().FindByName(name);
    if (entry == nullptr) {
        Log::WarningFormat("Model widget {0}: the catalogue has no template {1}", Name(), name);
        return;
    }
    m_load = m_assets->InstantiateTemplate(entry->key, &holder->Object(), *m_container);
    m_loadDone = m_load->WhenDone([this](const AssetLoad& load) {
        // Looked up again, because the holder may have gone while the template was loading.
        UI3DObject* slot = m_holder.Get();
        SceneObject* model = load.Instance();
        if (slot == nullptr || model == nullptr) {
            return;
        }
        if (SceneObject* placed = slot->Setup(model, false)) {
            SetLayerOfTree(*placed, slot->Object().Layer());
        }
    });
}

void Model3DWidget::HideWidget(bool immediate) {
    Clear();
    UiAnimatedWidgetOf::HideWidget(immediate);
}

void Model3DWidget::Clear() {
    // Disposed first, so that a load finishing later no longer places its model in the holder.
    m_loadDone.Dispose();
    if (m_load && m_assets) {
        if (SceneObject* instance = m_load->Instance()) {
            m_assets->ReleaseInstance(*instance);
        } else if (!m_load->IsDone()) {
            // Still loading: its instance goes as soon as it is made.
            std::weak_ptr<AssetSystem> assets = m_assets;
            // The callback captures only a weak reference to the asset system and nothing of the
            // widget. Its subscription is kept in m_dropped because the next show reuses
            // m_loadDone.
            m_dropped.push_back(m_load->WhenDone([assets](const AssetLoad& load) {
                const std::shared_ptr<AssetSystem> system = assets.lock();
                if (SceneObject* instance = load.Instance(); system && instance) {
                    system->ReleaseInstance(*instance);
                }
            }));
        }
    }
    m_load.reset();
    if (UI3DObject* holder = m_holder.Get()) {
        holder->ClearModel();
    }
}

void Model3DWidget::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<Model3DWidget>("Orvel.ResultScreen.UI.Widgets.Model3DWidget", "Orvel.ResultScreen")
        .Base<UiAnimatedWidget>();
    components.Add<Model3DWidget>(registry)
        .Reference("m_animator", &Model3DWidget::m_animator)
        .Reference("m_holder", &Model3DWidget::m_holder);
}

}  // namespace tidora
