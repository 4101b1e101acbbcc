/*
 * Lays tweens and callbacks out as entries on one timeline and replays them from a single
 * position. The Sequence builder methods pass CanChange first, then add entries to the
 * SequenceCore, which grow m_length and with it the duration that TweenCore::Render counts loops
 * by. During play, Render hands eased progress to Apply, which turns it into seconds, takes the
 * direction from m_position and shows the entries through RenderEntry. A nested tween is driven
 * from here alone, as its own Advance does nothing once it has a parent.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace tidora {

namespace detail {

bool SequenceCore::CanChange(std::string_view what) const {
    if (!IsActive()) {
        Log::WarningFormat("{0} on a sequence that has ended is ignored", what);
        return false;
    }
    if (HasBegun() || IsNested()) {
        Log::WarningFormat("{0} on a sequence that has started or is nested is ignored", what);
        return false;
    }
    return true;
}

bool SequenceCore::AddTween(double start, const std::shared_ptr<TweenCore>& tween) {
    if (!tween || !tween->IsActive()) {
        Log::Warning("A tween that has ended cannot join a sequence");
        return false;
    }
    if (tween->IsNested() || tween->HasBegun()) {
        Log::Warning("A tween that has started or is in another sequence cannot join a sequence");
        return false;
    }
    for (const TweenCore* outer = this; outer; outer = outer->Parent()) {
        if (outer == tween.get()) {
            Log::Warning("A sequence cannot contain itself");
            return false;
        }
    }
    // An endless tween never reports finished from Render, so its slot would have no proper end.
    if (tween->loops < 0) {
        Log::Warning("An endless tween inside a sequence plays one loop");
        tween->loops = 1;
    }
    tween->SetParent(this);
    tween->SetPaused(false);
    // The window covers the delay and all loops: a delay of 0.5 s and two loops of 1 s make 2.5 s,
    // so with a start of 3 the timeline reaches at least 5.5.
    const double window = tween->TotalDuration();
    m_entries.push_back(Entry{start, window, tween, nullptr});
    m_lastStart = start;
    Extend(start + window);
    return true;
}

// Leaves m_lastStart as it was, so a Join after a callback still lines up with the last tween
// added.
void SequenceCore::AddCallback(double start, std::function<void()> callback) {
    m_entries.push_back(Entry{start, 0.0, nullptr, std::move(callback)});
    Extend(start);
}

// Stores no entry: the gap comes about because the next Append starts at the longer length.
void SequenceCore::AddInterval(double seconds) {
    Extend(m_length + std::max(seconds, 0.0));
}

void SequenceCore::Extend(double end) {
    m_length = std::max(m_length, end);
    duration = static_cast<float>(m_length);
}

void SequenceCore::Apply(float t) {
    const double position = static_cast<double>(t) * m_length;
    // m_position starts at -1, so a first render at 0 counts as forward and callbacks at time 0
    // fire.
    const bool forward = position >= m_position;
    if (forward) {
        for (Entry& entry : m_entries) {
            if (!IsActive()) {
                break;  // a callback ended the sequence
            }
            RenderEntry(entry, position, true);
        }
    } else {
        // Backwards the later slots go first, so that the earliest start values are written last.
        for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
            RenderEntry(*it, position, false);
        }
    }
    m_position = position;
}

void SequenceCore::RenderEntry(Entry& entry, double position, bool forward) {
    if (entry.callback) {
        if (forward) {
            // Fires once per forward pass. A rewind to its time or earlier re-arms it, which is
            // how a Restart loop gets the callback again.
            if (!entry.fired && entry.start <= position + TIME_EPSILON) {
                entry.fired = true;
                auto callback = entry.callback;  // it may end the sequence and release the entry
                callback();
            }
        } else if (entry.start >= position - TIME_EPSILON) {
            entry.fired = false;
        }
        return;
    }
    if (entry.lastLocal < 0 && (!forward || position + TIME_EPSILON < entry.start)) {
        return;  // not reached yet
    }
    // With start 2 and window 1.5, position 3 gives 1, and positions 9 and 10 both give 1.5. A
    // slot that is stepped over whole thus still shows its end once, and is skipped after that.
    const double local = std::clamp(position - entry.start, 0.0, entry.window);
    if (local == entry.lastLocal) {
        return;
    }
    entry.lastLocal = local;
    TweenCore& tween = *entry.tween;
    double playTime = local - tween.delay;
    if (playTime + TIME_EPSILON < 0) {
        if (!tween.HasBegun()) {
            return;  // still in its own delay
        }
        // Rewound into its delay: a tween that has begun is put back to its start value.
        playTime = 0;
    }
    const bool finished = tween.Render(playTime);
    tween.NoteNestedRender(finished, forward);
}

void SequenceCore::OnEnd() {
    // Copied: an OnKill of a nested tween may release this sequence's entries.
    std::vector<std::shared_ptr<TweenCore>> nested;
    for (const Entry& entry : m_entries) {
        if (entry.tween) {
            nested.push_back(entry.tween);
        }
    }
    for (const auto& tween : nested) {
        tween->End();
    }
}

void SequenceCore::OnAbandon() {
    for (const Entry& entry : m_entries) {
        if (entry.tween) {
            entry.tween->Abandon();
        }
    }
}

void SequenceCore::Release() {
    TweenCore::Release();
    // Moved out first, so that anything set off by destroying the callbacks finds m_entries empty,
    // not half torn down.
    std::vector<Entry> entries = std::move(m_entries);
    m_entries.clear();
    for (Entry& entry : entries) {
        if (entry.tween) {
            entry.tween->Release();
        }
    }
}

}  // namespace detail

// ---- Sequence

detail::SequenceCore* Sequence::SequenceState() const {
    return static_cast<detail::SequenceCore*>(m_core.get());
}

Sequence& Sequence::Append(const Tween& tween) {
    if (auto* state = SequenceState(); state && state->CanChange("Append")) {
        state->AddTween(state->Length(), tween.Core());
    }
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (auto* state = SequenceState(); state && state->CanChange("Join")) {
        state->AddTween(state->LastStart(), tween.Core());
    }
    return *this;
}

Sequence& Sequence::Insert(float seconds, const Tween& tween) {
    if (auto* state = SequenceState(); state && state->CanChange("Insert")) {
        state->AddTween(std::max(seconds, 0.0f), tween.Core());
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* state = SequenceState(); state && state->CanChange("AppendInterval")) {
        state->AddInterval(seconds);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto* state = SequenceState(); state && state->CanChange("AppendCallback")) {
        state->AddCallback(state->Length(), std::move(callback));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> callback) {
    if (auto* state = SequenceState(); state && state->CanChange("InsertCallback")) {
        state->AddCallback(std::max(seconds, 0.0f), std::move(callback));
    }
    return *this;
}

// One pass only: the sequence's own delay and loops are not counted.
float Sequence::Length() const {
    const auto* state = SequenceState();
    return state ? static_cast<float>(state->Length()) : 0.0f;
}

}  // namespace tidora
