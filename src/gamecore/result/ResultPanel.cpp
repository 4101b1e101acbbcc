/*
 * Presents a finished session by running several queues of widgets. ShowPanel hides widgets that
 * are still active, then gives each queue to ShowQueue, which pairs widgets with records through
 * RecordFor, links neighbours and starts the first. From there the widgets drive the sequence: a
 * change of their shown state from true to false triggers the next one. HidePanel must cut those
 * links before it hides the widgets. The links are subscriptions keyed by widget, and m_chained
 * remembers which keys to free.
 */
#include "gamecore/result/ResultPanel.h"

#include <memory>

#include "audio/IAudioManager.h"
#include "platform/container/DependencyContainer.h"
#include "platform/content/ComponentTypes.h"
#include "platform/log/Log.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

// Missing queues are created up to the given number: adding to queue 2 of an empty panel leaves 0
// and 1 empty, and ShowQueue returns at once for those.
void ResultPanel::AddToQueue(size_t queue, UiAnimatedWidget& widget) {
    if (m_resultWidgetQueues.size() <= queue) {
        m_resultWidgetQueues.resize(queue + 1);
    }
    m_resultWidgetQueues[queue].emplace_back(&widget);
}

// Null has two meanings here, no record needed or none found; ShowQueue tells them apart by asking
// for RequiredPanelDataType again. Records are not used up, so two widgets that take the same
// record both get it.
UIPanelDataPtr ResultPanel::RecordFor(const UiAnimatedWidget& widget) const {
    if (!Data() || !Data()->Args || widget.RequiredPanelDataType() == nullptr) {
        return nullptr;
    }
    for (const UIPanelDataPtr& record : Data()->Args->WidgetArgs()) {
        if (record && widget.TakesData(*record)) {
            return record;
        }
    }
    return nullptr;
}

void ResultPanel::Inject(DependencyContainer& container) {
    UIPanel::Inject(container);
    m_audioManager = container.TryResolve<IAudioManager>();
}

void ResultPanel::ShowPanel(bool showInstant) {
    UIPanel::ShowPanel(showInstant);
    if (SceneObject* rays = m_rays.Get()) {
        rays->SetActive(true);
    }
    for (const ResultWidgetQueue& queue : m_resultWidgetQueues) {
        for (const ObjectRef<UiAnimatedWidget>& entry : queue) {
            UiAnimatedWidget* widget = entry.Get();
            // Hidden instantly, so a widget left active in the scene or by an earlier show does
            // not appear before its turn.
            if (widget && widget->Object().IsActiveInHierarchy()) {
                widget->HideWidget(true);
            }
        }
    }
    if (!Data() || !Data()->Args) {
        Log::WarningFormat("Result panel {0} was shown without a session; its widgets stay hidden", Name());
        return;
    }
    if (Data()->Args->IsWin && m_audioManager) {
        m_audioManager->PlaySound(m_winSoundName);
    }
    for (const ResultWidgetQueue& queue : m_resultWidgetQueues) {
        ShowQueue(queue);
    }
}

void ResultPanel::ShowQueue(const ResultWidgetQueue& queue) {
    struct Entry {
        UiAnimatedWidget* widget;
        UIPanelDataPtr record;
    };
    // Widgets are filtered before they are linked, so a skipped one leaves no gap: for A, B, C
    // with no record for B, A is linked straight to C.
    std::vector<Entry> shown;
    for (const ObjectRef<UiAnimatedWidget>& ref : queue) {
        UiAnimatedWidget* widget = ref.Get();
        if (widget == nullptr) {
            continue;
        }
        UIPanelDataPtr record = RecordFor(*widget);
        // Only a widget that asks for a record and finds none is dropped; one that needs none is
        // shown with null.
        if (widget->RequiredPanelDataType() != nullptr && !record) {
            continue;
        }
        shown.push_back({widget, std::move(record)});
    }
    if (shown.empty()) {
        return;
    }
    // The links are made before the first widget shows: a widget that hides itself while it is
    // being shown still brings on the next one.
    for (size_t i = 1; i < shown.size(); ++i) {
        UiAnimatedWidget* before = shown[i - 1].widget;
        UiAnimatedWidget* next = shown[i].widget;
        // Later widgets stay switched off until their link fires, which switches them on again
        // before showing them.
        next->Object().SetActive(false);
        // Only a change from shown to hidden counts as the end of a turn. Starting at false means
        // a false reported before the first show is ignored: of the reports false, true, false,
        // the last alone brings on the next widget. The flag is shared, so copies of the callback
        // see the same value.
        auto wasShown = std::make_shared<bool>(false);
        ObjectRef<UiAnimatedWidget> nextRef(next);
        UIPanelDataPtr record = shown[i].record;
        Subscribers().Subscribe(before->SubscribeIsShowed([wasShown, nextRef, record](const bool& isShowed) {
            const bool hidden = *wasShown && !isShowed;
            *wasShown = isShowed;
            if (!hidden) {
                return;
            }
            // The widget is looked up through its reference when the link fires, because it may be
            // gone by then.
            if (UiAnimatedWidget* widget = nextRef.Get()) {
                widget->Object().SetActive(true);
                widget->ShowWidget(record, false);
            }
        }),
                                SubscriberKey(before));
        m_chained.push_back(before);
    }
    shown.front().widget->Object().SetActive(true);
    shown.front().widget->ShowWidget(shown.front().record, false);
}

