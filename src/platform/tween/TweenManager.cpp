/*
 * Keeps every tween of one frame loop in a single list, steps them from an Update phase handler
 * and ends them by target, by id or all at once. Adding stamps a tween with the current frame and
 * appends it; `Update` advances the top-level ones, then sweeps out those that ended or were taken
 * into a sequence. Killing only changes a tween's state, so an ended tween can stay in the list
 * until the next sweep. That is why the queries and kills test for active and not nested before
 * they look at anything else.
 */
#include "platform/tween/TweenManager.h"

#include <string>
#include <utility>

#include "platform/log/Log.h"
#include "platform/scene/Transform.h"

namespace tidora {

TweenManager::TweenManager(FrameLoop& loop) : m_loop(loop) {
    m_updateHandler = m_loop.AddPhaseHandler(
        FramePhase::Update, [this] { Update(); }, UPDATE_ORDER);
}

TweenManager::~TweenManager() {
    // The handler captures `this`, so it goes before the list is taken apart.
    m_updateHandler.Dispose();
    // Releasing drops callbacks, which may run destructors that call back into this manager. They
    // then find an empty list, not one that is being walked.
    std::vector<std::shared_ptr<detail::TweenCore>> tweens = std::move(m_tweens);
    m_tweens.clear();
    // All tweens are abandoned before the first release, so code run by a release meets only
    // tweens that have already ended.
    for (const auto& tween : tweens) {
        tween->Abandon();
    }
    for (const auto& tween : tweens) {
        if (!tween->IsNested()) {
            tween->Release();
        }
    }
}

Tween TweenManager::Add(std::shared_ptr<detail::TweenCore> core) {
    // `Update` compares this stamp with its own frame and skips a match, so a tween made by a
    // callback waits for the next frame.
    core->SetCreatedFrame(m_loop.FrameCount());
    m_tweens.push_back(core);
    return Tween(std::move(core));
}

Sequence TweenManager::AddSequence(std::shared_ptr<detail::SequenceCore> core) {
    core->SetCreatedFrame(m_loop.FrameCount());
    m_tweens.push_back(core);
    return Sequence(std::move(core));
}

void TweenManager::Update() {
    const float delta = m_loop.DeltaTime();
    const uint64_t frame = m_loop.FrameCount();
    // Callbacks may add tweens (the vector may grow): walk by index over those present now. The
    // shared pointers keep each tween alive while it steps.
    const size_t count = m_tweens.size();
    for (size_t i = 0; i < count; ++i) {
        detail::TweenCore* tween = m_tweens[i].get();
        // Tested when the tween's turn comes, not up front: an earlier callback in this same walk
        // may have killed it or put it into a sequence.
        if (tween->IsActive() && !tween->IsNested() && tween->CreatedFrame() != frame) {
            tween->Advance(delta);
        }
    }
    // Released after the list is settled: dropping a callback may run destructors that make or
    // kill tweens.
    std::vector<std::shared_ptr<detail::TweenCore>> ended;
    std::erase_if(m_tweens, [&ended](const std::shared_ptr<detail::TweenCore>& tween) {
        if (tween->IsNested()) {
            return true;  // its sequence runs it now
        }
        if (!tween->IsActive()) {
            ended.push_back(tween);
            return true;
        }
        return false;
    });
    for (const auto& tween : ended) {
        tween->Release();
    }
}

template <typename Match>
size_t TweenManager::KillWhere(Match match, bool complete) {
    // Matches are copied out first because callbacks may append to `m_tweens` while it would be
    // iterated. Tweens that those callbacks add are not matched. The result counts only what is
    // ended here: if three match and the first one's callback ends the second, it is 2.
    std::vector<std::shared_ptr<detail::TweenCore>> found;
    for (const auto& tween : m_tweens) {
        if (tween->IsActive() && !tween->IsNested() && match(*tween)) {
            found.push_back(tween);
        }
    }
    // A callback of one may end another: each is checked again before it is ended.
    size_t ended = 0;
    for (const auto& tween : found) {
        if (!tween->IsActive()) {
            continue;
        }
        if (complete) {
            tween->CompleteNow();
        } else {
            tween->End();
        }
        ++ended;
    }
    return ended;
}

size_t TweenManager::Kill(const void* target, bool complete) {
    // Tweens without a target hold null, so a null argument would otherwise match all of them.
    if (!target) {
        return 0;
    }
    return KillWhere([target](const detail::TweenCore& tween) { return tween.target == target; }, complete);
}

size_t TweenManager::Kill(const Transform* target, bool complete) {
    return target ? Kill(static_cast<const void*>(&target->Object()), complete) : 0;
}

size_t TweenManager::KillById(int id, bool complete) {
    return KillWhere(
        [id](const detail::TweenCore& tween) {
            // Null when the id is unset or a string, so the integer 5 never matches the string
            // "5".
            const int* value = std::get_if<int>(&tween.id);
            return value && *value == id;
        },
        complete);
}

size_t TweenManager::KillById(std::string_view id, bool complete) {
    return KillWhere(
        [id](const detail::TweenCore& tween) {
            const std::string* value = std::get_if<std::string>(&tween.id);
            return value && *value == id;
        },
        complete);
}

size_t TweenManager::KillAll(bool complete) {
    return KillWhere([](const detail::TweenCore&) { return true; }, complete);
}

bool TweenManager::IsTweening(const void* target) const {
    for (const auto& tween : m_tweens) {
        if (target && tween->IsActive() && !tween->IsNested() && tween->target == target) {
            return true;
        }
    }
    return false;
}

bool TweenManager::IsTweening(const Transform* target) const {
    return target && IsTweening(static_cast<const void*>(&target->Object()));
}

size_t TweenManager::ActiveCount() const {
    size_t count = 0;
    for (const auto& tween : m_tweens) {
        count += tween->IsActive() && !tween->IsNested() ? 1 : 0;
    }
    return count;
}

}  // namespace tidora
