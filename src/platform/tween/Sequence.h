#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/tween/Tween.h"

namespace tidora {

namespace detail {

// A timeline of tweens and callbacks. Its own easing (linear unless set) bends the timeline as a
// whole; each nested tween keeps its own easing within its slot.
class SequenceCore final : public TweenCore {
public:
    SequenceCore() { ease = Ease::Linear; }

    // False (with a warning) once the sequence has started, ended or been nested itself.
    bool CanChange(std::string_view what) const;
    bool AddTween(double start, const std::shared_ptr<TweenCore>& tween);
    void AddCallback(double start, std::function<void()> callback);
    void AddInterval(double seconds);

    double Length() const { return m_length; }
    double LastStart() const { return m_lastStart; }
    void Release() override;

protected:
    void Apply(float t) override;
    void OnEnd() override;
    void OnAbandon() override;

private:
    struct Entry {
        double start;
        double window;  // the tween's delay and loops; 0 for a callback
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
        double lastLocal = -1;  // time within the slot shown last; -1 before it was reached
        bool fired = false;     // the callback ran in this forward pass
    };

    void RenderEntry(Entry& entry, double position, bool forward);
    void Extend(double end);

    std::vector<Entry> m_entries;
    double m_length = 0;
    double m_lastStart = 0;
    double m_position = -1;  // -1 before the first render
};

}  // namespace detail

// Tweens and callbacks laid out on one timeline, played as one tween: it can be delayed, eased,
// looped (a restart rewinds every nested tween to its start values), killed and nested in another
// sequence. Build it in the frame it is made: once it has started it no longer changes.
//
//     Sequence pop = tweens::NewSequence(GetEngine().Tweens());
//     pop.Append(tweens::ScaleTo(label, 1.0f, 0.5f)).AppendInterval(0.5f).Append(tweens::ScaleTo(label, 0.0f,
//     0.5f)); pop.OnComplete([this] { m_pop = {}; });
//
// A nested tween reads its start values when the timeline first reaches it. Callbacks run when
// the timeline plays forward over their time (every loop; not on the backward half of a
// ping-pong). A tween can be in one sequence only and must not have started.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::SequenceCore> core) : Tween(std::move(core)) {}

    // After everything added so far.
    Sequence& Append(const Tween& tween);
    // At the same time as the item appended or inserted last.
    Sequence& Join(const Tween& tween);
    // At `seconds` from the start of the sequence.
    Sequence& Insert(float seconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float seconds, std::function<void()> callback);

    // Seconds of one pass through the timeline.
    float Length() const;

private:
    detail::SequenceCore* SequenceState() const;
};

}  // namespace tidora
