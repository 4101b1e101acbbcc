#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "platform/tween/Ease.h"

namespace tidora {

enum class LoopType {
    Restart,   // each loop plays from the start again
    PingPong,  // every second loop plays backwards
};

// What `Kill` / `Complete` by id match: nothing, an integer or a string.
using TweenId = std::variant<std::monostate, int, std::string>;

class Sequence;
class TweenManager;

namespace detail {

class SequenceCore;

// The shared state of one tween: its settings, callbacks and playback position. Subclasses say
// what a tween writes (`Apply`) and what it reads when it starts (`Begin`). Owned by the tween
// manager while it runs and by every handle that names it.
class TweenCore {
public:
    // Times within this of a boundary count as on it, so that a 0.1 s tween ends on frame 6
    // although 0.1 has no exact binary form.
    static constexpr double TIME_EPSILON = 1e-6;
    // The easing of a tween that sets none (a sequence's own timeline is linear).
    static constexpr Ease DEFAULT_EASE = Ease::OutQuad;

    virtual ~TweenCore() = default;

    // ---- settings (fields are read by the manager and the makers)
    float duration = 0;  // one loop
    float delay = 0;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = DEFAULT_EASE;
    EaseFunction customEase;
    TweenId id;
    const void* target = nullptr;
    std::weak_ptr<const void> lifetime;
    bool bound = false;  // `lifetime` was given: the tween dies with it

    std::function<void()> onComplete;
    std::function<void()> onUpdate;
    std::function<void()> onKill;

    // ---- state
    bool IsActive() const { return m_state == State::Active; }
    bool IsComplete() const { return m_completed; }
    bool IsPaused() const { return m_paused; }
    void SetPaused(bool paused) { m_paused = paused; }
    bool IsNested() const { return m_parent != nullptr; }
    bool HasBegun() const { return m_begun; }
    bool IsTargetAlive() const { return !bound || !lifetime.expired(); }
    uint64_t CreatedFrame() const { return m_createdFrame; }
    void SetCreatedFrame(uint64_t frame) { m_createdFrame = frame; }
    void SetParent(SequenceCore* parent) { m_parent = parent; }
    SequenceCore* Parent() const { return m_parent; }

    // Time played after the delay, across loops.
    double Elapsed() const;
    // Delay plus every loop; one loop for an endless tween.
    double TotalDuration() const;
    virtual void SetRelative(bool relative);

    // ---- playback
    // Top level: moves the clock on by one frame's `delta` and plays; ends the tween when done.
    void Advance(float delta);
    // Shows the tween at `playTime` seconds after its delay (clamped to its length); begins it
    // first if needed. Returns whether that is the end of the last loop.
    bool Render(double playTime);
    // Inside a sequence: after each render, reports completion once per forward pass to the end.
    void NoteNestedRender(bool finished, bool forward);
    // Jumps to the end (of the current loop when endless), reports completion and ends.
    void CompleteNow();
    // Ends without completing: OnKill, and every nested tween ends too. Idempotent.
    void End();
    // Ends with no callback at all (the manager going away).
    void Abandon();
    // Drops callbacks and captured state so that nothing a callback holds is kept alive.
    virtual void Release();

protected:
    // Reads start values; called once, when the tween first plays.
    virtual void Begin() {}
    // Writes the tween's value at eased progress `t` (0 at the start, 1 at the end).
    virtual void Apply(float t) = 0;
    // Nested tweens end with their sequence.
    virtual void OnEnd() {}
    virtual void OnAbandon() {}

private:
    enum class State { Active, Ended };

    float EaseAt(float raw) const { return customEase ? customEase(raw) : Evaluate(ease, raw); }
    void ApplyRaw(float raw) {
        if (IsTargetAlive()) {
            Apply(EaseAt(raw));
        }
    }
    // Progress at the end of loop `index`: 0 for the backward loops of a ping-pong.
    float LoopEndRaw(int64_t index) const {
        return loopType == LoopType::PingPong && index % 2 == 1 ? 0.0f : 1.0f;
    }
    void Finish();