void ResultPanel::DropChains() {
    for (const UiAnimatedWidget* widget : m_chained) {
        Subscribers().FreeSubscribers(SubscriberKey(widget));
    }
    m_chained.clear();
}

void ResultPanel::HidePanel(bool hideInstant) {
    // The links go first; otherwise hiding a widget below would look like the end of its turn and
    // show the next one on a panel that is closing.
    DropChains();
    for (const ResultWidgetQueue& queue : m_resultWidgetQueues) {
        for (const ObjectRef<UiAnimatedWidget>& entry : queue) {
            // Unlike the reset in ShowPanel, this touches only widgets that count as shown and
            // passes hideInstant on, so they can animate out with the panel.
            if (UiAnimatedWidget* widget = entry.Get(); widget && widget->IsShowed()) {
                widget->HideWidget(hideInstant);
            }
        }
    }
    if (SceneObject* rays = m_rays.Get()) {
        rays->SetActive(false);
    }
    UIPanel::HidePanel(hideInstant);
}

void ResultPanel::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<ResultPanel>("Orvel.ResultScreen.UI.Panels.ResultPanel", "Orvel.ResultScreen")
        .Base<UIPanel>()
        .Field("m_winSoundName", &ResultPanel::m_winSoundName);
    components.Add<ResultPanel>(registry)
        .ReferenceList("m_animators", &UIPanel::Animators, &UIPanel::ClearAnimators, &UIPanel::AddAnimator)
        .Reference("m_rays", &ResultPanel::m_rays)
        .ReferenceList<UiAnimatedWidget>(
            "m_resultWidgetQueues",
            [](ResultPanel& panel, UiAnimatedWidget& widget, const Json& entry) {
                // An entry without "queue" goes to queue 0. One that is not an integer or is
                // negative is logged and refused before the conversion to an unsigned size.
                const Json* queue = entry.is_object() && entry.contains("queue") ? &entry["queue"] : nullptr;
                if (queue != nullptr && (!queue->is_number_integer() || queue->get<int>() < 0)) {
                    Log::ErrorFormat("Result panel {0}: a widget's queue must be a number from 0",
                                     panel.Name());
                    return false;
                }
                panel.AddToQueue(queue ? queue->get<size_t>() : 0, widget);
                return true;
            },
            [](ResultPanel& panel) { panel.ClearQueues(); },
            [](const ResultPanel& panel) {
                // Lists the references in the same form they are read in. The queue number is
                // written with each one, so widgets in queues 0 and 2 come back in 0 and 2;
                // references to missing widgets are left out.
                std::vector<ReferenceTarget> targets;
                for (size_t index = 0; index < panel.m_resultWidgetQueues.size(); ++index) {
                    for (const ObjectRef<UiAnimatedWidget>& ref : panel.m_resultWidgetQueues[index]) {
                        if (UiAnimatedWidget* widget = ref.Get()) {
                            targets.push_back(
                                ReferenceTarget{&widget->Object(), widget, Json{{"queue", index}}});
                        }
                    }
                }
                return targets;
            });
}

}  // namespace tidora
