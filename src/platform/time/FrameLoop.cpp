/*
 * Drives one engine's frames: each RunFrame moves the clock, then runs hooks, fixed steps, queued
 * callbacks and coroutines in a set order. Ending an entry only marks it, and the lists are swept
 * after a pass or at the end of the frame, so called code may add or end entries while a list is
 * walked. Due checks use the frame count and time that Advance sets first. Disposables and routine
 * handles reach the loop through a weak pointer and do nothing once it is gone.
 */
#include "platform/time/FrameLoop.h"

#include <algorithm>
#include <chrono>

#include "platform/log/Log.h"

namespace tidora {

namespace {

// Waits compare against times that are sums of 1/60 steps; this keeps "after 0.5 s" at frame 30.
constexpr double TIME_EPSILON = 1e-6;

// Caps one real-time frame: after a 2 s stall m_time moves on by 0.1 s, while RealTimeSinceStartup
// counts the full 2 s.
constexpr float MAX_REAL_DELTA = 0.1f;

double SteadyClock() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// ---- RoutineHandle

void RoutineHandle::Stop() {
    if (auto loop = m_loop.lock()) {
        (*loop)->StopRoutineById(m_id);
    }
}

bool RoutineHandle::IsRunning() const {
    auto loop = m_loop.lock();
    return loop && (*loop)->IsRoutineRunning(m_id);
}

// ---- FrameLoop

FrameLoop::FrameLoop(ClockMode mode, RealClock realClock)
    : m_mode(mode),
      m_realClock(realClock ? std::move(realClock) : SteadyClock),
      m_startReal(m_realClock()),
      m_lastFrameReal(m_startReal),
      m_self(std::make_shared<FrameLoop*>(this)) {}

FrameLoop::~FrameLoop() {
    for (auto& routine : m_routines) {
        Destroy(*routine);
    }
    m_routines.clear();
}

double FrameLoop::RealTimeSinceStartup() const {
    if (m_mode == ClockMode::FixedStep) {
        return m_time;  // deterministic runs see no wall clock
    }
    return m_realClock() - m_startReal;
}

void FrameLoop::RunFrame() {
    if (m_mode == ClockMode::FixedStep) {
        Advance(FIXED_DELTA_TIME);
        return;
    }
    const double now = m_realClock();
    const float elapsed = static_cast<float>(now - m_lastFrameReal);
    // Keeping the highest reading stops time from being counted twice: readings of 10.0, 9.5 and
    // 10.02 give steps of 0 and 0.02, not 0.52.
    m_lastFrameReal = std::max(now, m_lastFrameReal);  // a clock that steps back gives a zero frame
    Advance(std::clamp(elapsed, 0.0f, MAX_REAL_DELTA));
}

void FrameLoop::Advance(float deltaTime) {
    // Counted before anything runs: work queued for m_frameCount + 1 during the last frame is due
    // in this one.
    ++m_frameCount;
    m_deltaTime = deltaTime;
    if (m_mode == ClockMode::FixedStep) {
        m_time = static_cast<double>(m_frameCount) / 60.0;  // no drift over long runs
    } else {
        m_time += deltaTime;
    }

    RunPhase(FramePhase::Input);
    RunFixedSteps();
    RunCallbacks(m_nextFrame, false);
    RunPhase(FramePhase::Update);
    RunCallbacks(m_timers, true);
    RunRoutines(false);
    RunPhase(FramePhase::Routines);
    RunPhase(FramePhase::LateUpdate);

    // From here EndOfFrame dates new callbacks to the next frame. The flag also covers the
    // routines and handlers below, which run after that queue has been walked.
    m_inEndOfFrame = true;
    RunCallbacks(m_endOfFrame, false);
    RunRoutines(true);
    RunPhase(FramePhase::EndOfFrame);
    m_inEndOfFrame = false;

    // Swept last, after both routine passes. Destroy matters for routines that stopped themselves
    // while running; the others have an empty stack by now.
    std::erase_if(m_routines, [this](const std::unique_ptr<RunningRoutine>& r) {
        if (r->stopped) {
            Destroy(*r);
        }
        return r->stopped;
    });
}

void FrameLoop::RunFixedSteps() {
    int steps = 1;
    if (m_mode == ClockMode::RealTime) {
        m_fixedAccumulator += m_deltaTime;
        // Whole steps are taken and the rest is kept: from an empty accumulator, 0.04 s holds 2
        // steps and leaves about 0.0067 s for the next frame. The epsilon keeps a sum just short
        // of a step from losing it.
        steps = static_cast<int>((m_fixedAccumulator + TIME_EPSILON) / FIXED_DELTA_TIME);
        if (steps > MAX_FIXED_STEPS_PER_FRAME) {
            steps = MAX_FIXED_STEPS_PER_FRAME;
            m_fixedAccumulator = steps * static_cast<double>(FIXED_DELTA_TIME);
        }
        m_fixedAccumulator =
            std::max(0.0, m_fixedAccumulator - steps * static_cast<double>(FIXED_DELTA_TIME));
    }
    const float frameDelta = m_deltaTime;
    // Handlers read DeltaTime(), so it shows the fixed step during these passes; the later phases
    // get the frame's own delta back.
    m_deltaTime = FIXED_DELTA_TIME;
    for (int i = 0; i < steps; ++i) {
        RunPhase(FramePhase::FixedUpdate);
    }
    m_deltaTime = frameDelta;
}

void FrameLoop::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        RunFrame();
    }
}