    State m_state = State::Active;
    bool m_paused = false;
    bool m_begun = false;
    bool m_completed = false;
    int64_t m_loop = -1;  // loop shown last, -1 before the first
    double m_playTime = 0;
    // Time advanced, kept as whole fixed steps plus the rest so that n steps of 1/60 s are n/60 s.
    int64_t m_fixedSteps = 0;
    double m_extraTime = 0;
    uint64_t m_createdFrame = 0;
    SequenceCore* m_parent = nullptr;
};

}  // namespace detail

// A handle to a running tween. Copies name the same tween; a handle stays safe to use after the
// tween ended (every call then does nothing) and an empty handle is fine too. Setters return the
// handle so they chain:
//
//     tweens::LocalMoveTo(node, target, 0.5f).SetEase(Ease::OutBack).OnComplete([this] { Land(); });
//
// A tween first plays on the frame after the one it was made in; settings may change until then.
// Callbacks: OnUpdate after each step, OnComplete once when the last loop ends (or on
// `Kill(true)` / `Complete()`), OnKill once when the tween is gone for whatever reason.
// Tweens inside a sequence are driven by it and cannot be killed, paused or completed alone.
class Tween {
public:
    // The easing of a tween that sets none.
    static constexpr Ease DEFAULT_EASE = detail::TweenCore::DEFAULT_EASE;

    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : m_core(std::move(core)) {}

    // Running or waiting for its delay or first frame (and not killed or completed).
    bool IsActive() const { return m_core && m_core->IsActive(); }
    // Active and not paused.
    bool IsPlaying() const { return IsActive() && !m_core->IsPaused(); }
    // Reached its end (played out, or completed on request).
    bool IsComplete() const { return m_core && m_core->IsComplete(); }
    explicit operator bool() const { return IsActive(); }

    // Stops the tween; with `complete`, it first jumps to its end and reports completion.
    void Kill(bool complete = false);
    // The same as `Kill(true)`.
    void Complete() { Kill(true); }
    Tween& Pause();
    Tween& Play();

    Tween& OnComplete(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    Tween& SetEase(Ease ease);
    // An authored easing (such as a keyframed curve) of progress in 0..1.
    Tween& SetEase(EaseFunction ease);
    Tween& SetDelay(float seconds);
    // `count` plays in all; -1 plays without end. 0 counts as 1.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    Tween& SetId(int id);
    Tween& SetId(std::string id);
    // What `TweenManager::Kill(target)` matches; the transform makers set the scene object.
    Tween& SetTarget(const void* target);
    // Ties the tween to a lifetime token: once the token expires the tween is killed (OnKill
    // runs, OnComplete does not) and never writes again.
    Tween& BindTo(std::weak_ptr<const void> lifetimeToken);
    template <typename T>
    requires requires(const T& owner) { owner.LifetimeToken(); }
    Tween& BindTo(const T& owner) { return BindTo(owner.LifetimeToken()); }
    // The end value is an offset from the start value (a value tween only).
    Tween& SetRelative(bool relative = true);

    // Seconds played after the delay, across loops.
    float Elapsed() const { return m_core ? static_cast<float>(m_core->Elapsed()) : 0.0f; }
    // Seconds of one loop.
    float Duration() const { return m_core ? m_core->duration : 0.0f; }
    float Delay() const { return m_core ? m_core->delay : 0.0f; }
    int Loops() const { return m_core ? m_core->loops : 0; }
    const void* Target() const { return m_core ? m_core->target : nullptr; }
    const TweenId& Id() const;

    // Two handles are equal when they name the same tween.
    bool operator==(const Tween& other) const { return m_core == other.m_core; }
    const std::shared_ptr<detail::TweenCore>& Core() const { return m_core; }

protected:
    std::shared_ptr<detail::TweenCore> m_core;
};

}  // namespace tidora
