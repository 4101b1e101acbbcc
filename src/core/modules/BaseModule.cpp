/*
 * Drives a part through binding, initialising, loading, showing and hiding, calling the subclass
 * hooks at fixed points on the way. Loading and showing may finish later: the caller's callback is
 * stored, and the step is over when OnAssetsLoaded or OnShowed is called. The stage set here
 * decides under which key a subscription is filed and so when it is released.
 */
#include "core/modules/BaseModule.h"

#include "core/commands/TypeName.h"

namespace tidora {

std::string BaseModule::TypeName() const {
    return ReadableTypeName(typeid(*this));
}

void BaseModule::InstallBindings(DependencyContainer& container) {
    m_container = &container;
    BindBaseClass(container, {});
    OnBindingBase();
    if (IsBaseClassItself()) {
        // The framework base classes declare no interfaces of their own: nothing more to bind.
        OnBindingBaseInterfaces();
        return;
    }
    BindBaseClass(container, TypeName());
    OnBindingBaseWithId();
    OnBindingInherited(container);
}

void BaseModule::Init(DependencyContainer& container) {
    m_container = &container;
    m_signalBus = container.TryResolve<SignalBus>();
    OnInjected(container);
    m_stage = SubscriptionStage::Inactive;
    OnInit();
}

void BaseModule::LoadAssets(std::shared_ptr<AbstractArgs> args, LoadCallback callback) {
    m_loadCallback = std::move(callback);
    m_baseArgs = args ? std::move(args) : CreateDefaultArgs();
    m_loadingAssets.SetValue(true);
    OnLoadAssets();
}

void BaseModule::OnAssetsLoaded(bool result) {
    if (m_loadCallback) {
        LoadCallback callback = m_loadCallback;  // the callback may load the part again
        callback(result, *this);
    }
}

void BaseModule::Show(std::function<void()> showCallback) {
    m_showCallback = std::move(showCallback);
    // The stage changes before OnShow, so that subscriptions made in that hook are filed under
    // Show and released by Hide.
    m_stage = SubscriptionStage::Show;
    OnShow();
    m_isShowed.SetValue(true);
}

void BaseModule::OnShowed() {
    if (m_showCallback) {
        std::function<void()> callback = m_showCallback;
        callback();
    }
}

void BaseModule::Hide() {
    m_isShowed.SetValue(false);
    m_subscribersContainer.FreeSubscribers(SubscriptionStage::Show);
    OnHide();
    // The arguments go only after OnHide, which can still read them. A caller that wants to show
    // the part with them again must copy the pointer before it calls Hide.
    m_baseArgs = nullptr;
    m_stage = SubscriptionStage::Inactive;
}

void BaseModule::OnDestroyed() {
    if (m_stage == SubscriptionStage::None) {
        return;  // never initialised
    }
    OnDeInit();
    m_subscribersContainer.FreeSubscribers(SubscriptionStage::Inactive);
    m_stage = SubscriptionStage::None;
}

}  // namespace tidora