// A condition that already holds runs no frame. With maxFrames 3 it is checked up to four times:
// before each frame and once after the last.
bool FrameLoop::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) {
            return true;
        }
        RunFrame();
    }
    return condition();
}

Disposable FrameLoop::AddPhaseHandler(FramePhase phase, std::function<void()> handler, int order) {
    const int index = static_cast<int>(phase);
    const uint64_t id = m_nextId++;
    PhaseHandler added{id, order, std::move(handler), true};
    if (m_runningPhase == index) {
        m_addedDuringPhase.push_back(std::move(added));  // joins after the pass, runs from the next
    } else {
        InsertPhaseHandler(m_phases[index], std::move(added));
    }
    std::weak_ptr<FrameLoop*> weak = m_self;
    return Disposable([weak, index, id] {
        if (auto loop = weak.lock()) {
            // The handler may have moved from the waiting list into its phase since it was added,
            // so both are searched. It is only marked here; RunPhase erases it after its walk, so
            // indexes stay valid.
            for (auto* list : {&(*loop)->m_phases[index], &(*loop)->m_addedDuringPhase}) {
                for (auto& h : *list) {
                    if (h.id == id) {
                        h.alive = false;
                        h.handler = nullptr;
                    }
                }
            }
        }
    });
}

void FrameLoop::InsertPhaseHandler(std::vector<PhaseHandler>& handlers, PhaseHandler handler) {
    // upper_bound lands after equal orders: adding order 0 to 0, 0, 5 inserts at index 2, which
    // keeps subscription order.
    const auto at = std::upper_bound(handlers.begin(), handlers.end(), handler.order,
                                     [](int o, const PhaseHandler& h) { return o < h.order; });
    handlers.insert(at, std::move(handler));
}

void FrameLoop::RunPhase(FramePhase phase) {
    const int index = static_cast<int>(phase);
    auto& handlers = m_phases[index];
    // Handlers added while this runs wait in m_addedDuringPhase, so the list keeps its places.
    m_runningPhase = index;
    for (size_t i = 0; i < handlers.size(); ++i) {
        if (handlers[i].alive) {
            // Called through a copy, since a handler that disposes itself clears the stored
            // function while it runs.
            std::function<void()> handler = handlers[i].handler;
            handler();
        }
    }
    m_runningPhase = -1;
    std::erase_if(handlers, [](const PhaseHandler& h) { return !h.alive; });
    std::vector<PhaseHandler> added = std::move(m_addedDuringPhase);
    m_addedDuringPhase.clear();
    for (auto& handler : added) {
        if (handler.alive) {
            InsertPhaseHandler(handlers, std::move(handler));
        }
    }
}

