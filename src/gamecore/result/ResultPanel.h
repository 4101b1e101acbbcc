#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/ui/UIPanel.h"
#include "core/ui/UiAnimatedWidget.h"
#include "gamecore/result/ResultPanelData.h"
#include "platform/scene/ObjectRef.h"

namespace tidora {

class ComponentTypes;
class IAudioManager;
class TypeRegistry;

// The panel after a play: its widgets, in queues, show the session's widget records. The queues
// run side by side; within one queue a widget is shown only when the one before it has hidden
// (an accuracy bar that fills and goes, then the stars in its place). A widget that needs a record
// the session does not hold is left out of its queue. The panel hides through its widgets (the
// next control, the coins widget).
//
// Content fields: "m_rays" (the decoration behind the card, shown while the panel is up) and
// "m_resultWidgetQueues", a list of widget references each with its queue's number:
// [{"$ref": "ResultPanel/Card/Title", "queue": 0}, ...]; a queue's widgets run in list order;
// "m_winSoundName" (an entry of the audio table played as a won session shows; empty plays nothing).
class ResultPanel : public UiPanel<ResultPanelData> {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    using ResultWidgetQueue = std::vector<ObjectRef<UiAnimatedWidget>>;

    const std::vector<ResultWidgetQueue>& ResultWidgetQueues() const { return m_resultWidgetQueues; }
    void AddToQueue(size_t queue, UiAnimatedWidget& widget);
    void ClearQueues() { m_resultWidgetQueues.clear(); }
    SceneObject* Rays() const { return m_rays.Get(); }
    void SetRays(SceneObject* rays) { m_rays = ObjectRef<SceneObject>(rays); }

    void Inject(DependencyContainer& container) override;
    void ShowPanel(bool showInstant) override;
    void HidePanel(bool hideInstant) override;

    const std::string& WinSoundName() const { return m_winSoundName; }

    // The first record of the session that `widget` takes; null when it needs none or there is none.
    UIPanelDataPtr RecordFor(const UiAnimatedWidget& widget) const;

private:
    void ShowQueue(const ResultWidgetQueue& queue);
    void DropChains();

    ObjectRef<SceneObject> m_rays;
    std::string m_winSoundName;
    std::shared_ptr<IAudioManager> m_audioManager;
    std::vector<ResultWidgetQueue> m_resultWidgetQueues;
    // The widgets whose hide brings on the next one of their queue; their subscriptions are kept
    // under the widget.
    std::vector<const UiAnimatedWidget*> m_chained;
};

}  // namespace tidora
