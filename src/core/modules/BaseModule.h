#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/utils/SubscribersContainer.h"
#include "core/utils/SubscriptionStage.h"
#include "platform/container/DependencyContainer.h"
#include "platform/container/SignalBus.h"
#include "platform/reactive/Observable.h"
#include "platform/scene/Component.h"

namespace tidora {

// The component base of every part of a module: the module itself, its view and its UI. Its life:
// installed into the module's container and initialised (stage Inactive), assets loaded, shown
// (stage Show), hidden (back to Inactive), destroyed (stage None). Subscriptions made through
// `Subscribe` are kept under the stage they were made in and end when that stage ends.
class BaseModule : public Component {
public:
    // Empty base of the arguments a module is shown with.
    class AbstractArgs {
    public:
        virtual ~AbstractArgs() = default;
    };
    using LoadCallback = std::function<void(bool result, BaseModule& module)>;

    SubscriptionStage CurrentSubscriptionStage() const { return m_stage; }
    const std::shared_ptr<AbstractArgs>& BaseArgs() const { return m_baseArgs; }
    ObservableValue<bool>& LoadingAssets() { return m_loadingAssets; }
    ObservableValue<bool>& IsShowed() { return m_isShowed; }
    const ObservableValue<bool>& IsShowed() const { return m_isShowed; }
    SubscribersContainer& Subscribers() { return m_subscribersContainer; }
    // The container the part was installed into; null before.
    DependencyContainer* Container() const { return m_container; }
    const std::shared_ptr<SignalBus>& GetSignalBus() const { return m_signalBus; }
    // The class name without namespace ("SettingsPanelModule").
    std::string TypeName() const;

    // Registers the part in its module's container under its base class, by name and as its own
    // class (see OnBindingInherited).
    void InstallBindings(DependencyContainer& container);
    // Run once the module's parts are all installed: takes what the part needs from the container,
    // then enters the stage Inactive and calls OnInit.
    void Init(DependencyContainer& container);

    void LoadAssets(std::shared_ptr<AbstractArgs> args, LoadCallback callback);
    void Show(std::function<void()> showCallback);
    void Hide();

    // Subscribes under the current stage, or under an explicit key.
    template <typename Observable, typename Callback>
    void Subscribe(Observable& observable, Callback callback) {
        m_subscribersContainer.Subscribe(observable, std::move(callback), m_stage);
    }
    template <typename Observable, typename Callback>
    void Subscribe(Observable& observable, Callback callback, SubscriberKey key) {
        m_subscribersContainer.Subscribe(observable, std::move(callback), key);
    }
    void FreeSubscribers() { m_subscribersContainer.FreeSubscribers(m_stage); }
    void FreeSubscribers(SubscriberKey key) { m_subscribersContainer.FreeSubscribers(key); }

protected:
    // Reports the end of the asset load to whoever asked for it.
    void OnAssetsLoaded(bool result);
    // Reports that the part has finished showing.
    void OnShowed();

    virtual void OnInjected(DependencyContainer& /*container*/) {}
    virtual void OnInit() {}
    virtual void OnDeInit() {}
    virtual std::shared_ptr<AbstractArgs> CreateDefaultArgs() { return nullptr; }
    virtual void OnLoadAssets() {}
    virtual void OnShow() {}
    virtual void OnHide() {}
    // Binds this part under its framework base class (Module, ModuleViewBase, DependedUiBase),
    // without or with the identifier.
    virtual void BindBaseClass(DependencyContainer& container, const std::string& id) = 0;
    // True when the part's own class is its framework base class itself.
    virtual bool IsBaseClassItself() const = 0;
    virtual void OnBindingBase() { OnAnyBindingBase(); }
    virtual void OnBindingBaseInterfaces() { OnAnyBindingBase(); }
    virtual void OnBindingBaseWithId() { OnAnyBindingBase(); }
    virtual void OnAnyBindingBase() {}
    // Binds the part's own class (with its interfaces) and its concrete ancestors below the base
    // class; concrete parts call BindInherited<Self>(container).
    virtual void OnBindingInherited(DependencyContainer& container) = 0;

    // The part as a shared object of its own class `Self`, bound as Self and as Self's declared
    // `Interfaces` when it has any.
    template <typename Self>
    void BindInherited(DependencyContainer& container) {
        auto self = std::static_pointer_cast<Self>(shared_from_this());
        container.BindInterfacesAndSelfTo<Self>().FromInstance(self);
    }

    void OnDestroyed() override;

private:
    SubscriptionStage m_stage = SubscriptionStage::None;
    std::shared_ptr<AbstractArgs> m_baseArgs;
    ObservableValue<bool> m_loadingAssets{false};
    ObservableValue<bool> m_isShowed{false};
    SubscribersContainer m_subscribersContainer;
    LoadCallback m_loadCallback;
    std::function<void()> m_showCallback;
    std::shared_ptr<SignalBus> m_signalBus;
    DependencyContainer* m_container = nullptr;
};

}  // namespace tidora
