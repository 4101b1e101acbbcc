/*
 * Runs a tween's clock and life cycle, and guards the settings made through its handle. Advance
 * turns frame deltas into play time, Render turns play time into a loop and a progress value for
 * Apply, and Finish and End run the closing callbacks. A nested tween skips Advance: its sequence
 * calls Render and NoteNestedRender instead. Once End or Abandon has moved m_state out of Active,
 * further calls to them return early. The Tween setters do nothing on an inactive tween, and those
 * for pausing, delay and loops also refuse a nested one.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/time/FrameLoop.h"

namespace tidora {

namespace detail {

namespace {

// Fixed steps are counted whole and turned into seconds by one division, which is exact for
// every whole number of frames (60 steps are 1.0 s, not 60 × 0.016666668).
constexpr double FIXED_STEPS_PER_SECOND = 60.0;

// Endless counts as one play, and so does 0, so the lengths derived from this stay finite.
int Plays(int loops) {
    return loops < 0 ? 1 : std::max(loops, 1);
}

}  // namespace

double TweenCore::Elapsed() const {
    if (loops < 0) {
        return m_playTime;
    }
    return std::min(m_playTime, static_cast<double>(duration) * Plays(loops));
}

double TweenCore::TotalDuration() const {
    return static_cast<double>(delay) + static_cast<double>(duration) * Plays(loops);
}

void TweenCore::SetRelative(bool) {
    Log::Warning("Only a value tween can be relative; the setting is ignored");
}

void TweenCore::Advance(float delta) {
    if (m_state != State::Active || m_paused || m_parent) {
        return;
    }
    // Tested before any time is added, so a tween whose target has died ends with onKill and
    // without onComplete.
    if (!IsTargetAlive()) {
        End();
        return;
    }
    // For example, 30 fixed steps and one odd delta of 0.1 make 0.6 s; with a delay of 0.5 the
    // play time is then 0.1.
    if (delta == FrameLoop::FIXED_DELTA_TIME) {
        ++m_fixedSteps;
    } else {
        m_extraTime += delta;
    }
    const double total = static_cast<double>(m_fixedSteps) / FIXED_STEPS_PER_SECOND + m_extraTime;
    const double playTime = total - delay;
    if (playTime + TIME_EPSILON < 0) {
        return;
    }
    if (Render(playTime)) {
        Finish();
    }
}

bool TweenCore::Render(double playTime) {
    // Begin waits for the first render, so start values are read as they are then, not as they
    // were when the tween was made.
    if (!m_begun) {
        m_begun = true;
        if (IsTargetAlive()) {
            Begin();
        }
    }
    playTime = std::max(playTime, 0.0);

    int64_t loop = 0;
    float raw = 1.0f;
    bool finished = false;
    if (duration <= 0) {
        finished = true;
    } else {
        // With duration 2 and three loops, play time 2.5 is loop 1 at raw 0.25, or 0.75 when
        // ping-pong runs it backwards; 6 gives done = 3 and so the end of loop 2. The epsilon lets
        // a time just short of a boundary count as past it, which can turn the local time
        // negative, hence the clamp to 0.
        const auto done = static_cast<int64_t>(std::floor((playTime + TIME_EPSILON) / duration));
        if (loops >= 0 && done >= Plays(loops)) {
            loop = Plays(loops) - 1;
            raw = LoopEndRaw(loop);
            finished = true;
            playTime = static_cast<double>(duration) * Plays(loops);
        } else {
            loop = done;
            const double local = std::max(0.0, playTime - static_cast<double>(done) * duration);
            raw = static_cast<float>(local / duration);
            if (loopType == LoopType::PingPong && loop % 2 == 1) {
                raw = 1.0f - raw;
            }
        }
    }

    // Crossing into another loop: close the one shown last, so that a sequence fires what lies at
    // its end and a restart rewinds before the new loop plays.
    if (m_loop >= 0 && loop != m_loop) {
        if (loop > m_loop) {
            // Only the loop shown last is closed: a step from loop 0 to 3 does not show 1 and 2.
            ApplyRaw(LoopEndRaw(m_loop));
            if (loopType == LoopType::Restart) {
                ApplyRaw(0.0f);
            }
        } else {
            // Going back, the loop being left is rewound to where it began, which for an odd
            // ping-pong loop is raw 1.
            ApplyRaw(loopType == LoopType::PingPong && m_loop % 2 == 1 ? 1.0f : 0.0f);
        }
    }
    m_loop = loop;
    m_playTime = playTime;
    // Asked again, because callbacks run while closing a loop may have destroyed the target.
    if (!IsTargetAlive()) {
        return finished;
    }
    Apply(EaseAt(raw));
    if (onUpdate) {
        onUpdate();
    }
    return finished;
}

// A nested tween stays active when it finishes, since the sequence may rewind it. m_completed
// holds onComplete to one call per pass, and an unfinished render clears it, so a sequence with
// three loops can call it three times.
void TweenCore::NoteNestedRender(bool finished, bool forward) {
    if (!finished) {
        m_completed = false;
        return;
    }
    if (forward && !m_completed && m_state == State::Active) {
        m_completed = true;
        if (onComplete) {
            auto callback = onComplete;  // the callback may replace itself
            callback();
        }
    }
}

void TweenCore::CompleteNow() {
    if (m_state != State::Active) {
        return;
    }
    if (!IsTargetAlive()) {
        End();
        return;
    }
    if (loops >= 0) {
        Render(static_cast<double>(duration) * Plays(loops));
    } else {
        // An endless tween completes at the end of the loop it is in.
        if (!m_begun) {
            m_begun = true;
            Begin();
        }
        m_loop = std::max<int64_t>(m_loop, 0);
        ApplyRaw(LoopEndRaw(m_loop));
        if (onUpdate) {
            onUpdate();
        }
    }
    Finish();
}

void TweenCore::Finish() {
    if (m_state != State::Active) {
        return;
    }
    m_completed = true;
    if (onComplete) {
        auto callback = onComplete;
        callback();
    }
    End();
}

void TweenCore::End() {
    if (m_state != State::Active) {
        return;
    }
    // Set before the callbacks run, so a Kill from inside onKill finds the tween ended and onKill
    // does not run twice.
    m_state = State::Ended;
    OnEnd();
    if (onKill) {
        auto callback = onKill;
        callback();
    }
}

void TweenCore::Abandon() {
    if (m_state != State::Active) {
        return;
    }
    m_state = State::Ended;
    OnAbandon();
}

// A callback that captures a handle to its own tween forms a shared_ptr cycle; dropping the
// callbacks breaks it.
void TweenCore::Release() {
    onComplete = nullptr;
    onUpdate = nullptr;
    onKill = nullptr;
    customEase = nullptr;
}

}  // namespace detail

// ---- Tween

namespace {

bool RefuseNested(const detail::TweenCore& core, std::string_view what) {
    if (!core.IsNested()) {
        return false;
    }
    Log::WarningFormat("A tween inside a sequence is driven by the sequence; {0} is ignored", what);
    return true;
}

}  // namespace

void Tween::Kill(bool complete) {
    if (!IsActive() || RefuseNested(*m_core, "Kill")) {
        return;
    }
    if (complete) {
        m_core->CompleteNow();
    } else {
        m_core->End();
    }
}

Tween& Tween::Pause() {
    if (IsActive() && !RefuseNested(*m_core, "Pause")) {
        m_core->SetPaused(true);
    }
    return *this;
}

Tween& Tween::Play() {
    if (IsActive() && !RefuseNested(*m_core, "Play")) {
        m_core->SetPaused(false);
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (IsActive()) {
        m_core->onComplete = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (IsActive()) {
        m_core->onUpdate = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (IsActive()) {
        m_core->onKill = std::move(callback);
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (IsActive()) {
        m_core->ease = ease;
        m_core->customEase = nullptr;
    }
    return *this;
}

Tween& Tween::SetEase(EaseFunction ease) {
    if (IsActive()) {
        m_core->customEase = std::move(ease);
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (!IsActive() || RefuseNested(*m_core, "SetDelay")) {
        return *this;
    }
    // Advance subtracts the delay from all the time so far, so raising it from 0 to 0.5 at 1 s
    // would throw the play time back to 0.5.
    if (m_core->HasBegun()) {
        Log::Warning("A tween that has started keeps its delay");
        return *this;
    }
    m_core->delay = std::max(seconds, 0.0f);
    return *this;
}

// A nested tween is refused because AddTween has already sized its slot from the loop count.
Tween& Tween::SetLoops(int count, LoopType type) {
    if (!IsActive() || RefuseNested(*m_core, "SetLoops")) {
        return *this;
    }
    m_core->loops = count < 0 ? -1 : std::max(count, 1);
    m_core->loopType = type;
    return *this;
}

Tween& Tween::SetId(int id) {
    if (IsActive()) {
        m_core->id = id;
    }
    return *this;
}

Tween& Tween::SetId(std::string id) {
    if (IsActive()) {
        m_core->id = std::move(id);
    }
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    if (IsActive()) {
        m_core->target = target;
    }
    return *this;
}

Tween& Tween::BindTo(std::weak_ptr<const void> lifetimeToken) {
    if (IsActive()) {
        m_core->lifetime = std::move(lifetimeToken);
        // An empty weak_ptr also reads as expired, so this flag tells a tween that was bound from
        // one that never was.
        m_core->bound = true;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (IsActive()) {
        m_core->SetRelative(relative);
    }
    return *this;
}

const TweenId& Tween::Id() const {
    // Static, so that an empty handle can return a reference that stays valid. An ended tween
    // still gives its own id.
    static const TweenId none;
    return m_core ? m_core->id : none;
}

}  // namespace tidora
