#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/reactive/Disposable.h"
#include "platform/time/Routine.h"

namespace tidora {

// Headless runs and tests step time by a fixed 1/60 s; a window steps by the real time elapsed.
enum class ClockMode { FixedStep, RealTime };

// The stages of one frame, in the order they run.
enum class FramePhase {
    Input,        // touches and device events
    FixedUpdate,  // physics-rate ticks: once per frame under the fixed step; in real time as many
                  // 1/60 s steps as the elapsed time holds (several or none in one frame)
    Update,       // next-frame callbacks, then per-frame ticks, then timers
    Routines,     // routines whose wait is over
    LateUpdate,   // after everything has moved
    EndOfFrame,   // end-of-frame callbacks and routines, then deferred destruction
};

class FrameLoop;

// Names one started routine; stopping it ends the routine before its next step.
class RoutineHandle {
public:
    RoutineHandle() = default;
    void Stop();
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }

private:
    friend class FrameLoop;
    RoutineHandle(std::weak_ptr<FrameLoop*> loop, uint64_t id) : m_loop(std::move(loop)), m_id(id) {}
    std::weak_ptr<FrameLoop*> m_loop;
    uint64_t m_id = 0;
};

// The frame loop of one engine: the clock, the per-frame hooks, timers and routines. Everything
// runs on the thread that calls `RunFrame`. There is no current loop: code reaches the loop of
// its engine through its component or the container.
class FrameLoop {
public:
    static constexpr float FIXED_DELTA_TIME = 1.0f / 60.0f;
    // A frame late by more than this many fixed steps drops the rest rather than catching up.
    static constexpr int MAX_FIXED_STEPS_PER_FRAME = 8;

    // Seconds from any fixed origin; real-time frames step by its advance.
    using RealClock = std::function<double()>;

    // `realClock` stands in for the wall clock (tests pass a fake one); empty: the steady clock.
    explicit FrameLoop(ClockMode mode = ClockMode::FixedStep, RealClock realClock = {});
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // ---- clock
    ClockMode Mode() const { return m_mode; }
    // The time of this frame; within the FixedUpdate phase, the fixed step.
    float DeltaTime() const { return m_deltaTime; }
    float FixedDeltaTime() const { return FIXED_DELTA_TIME; }
    double Time() const { return m_time; }
    double RealTimeSinceStartup() const;
    uint64_t FrameCount() const { return m_frameCount; }
    int TargetFrameRate() const { return m_targetFrameRate; }
    void SetTargetFrameRate(int fps) { m_targetFrameRate = fps; }

    // ---- driving
    // One frame: 1/60 s under the fixed step, the real time elapsed since the last frame (at most
    // 0.1 s) in real time. Time only ever goes forward.
    void RunFrame();
    void RunFrames(int count);
    // Runs frames until `condition` holds (checked after each frame); false after `maxFrames`.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames);

    // ---- hooks
    // Called every frame in `phase`; lower `order` runs first, equal orders in subscription order.
    Disposable AddPhaseHandler(FramePhase phase, std::function<void()> handler, int order = 0);
    Disposable EveryUpdate(std::function<void()> handler) {
        return AddPhaseHandler(FramePhase::Update, std::move(handler));
    }
    Disposable EveryFixedUpdate(std::function<void()> handler) {
        return AddPhaseHandler(FramePhase::FixedUpdate, std::move(handler));
    }
    // Once, at the start of the next frame's update.
    Disposable NextFrame(std::function<void()> callback);
    // Once, at the end of this frame (or of the next one when called during the end of a frame).
    Disposable EndOfFrame(std::function<void()> callback);
    // Once, on the first frame at least `seconds` after now.
    Disposable After(float seconds, std::function<void()> callback);
    // Every `seconds`, first after `seconds`, until disposed.
    Disposable Every(float seconds, std::function<void()> callback);

    // ---- routines
    // Runs `routine` at once up to its first wait. When `owner` is given and has expired, the
    // routine ends before its next step, so a routine never outlives what it works on.
    RoutineHandle StartRoutine(Routine routine, std::weak_ptr<const void> owner = {});
    void StopRoutine(RoutineHandle& handle) {
        handle.Stop();
        handle = {};
    }
    size_t RunningRoutineCount() const;

private:
    friend class RoutineHandle;

    struct PhaseHandler {
        uint64_t id;
        int order;
        std::function<void()> handler;
        bool alive;
    };
    struct Callback {
        uint64_t id;
        double dueTime;
        uint64_t dueFrame;
        float interval;  // > 0 repeats
        std::function<void()> callback;
        bool alive;
    };
    struct RunningRoutine {
        uint64_t id;
        std::vector<Routine::Handle> stack;  // innermost last
        std::weak_ptr<const void> owner;
        bool hasOwner;
        bool stopped;
        uint64_t startedFrame;  // frame of the last wait
        double waitStart;
    };

    void Advance(float deltaTime);
    void RunFixedSteps();
    void RunPhase(FramePhase phase);
    static void InsertPhaseHandler(std::vector<PhaseHandler>& handlers, PhaseHandler handler);
    void RunCallbacks(std::vector<Callback>& queue, bool byTime);
    void RunRoutines(bool endOfFrame);
    // Resumes the innermost step until the routine waits or ends; false when it ended.
    bool Step(RunningRoutine& routine);
    bool WaitIsOver(const RunningRoutine& routine, bool endOfFrame) const;
    void Destroy(RunningRoutine& routine);
    void StopRoutineById(uint64_t id);
    bool IsRoutineRunning(uint64_t id) const;
    Disposable Enqueue(std::vector<Callback>& queue, Callback callback);

    ClockMode m_mode;
    float m_deltaTime = 0;
    double m_time = 0;
    uint64_t m_frameCount = 0;
    int m_targetFrameRate = -1;
    RealClock m_realClock;
    double m_startReal = 0;
    double m_lastFrameReal = 0;
    double m_fixedAccumulator = 0;  // real time not yet stepped by FixedUpdate
    bool m_inEndOfFrame = false;
    uint64_t m_nextId = 1;

    std::vector<PhaseHandler> m_phases[6];
    int m_runningPhase = -1;
    std::vector<PhaseHandler> m_addedDuringPhase;  // of the running phase
    std::vector<Callback> m_nextFrame;
    std::vector<Callback> m_endOfFrame;
    std::vector<Callback> m_timers;
    std::vector<std::unique_ptr<RunningRoutine>> m_routines;
    std::vector<void*> m_executing;  // coroutine frames being resumed right now, innermost last

    // Handles hold a weak pointer to this, so they stay safe after the loop is gone.
    std::shared_ptr<FrameLoop*> m_self;
};

}  // namespace tidora
