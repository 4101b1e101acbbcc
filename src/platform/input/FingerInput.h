#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/input/Finger.h"
#include "platform/input/ITouchClaimer.h"
#include "platform/input/ITouchSource.h"
#include "platform/input/PointerEvent.h"
#include "platform/reactive/Disposable.h"
#include "platform/reactive/Event.h"
#include "platform/time/FrameLoop.h"

namespace tidora {

class Screen;

struct FingerInputSettings {
    // Scaled movement is in pixels of a screen this many pixels high.
    float referenceScreenHeight = 1920;
    // A release is a swipe when the finger moved at least this fast (reference pixels per second,
    // measured over one frame: 1000 is about 17 pixels a frame at 60 frames per second) ...
    float swipeMinSpeed = 1000;
    // ... no longer than this many seconds before it went up.
    float swipeMaxDelay = 0.1f;
};

// The fingers on the screen and their events; each engine has one (`Engine::Input()`).
//
// In the loop's Input phase it takes the raw events of its sources (and of `Enqueue`) in order,
// then raises, finger by finger in the order they went down:
//   EventFingerDown    the finger went down this frame (after the claimers had their look)
//   EventFingerUpdate  every later frame while it is down, moved or held (`HasMoved()`), and on
//                      its first frame too if it already moved; also on its last frame, before
//                      EventFingerUp, so the last movement is never lost
//   EventFingerUp      the finger went up this frame
//   EventFingerSwipe   right after EventFingerUp, when the release came after a fast move
// Several moves of one finger within a frame make one update whose movement covers them all; a
// finger that went down and moved within one frame is reported where it is now, its start
// position is where it went down.
//
// Bad raw input is logged and dropped: a down for a finger that is already down counts as a
// move, an up for a finger that is not down is ignored, a move for one is ignored quietly (a
// pointer hovering). A finger lifted and put down again within one frame goes down on the next
// frame, so its listeners always see down → up in order.
class FingerInput {
public:
    // Runs before anything else in the Input phase, so sources run first and listeners see this
    // frame's fingers.
    static constexpr int INPUT_PHASE_ORDER = -100;

    // `screen` gives the height that movements are scaled by; it must outlive this.
    FingerInput(FrameLoop& loop, const Screen& screen, FingerInputSettings settings = {});
    ~FingerInput();
    FingerInput(const FingerInput&) = delete;
    FingerInput& operator=(const FingerInput&) = delete;

    FrameLoop& Loop() const { return m_loop; }
    const FingerInputSettings& Settings() const { return m_settings; }
    void SetSettings(const FingerInputSettings& settings) { m_settings = settings; }

    // Screen height over the reference height (1 on a 1920-pixel-high screen, 0.5 on a 960 one):
    // scaled movement is screen movement divided by it. A reference height that is not positive
    // gives 1.
    float ScalingFactor() const;

    // ---- raw input
    // Adds an event to this frame's queue (or the next frame's, during the Input phase).
    void Enqueue(PointerEvent event);
    // Asks `source` for events every frame until the handle is disposed.
    Disposable AddSource(ITouchSource& source);
    // Claimers look at a finger in ascending `order` (equal orders as added); the first that
    // claims it wins.
    Disposable AddClaimer(ITouchClaimer& claimer, int order = 0);

    // ---- fingers
    // The fingers down this frame (including those that went up this frame), in down order.
    std::vector<const Finger*> Fingers() const;
    // Null when finger `index` is not down.
    const Finger* FindFinger(int index) const;

    Event<const Finger&> EventFingerDown;
    Event<const Finger&> EventFingerUpdate;
    Event<const Finger&> EventFingerUp;
    Event<const Finger&> EventFingerSwipe;

private:
    struct SourceEntry {
        uint64_t id;
        ITouchSource* source;
    };
    struct ClaimerEntry {
        uint64_t id;
        int order;
        ITouchClaimer* claimer;
    };

    void OnInput();
    // Applies one raw event; false when it must wait for the next frame.
    bool Apply(const PointerEvent& event);
    Finger* Find(int index);
    void Claim(Finger& finger);
    void RaiseEvents();

    FrameLoop& m_loop;
    const Screen& m_screen;
    FingerInputSettings m_settings;
    std::vector<std::unique_ptr<Finger>> m_fingers;
    std::vector<PointerEvent> m_queue;
    std::vector<SourceEntry> m_sources;
    std::vector<ClaimerEntry> m_claimers;
    uint64_t m_nextId = 1;
    Disposable m_inputPhase;
    std::shared_ptr<FingerInput*> m_self;  // handles hold it weakly, so they are safe after us
};

}  // namespace tidora