Disposable FrameLoop::Enqueue(std::vector<Callback>& queue, Callback callback) {
    const uint64_t id = m_nextId++;
    callback.id = id;
    callback.alive = true;
    queue.push_back(std::move(callback));
    // A member pointer names the queue, so the Disposable keeps no reference into the loop and
    // looks the queue up only after the lock succeeds.
    std::vector<Callback> FrameLoop::*member = nullptr;
    if (&queue == &m_nextFrame) {
        member = &FrameLoop::m_nextFrame;
    } else if (&queue == &m_endOfFrame) {
        member = &FrameLoop::m_endOfFrame;
    } else {
        member = &FrameLoop::m_timers;
    }
    std::weak_ptr<FrameLoop*> weak = m_self;
    return Disposable([weak, member, id] {
        if (auto loop = weak.lock()) {
            for (auto& c : (*loop)->*member) {
                if (c.id == id) {
                    c.alive = false;
                    c.callback = nullptr;
                }
            }
        }
    });
}

Disposable FrameLoop::NextFrame(std::function<void()> callback) {
    return Enqueue(m_nextFrame, Callback{0, 0, m_frameCount + 1, 0, std::move(callback), true});
}

Disposable FrameLoop::EndOfFrame(std::function<void()> callback) {
    const uint64_t due = m_inEndOfFrame ? m_frameCount + 1 : m_frameCount;
    return Enqueue(m_endOfFrame, Callback{0, 0, due, 0, std::move(callback), true});
}

Disposable FrameLoop::After(float seconds, std::function<void()> callback) {
    return Enqueue(m_timers, Callback{0, m_time + seconds, m_frameCount + 1, 0, std::move(callback), true});
}

Disposable FrameLoop::Every(float seconds, std::function<void()> callback) {
    // An interval of 0 marks a one-shot callback, so a repeating one is kept above zero.
    const float interval = std::max(seconds, 1e-4f);
    return Enqueue(m_timers,
                   Callback{0, m_time + interval, m_frameCount + 1, interval, std::move(callback), true});
}

void FrameLoop::RunCallbacks(std::vector<Callback>& queue, bool byTime) {
    // Walk by index: a callback may enqueue more (those are due later) or dispose others.
    const size_t count = queue.size();
    for (size_t i = 0; i < count && i < queue.size(); ++i) {
        Callback& c = queue[i];
        if (!c.alive || c.dueFrame > m_frameCount || (byTime && m_time + TIME_EPSILON < c.dueTime)) {
            continue;
        }
        // Everything on c is settled before the call, because a callback that enqueues here may
        // reallocate the queue and leave c dangling. The copy also survives the callback disposing
        // itself.
        std::function<void()> callback = c.callback;
        if (c.interval > 0) {
            // Counted from the due time, not from now: a 0.5 s timer due at 0.5 and run at 0.51 is
            // next due at 1.0. It runs at most once a frame, so missed ticks follow one per frame.
            c.dueTime += c.interval;
            c.dueFrame = m_frameCount + 1;
        } else {
            c.alive = false;
            c.callback = nullptr;
        }
        callback();
    }
    std::erase_if(queue, [](const Callback& c) { return !c.alive; });
}

// ---- routines

RoutineHandle FrameLoop::StartRoutine(Routine routine, std::weak_ptr<const void> owner) {
    if (!routine.Valid()) {
        return {};
    }
    // expired() is true both for an owner that died and for none given. Comparing ownership with
    // an empty pointer tells them apart, so a routine started without an owner is not stopped.
    const std::weak_ptr<const void> none;
    const bool hasOwner = owner.owner_before(none) || none.owner_before(owner);
    // Release hands the coroutine frame to the stack; otherwise the Routine parameter would
    // destroy it on return.
    auto running = std::make_unique<RunningRoutine>(RunningRoutine{
        m_nextId++, {routine.Release()}, std::move(owner), hasOwner, false, m_frameCount, m_time});
    RunningRoutine& ref = *running;
    m_routines.push_back(std::move(running));
    const uint64_t id = ref.id;
    // Step may start other routines and grow m_routines; find this one again by id afterwards.
    if (!Step(ref)) {
        StopRoutineById(id);
    }
    return RoutineHandle(m_self, id);
}

