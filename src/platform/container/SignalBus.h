#pragma once

// The signal bus: fire-and-forget messages between services (signals are
// plain structs whose names end in `Signal`, fired on the bus).
//
//   bus.DeclareSignal<AdsInitedSignal>();                           // in an installer
//   bus.DeclareSignal<ShowModuleSignal>(SignalSubscribers::Optional);
//   Disposable sub = bus.Subscribe<ShowModuleSignal>([](const ShowModuleSignal& s) { ... });
//   bus.Fire(ShowModuleSignal{operation, "GameCoreModule"});
//   bus.Fire<AdsInitedSignal>();
//
// - Firing or subscribing to an undeclared signal logs an error and does nothing.
// - Firing a declared signal whose subscribers are Required (the default) while it has none logs a
//   warning; Optional signals fire silently.
// - Handlers run synchronously in subscription order. A handler may unsubscribe itself or others
//   during a fire (a removed handler is not called afterwards), subscribe (first called by the next
//   fire), fire other signals or declare signals.
// - The Disposable returned by Subscribe ends the subscription; it stays safe after the bus is gone.
// Bound in the container by the core installer: `container.Bind<SignalBus>().AsSingle();`.
// Main thread only.

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "platform/container/TypeKey.h"
#include "platform/log/Log.h"
#include "platform/reactive/Disposable.h"
#include "platform/reactive/Event.h"

namespace tidora {

enum class SignalSubscribers { Required, Optional };

class SignalBus {
public:
    SignalBus() = default;
    SignalBus(const SignalBus&) = delete;
    SignalBus& operator=(const SignalBus&) = delete;

    // Declaring again only changes the subscriber option; subscriptions are kept.
    template <class S>
    void DeclareSignal(SignalSubscribers subscribers = SignalSubscribers::Required);
    template <class S>
    bool IsDeclared() const {
        return m_channels.find(di::TypeKeyOf<S>()) != m_channels.end();
    }

    template <class S>
    void Fire(const S& signal = S{}) {
        FireImpl<S>(signal, true);
    }
    // Like Fire but silent when S is undeclared; returns whether S is declared.
    template <class S>
    bool TryFire(const S& signal = S{}) {
        return FireImpl<S>(signal, false);
    }

    // `handler` is callable as handler(const S&) or handler().
    template <class S, class Handler>
    [[nodiscard]] Disposable Subscribe(Handler&& handler);

    template <class S>
    size_t SubscriberCount() const;
    size_t DeclaredCount() const { return m_channels.size(); }

private:
    struct ChannelBase {
        virtual ~ChannelBase() = default;
        SignalSubscribers subscribers = SignalSubscribers::Required;
    };
    template <class S>
    struct Channel final : ChannelBase {
        Event<const S&> event;
    };

    template <class S>
    Channel<S>* Find() const {
        auto it = m_channels.find(di::TypeKeyOf<S>());
        return it == m_channels.end() ? nullptr : static_cast<Channel<S>*>(it->second.get());
    }
    template <class S>
    bool FireImpl(const S& signal, bool logUndeclared);

    // Node-based map: channels never move while a handler runs.
    std::unordered_map<di::TypeKey, std::unique_ptr<ChannelBase>> m_channels;
};

template <class S>
void SignalBus::DeclareSignal(SignalSubscribers subscribers) {
    static_assert(std::is_class_v<S>, "a signal is a plain struct type");
    auto& slot = m_channels[di::TypeKeyOf<S>()];
    if (!slot) {
        slot = std::make_unique<Channel<S>>();
    }
    slot->subscribers = subscribers;
}

template <class S>
bool SignalBus::FireImpl(const S& signal, bool logUndeclared) {
    Channel<S>* channel = Find<S>();
    if (channel == nullptr) {
        if (logUndeclared) {
            Log::ErrorFormat("Fired undeclared signal {0}; declare it with DeclareSignal first",
                             di::TypeName<S>());
        }
        return false;
    }
    if (!channel->event.HasListeners()) {
        if (channel->subscribers == SignalSubscribers::Required) {
            Log::WarningFormat("Fired signal {0} with no subscribers", di::TypeName<S>());
        }
        return true;
    }
    channel->event.Raise(signal);
    return true;
}

template <class S, class Handler>
Disposable SignalBus::Subscribe(Handler&& handler) {
    Channel<S>* channel = Find<S>();
    if (channel == nullptr) {
        Log::ErrorFormat("Subscribed to undeclared signal {0}; declare it with DeclareSignal first",
                         di::TypeName<S>());
        return Disposable();
    }
    if constexpr (std::is_invocable_v<Handler&, const S&>) {
        return channel->event.Subscribe(std::function<void(const S&)>(std::forward<Handler>(handler)));
    } else {
        static_assert(std::is_invocable_v<Handler&>, "a signal handler takes (const S&) or nothing");
        return channel->event.Subscribe(
            [h = std::decay_t<Handler>(std::forward<Handler>(handler))](const S&) mutable { h(); });
    }
}

template <class S>
size_t SignalBus::SubscriberCount() const {
    Channel<S>* channel = Find<S>();
    return channel == nullptr ? 0 : channel->event.ListenerCount();
}

}  // namespace tidora
