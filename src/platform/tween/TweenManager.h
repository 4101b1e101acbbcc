#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/reactive/Disposable.h"
#include "platform/time/FrameLoop.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace tidora {

class Transform;

// Runs the tweens of one frame loop: every tween steps once per frame, in the loop's Update
// phase after the scene's per-frame hooks, by the frame's delta time, so under the fixed step a
// 1 s tween made before frame N + 1 lands on its end value at frame N + 60. Tweens step in the
// order they were made; one made during a frame first steps on the next frame.
//
// Each engine has one (`Engine::Tweens()`): the makers in `TransformTweens.h` find it through
// the target's scene object, those in `Tweens.h` are given it. Destroying the manager ends its
// tweens without running their callbacks.
class TweenManager {
public:
    // After the scene's Update hooks (order 0), so a tween overrides what a component set.
    static constexpr int UPDATE_ORDER = 100;

    explicit TweenManager(FrameLoop& loop);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    FrameLoop& Loop() const { return m_loop; }

    // Starts running `core`; the makers call this.
    Tween Add(std::shared_ptr<detail::TweenCore> core);
    Sequence AddSequence(std::shared_ptr<detail::SequenceCore> core);

    // Kill or complete every running top-level tween whose target is `target` (a transform
    // counts as its scene object) or whose id is `id`. Return how many there were.
    size_t Kill(const void* target, bool complete = false);
    size_t Kill(const Transform* target, bool complete = false);
    size_t Kill(const char*, bool = false) = delete;  // a string is an id: KillById
    size_t KillById(int id, bool complete = false);
    size_t KillById(std::string_view id, bool complete = false);
    size_t Complete(const void* target) { return Kill(target, true); }
    size_t Complete(const Transform* target) { return Kill(target, true); }
    size_t Complete(const char*) = delete;
    size_t CompleteById(int id) { return KillById(id, true); }
    size_t CompleteById(std::string_view id) { return KillById(id, true); }
    size_t KillAll(bool complete = false);

    bool IsTweening(const void* target) const;
    bool IsTweening(const Transform* target) const;
    // Top-level tweens still running (sequences count once).
    size_t ActiveCount() const;

private:
    template <typename Match>
    size_t KillWhere(Match match, bool complete);
    void Update();

    FrameLoop& m_loop;
    std::vector<std::shared_ptr<detail::TweenCore>> m_tweens;
    Disposable m_updateHandler;
};

}  // namespace tidora
