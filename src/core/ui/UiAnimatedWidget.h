#pragma once

#include <functional>
#include <memory>
#include <typeinfo>

#include "core/ui/UIPanelAnimator.h"
#include "core/ui/UIPanelData.h"
#include "platform/log/Log.h"
#include "platform/reactive/Disposable.h"
#include "platform/reactive/Observable.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace tidora {

class ComponentTypes;
class TypeRegistry;

class UIPanelAnimator;

// A part of a screen that is shown and hidden on its own, with data, through one animated part
// (played like a panel's). Widgets start hidden.
//
// Content field: "m_animator" (the UIPanelAnimator; the object's own when not set).
class UiAnimatedWidget : public Component {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    UIPanelAnimator* WidgetAnimator() const { return m_animator.Get(); }
    void SetAnimator(UIPanelAnimator* animator) { m_animator = ObjectRef<UIPanelAnimator>(animator); }

    bool IsShowed() const { return m_isShowed.Value(); }
    // Told the current value at once and every change after.
    Disposable SubscribeIsShowed(std::function<void(const bool&)> onValue) {
        return m_isShowed.Subscribe(std::move(onValue));
    }
    const UIPanelDataPtr& BaseData() const { return m_baseData; }

    // The data class the widget is shown with; null when it takes any.
    virtual const std::type_info* RequiredPanelDataType() const { return nullptr; }
    // Whether `record` is of the data class the widget needs (or derives from it).
    virtual bool TakesData(const UIPanelData& record) const {
        return RequiredPanelDataType() == nullptr || typeid(record) == *RequiredPanelDataType();
    }
    virtual void ShowWidget(UIPanelDataPtr widgetData, bool immediate);
    virtual void HideWidget(bool immediate);

protected:
    void OnCreated() override;

    ObjectRef<UIPanelAnimator> m_animator;  // content names it for subclasses too

private:
    ObservableValue<bool> m_isShowed{false};
    UIPanelDataPtr m_baseData;
};

// A widget shown with data of class T. Data of another class is logged and leaves Data() null.
template <typename T>
class UiAnimatedWidgetOf : public UiAnimatedWidget {
public:
    const std::shared_ptr<T>& Data() const { return m_data; }

    const std::type_info* RequiredPanelDataType() const override { return &typeid(T); }
    bool TakesData(const UIPanelData& record) const override {
        return dynamic_cast<const T*>(&record) != nullptr;
    }
    void ShowWidget(UIPanelDataPtr widgetData, bool immediate) override {
        UiAnimatedWidget::ShowWidget(widgetData, immediate);
        m_data = std::dynamic_pointer_cast<T>(widgetData);
        if (widgetData && !m_data) {
            Log::ErrorFormat("Widget {0} was given data of another type than it takes", Name());
        }
    }
    void HideWidget(bool immediate) override {
        UiAnimatedWidget::HideWidget(immediate);
        m_data.reset();
    }

private:
    std::shared_ptr<T> m_data;
};

}  // namespace tidora
