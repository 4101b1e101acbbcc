/*
 * Turns raw pointer events into finger state once per Input phase, then raises the finger events
 * from that state. OnInput drops the fingers lifted last frame, resets the per-frame fields, pumps
 * the sources into the queue and feeds the queue through Apply until an event has to wait. Only
 * after that does it stamp fast movement and call RaiseEvents, so listeners see where each finger
 * ended the frame and not the steps in between. A lifted finger stays in the list until the next
 * Input phase, and Apply relies on this to recognise a second press within one frame.
 */
#include "platform/input/FingerInput.h"

#include <algorithm>

#include "platform/camera/Screen.h"
#include "platform/log/Log.h"

namespace tidora {
FingerInput::FingerInput(FrameLoop& loop, const Screen& screen, FingerInputSettings settings)
    : m_loop(loop), m_screen(screen), m_settings(settings), m_self(std::make_shared<FingerInput*>(this)) {
    m_inputPhase = m_loop.AddPhaseHandler(
        FramePhase::Input, [this] { OnInput(); }, INPUT_PHASE_ORDER);
}

FingerInput::~FingerInput() = default;

float FingerInput::ScalingFactor() const {
    // The negated comparison also catches NaN, which a plain test for zero or less would let
    // through to the division.
    if (!(m_settings.referenceScreenHeight > 0)) {
        return 1;
    }
    return static_cast<float>(m_screen.Height()) / m_settings.referenceScreenHeight;
}

void FingerInput::Enqueue(PointerEvent event) {
    m_queue.push_back(event);
}

Disposable FingerInput::AddSource(ITouchSource& source) {
    const uint64_t id = m_nextId++;
    m_sources.push_back({id, &source});
    std::weak_ptr<FingerInput*> weak = m_self;
    return Disposable([weak, id] {
        if (auto self = weak.lock()) {
            // Removal goes by id and not by address, so a source added twice loses only the entry
            // that belongs to this handle.
            std::erase_if((*self)->m_sources, [id](const SourceEntry& e) { return e.id == id; });
        }
    });
}

Disposable FingerInput::AddClaimer(ITouchClaimer& claimer, int order) {
    const uint64_t id = m_nextId++;
    // The search finds the first entry with a greater order, which puts equal orders behind those
    // already there: with orders 0, 0 and 5, a new 0 goes in at position 2.
    const auto at = std::upper_bound(m_claimers.begin(), m_claimers.end(), order,
                                     [](int o, const ClaimerEntry& e) { return o < e.order; });
    m_claimers.insert(at, {id, order, &claimer});
    std::weak_ptr<FingerInput*> weak = m_self;
    return Disposable([weak, id] {
        if (auto self = weak.lock()) {
            std::erase_if((*self)->m_claimers, [id](const ClaimerEntry& e) { return e.id == id; });
        }
    });
}

// The pointers survive growth of the list, since each finger is its own heap object, but they
// dangle once OnInput erases the finger in the frame after its release.
std::vector<const Finger*> FingerInput::Fingers() const {
    std::vector<const Finger*> fingers;
    fingers.reserve(m_fingers.size());
    for (const auto& finger : m_fingers) {
        fingers.push_back(finger.get());
    }
    return fingers;
}

const Finger* FingerInput::FindFinger(int index) const {
    for (const auto& finger : m_fingers) {
        if (finger->m_index == index) {
            return finger.get();
        }
    }
    return nullptr;
}

Finger* FingerInput::Find(int index) {
    return const_cast<Finger*>(static_cast<const FingerInput*>(this)->FindFinger(index));
}

void FingerInput::OnInput() {
    // This must come before the events are applied: a press held over from the last frame would
    // otherwise still find the lifted finger and be put off again.
    std::erase_if(m_fingers, [](const std::unique_ptr<Finger>& finger) { return finger->m_wentUp; });
    const float scalingFactor = ScalingFactor();
    for (auto& finger : m_fingers) {
        // Taken before this frame's events move the finger, so several moves leave one difference
        // that spans them all.
        finger->m_lastScreenPosition = finger->m_screenPosition;
        finger->m_age += m_loop.DeltaTime();
        finger->m_wentDown = false;
        // Refreshed every frame so that a new screen height or new settings also reach fingers
        // already down.
        finger->m_scalingFactor = scalingFactor;
    }

    std::vector<SourceEntry> sources = m_sources;  // a source may remove itself while pumping
    for (const SourceEntry& entry : sources) {
        entry.source->PumpEvents(m_queue);
    }
    // The queue is taken whole, so events that a claimer enqueues during Apply land in the emptied
    // queue for the next frame and not in the list being walked.
    std::vector<PointerEvent> events = std::move(m_queue);
    m_queue.clear();
    for (size_t i = 0; i < events.size(); ++i) {
        // With down, up, down, move queued for one finger, the first two apply and the loop stops
        // at i = 2. Later events of other fingers wait too, which keeps the overall order.
        if (!Apply(events[i])) {
            // Keep this and every later event for the next frame, in their order.
            m_queue.insert(m_queue.begin(), events.begin() + static_cast<std::ptrdiff_t>(i), events.end());
            break;
        }
    }

    // A frame's movement counts as fast when it is quicker than the swipe speed.
    const float deltaTime = m_loop.DeltaTime();
    for (auto& finger : m_fingers) {
        // The zero check guards the division. At 0.02 seconds a frame and a minimum of 1000, a
        // movement of 20 scaled pixels is fast; a finger lifted this frame is still in the list,
        // so its last movement counts.
        if (deltaTime > 0 && finger->HasMoved() &&
            finger->ScaledDelta().Length() / deltaTime >= m_settings.swipeMinSpeed) {
            finger->m_lastFastMoveTime = m_loop.Time();
        }
    }
    RaiseEvents();
}

bool FingerInput::Apply(const PointerEvent& event) {
    Finger* finger = Find(event.index);
    switch (event.kind) {
        case PointerEventKind::Down:
            if (finger && finger->m_wentUp) {
                return false;  // lifted earlier this frame: goes down again next frame
            }
            if (finger) {
                Log::WarningFormat("Finger {0} went down while already down; taken as a move", event.index);
                finger->m_screenPosition = event.position;
                return true;
            }
            {
                auto added = std::make_unique<Finger>();
                added->m_index = event.index;
                added->m_screenPosition = event.position;
                added->m_lastScreenPosition = event.position;
                added->m_startScreenPosition = event.position;
                added->m_scalingFactor = ScalingFactor();
                added->m_wentDown = true;
                m_fingers.push_back(std::move(added));
                // The finger is already in the list when the claimers look, and its claim is
                // settled before EventFingerDown is raised.
                Claim(*m_fingers.back());
            }
            return true;
        case PointerEventKind::Move:
            if (finger && !finger->m_wentUp) {
                finger->m_screenPosition = event.position;
            }
            return true;
        case PointerEventKind::Up:
            if (!finger || finger->m_wentUp) {
                Log::WarningFormat("Finger {0} went up while not down; ignored", event.index);
                return true;
            }
            finger->m_screenPosition = event.position;
            finger->m_wentUp = true;
            return true;
    }
    return true;
}

void FingerInput::Claim(Finger& finger) {
    // Walks a copy, because a claimer that adds or removes claimers while being asked would
    // invalidate the iteration.
    std::vector<ClaimerEntry> claimers = m_claimers;
    for (const ClaimerEntry& entry : claimers) {
        if (entry.claimer->ClaimsTouch(finger)) {
            finger.m_startedOverUi = true;
            return;
        }
    }
}

void FingerInput::RaiseEvents() {
    // Listeners may enqueue input, but the list of fingers only changes in the next Input phase.
    for (size_t i = 0; i < m_fingers.size(); ++i) {
        const Finger& finger = *m_fingers[i];
        if (finger.m_wentDown) {
            EventFingerDown.Raise(finger);
        }
        if (!finger.m_wentDown || finger.HasMoved()) {
            EventFingerUpdate.Raise(finger);
        }
        if (finger.m_wentUp) {
            EventFingerUp.Raise(finger);
            const double sinceFastMove = m_loop.Time() - finger.m_lastFastMoveTime;
            // A negative time counts as no fast move. The small slack absorbs rounding, so with a
            // delay of 0.1 a fast move at 2.0 and a release at 2.1 still make a swipe.
            if (finger.m_lastFastMoveTime >= 0 && sinceFastMove <= m_settings.swipeMaxDelay + 1e-6) {
                EventFingerSwipe.Raise(finger);
            }
        }
    }
}

}  // namespace tidora