bool FrameLoop::Step(RunningRoutine& routine) {
    while (!routine.stack.empty() && !routine.stopped) {
        Routine::Handle top = routine.stack.back();
        auto& promise = top.promise();
        promise.wait = std::monostate{};
        promise.child = nullptr;
        m_executing.push_back(top.address());
        top.resume();
        m_executing.pop_back();
        if (routine.stopped) {
            return false;
        }
        // Checked before done(), because a coroutine that threw is done as well, and the one
        // awaiting it would otherwise go on. The error ends the whole stack; awaiting routines
        // cannot catch it.
        if (promise.error) {
            try {
                std::rethrow_exception(promise.error);
            } catch (const std::exception& e) {
                Log::ErrorFormat("Routine stopped by an exception: {0}", e.what());
            } catch (...) {
                Log::Error("Routine stopped by an exception");
            }
            return false;
        }
        if (top.done()) {
            top.destroy();
            routine.stack.pop_back();
            continue;  // the routine that awaited it goes on at once
        }
        if (promise.child) {
            // The stack takes over ownership, and the next turn starts the child at once. Awaiting
            // an empty Routine leaves no child and waits one frame instead.
            routine.stack.push_back(promise.child);
            promise.child = nullptr;
            continue;
        }
        routine.startedFrame = m_frameCount;
        routine.waitStart = m_time;
        return true;
    }
    return false;
}

bool FrameLoop::WaitIsOver(const RunningRoutine& routine, bool endOfFrame) const {
    const auto& wait = routine.stack.back().promise().wait;
    if (std::holds_alternative<WaitEndOfFrame>(wait)) {
        return endOfFrame;
    }
    // A wait begun in frame 5 ends in frame 6 at the earliest, and the end-of-frame pass ends no
    // wait but WaitEndOfFrame.
    if (endOfFrame || m_frameCount <= routine.startedFrame) {
        return false;
    }
    if (const auto* seconds = std::get_if<WaitSeconds>(&wait)) {
        return m_time + TIME_EPSILON >= routine.waitStart + seconds->seconds;
    }
    if (const auto* until = std::get_if<WaitUntil>(&wait)) {
        // An empty condition ends the wait, as calling an empty std::function would throw.
        return !until->condition || until->condition();
    }
    if (const auto* whileWait = std::get_if<WaitWhile>(&wait)) {
        return !whileWait->condition || !whileWait->condition();
    }
    return true;
}

void FrameLoop::RunRoutines(bool endOfFrame) {
    // The size is read anew each turn, as a step may start routines. Those are visited in this
    // pass too, but WaitIsOver holds them until the next frame unless they wait for the end of the
    // frame during that pass.
    for (size_t i = 0; i < m_routines.size(); ++i) {
        RunningRoutine* routine = m_routines[i].get();
        if (routine->stopped) {
            continue;
        }
        if (routine->hasOwner && routine->owner.expired()) {
            StopRoutineById(routine->id);
            continue;
        }
        if (!WaitIsOver(*routine, endOfFrame)) {
            continue;
        }
        const uint64_t id = routine->id;
        if (!Step(*routine)) {
            StopRoutineById(id);
        }
    }
}

void FrameLoop::Destroy(RunningRoutine& routine) {
    // Innermost first, since a nested routine may refer to locals of the one awaiting it. An empty
    // stack is left as it is, so a second call does nothing.
    while (!routine.stack.empty()) {
        routine.stack.back().destroy();
        routine.stack.pop_back();
    }
}

void FrameLoop::StopRoutineById(uint64_t id) {
    for (auto& routine : m_routines) {
        if (routine->id != id || routine->stopped) {
            continue;
        }
        // Set before destroying, so that a destructor in the frame that stops this routine again
        // finds it already stopped.
        routine->stopped = true;
        // A routine that stops itself is still inside its own frame: Step() returns first and
        // the frame is destroyed when the loop sweeps (see RunFrame); all others go now.
        bool executing = false;
        for (auto h : routine->stack) {
            executing = executing ||
                        std::find(m_executing.begin(), m_executing.end(), h.address()) != m_executing.end();
        }
        if (!executing) {
            Destroy(*routine);
        }
    }
}

bool FrameLoop::IsRoutineRunning(uint64_t id) const {
    return std::any_of(m_routines.begin(), m_routines.end(),
                       [id](const std::unique_ptr<RunningRoutine>& r) { return r->id == id && !r->stopped; });
}

size_t FrameLoop::RunningRoutineCount() const {
    return static_cast<size_t>(
        std::count_if(m_routines.begin(), m_routines.end(),
                      [](const std::unique_ptr<RunningRoutine>& r) { return !r->stopped; }));
}

}  // namespace tidora
