// The frame step and the engine's bookkeeping lists.
#include "platform/engine/engine.h"

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"

#include <algorithm>
#include <stdexcept>

// Drives the game one fixed frame at a time and owns the lists that decide which components,
// routines and hooks run in it. Step sets the frame's order: clock, pending scene load, starts,
// updates, routines, late updates, end-of-frame work, then destroys and compaction. Callbacks may
// change these lists while they are walked, so entries are mostly marked or queued first and
// dropped at the end of the frame. Components reach the engine through Current, which needs a live
// Engine.
Engine* Engine::_current = nullptr;

Engine::Engine() : _sceneManager(*this) {
    if (_current) {
        throw std::logic_error("Engine: only one engine may exist at a time");
    }
    // Set before the project scene is made, so code that asks for Current while that scene is
    // built or run gets this engine.
    _current = this;
    _projectScene = std::make_unique<Scene>(*this, "ProjectContext");
    _projectScene->Run();
}

Engine::~Engine() {
    _sceneManager._pending.reset();
    _sceneManager.UnloadActive();
    _projectScene->DestroyAllNow();
    // Entries marked stopped are skipped because their coroutine frames were already destroyed
    // when they stopped.
    for (RoutineEntry& entry : _routines) {
        if (!entry.stopped) {
            DestroyRoutineChain(entry.root);
        }
    }
    _routines.clear();
    // Cleared last, since components disabled during the teardown above still call Current.
    _current = nullptr;
}

Engine& Engine::Current() {
    if (!_current) {
        throw std::logic_error("Engine: no engine is running");
    }
    return *_current;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    if (Scene* active = ActiveScene()) {
        if (GameObject* found = active->FindWithTag(tag)) {
            return found;
        }
    }
    return _projectScene->FindWithTag(tag);
}

void Engine::Step() {
    // The step is capped: a fixedStep of 0.5 with a maximumDeltaTime of 0.25 advances the clock by
    // 0.25.
    const float unscaled = std::min(_time.fixedStep, _time.maximumDeltaTime);
    _time.unscaledDeltaTime = unscaled;
    _time.deltaTime = unscaled * _time.timeScale;
    _time.unscaledTime += unscaled;
    _time.time += _time.deltaTime;
    // Counted up before routines resume, because IsWaitOver holds back a routine whose wait began
    // in the current frame.
    ++_time.frameCount;

    _sceneManager.ProcessPendingLoad();
    RunHooks(FramePhase::BeforeUpdate);
    // Starts come before the updates, so a component started in this frame also gets its first
    // Update in it.
    RunStarts();
    _updates.ForEach([](Component& c) { c.Update(); });
    ResumeRoutines(false);
    RunHooks(FramePhase::AfterUpdate);
    _lateUpdates.ForEach([](Component& c) { c.LateUpdate(); });
    RunHooks(FramePhase::AfterLateUpdate);
    ResumeRoutines(true);
    RunHooks(FramePhase::EndOfFrame);
    // Destroys wait until here, so an object queued during the frame stays usable for the
    // callbacks that follow in it.
    ProcessDestroys();
    CompactLists();
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        Step();
    }
}

// Checks before each step and once more after the last one: with maxFrames 3 there are at most
// three steps and four checks, and with 0 the condition is still asked once.
bool Engine::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) {
            return true;
        }
        Step();
    }
    return condition();
}

Engine::HookId Engine::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    const HookId id = _nextHookId++;
    _hooks.push_back({id, phase, std::move(hook)});
    return id;
}

// Removal only marks the hook, so a hook may remove itself or another while hooks run; the list is
// compacted at the end of the frame.
void Engine::RemoveFrameHook(HookId id) {
    for (Hook& hook : _hooks) {
        if (hook.id == id) {
            hook.removed = true;
        }
    }
}

void Engine::RunHooks(FramePhase phase) {
    const std::size_t count = _hooks.size(); // hooks added now run from the next frame
    for (std::size_t i = 0; i < count; ++i) {
        if (_hooks[i].phase == phase && !_hooks[i].removed) {
            _hooks[i].run();
        }
    }
}

void Engine::RegisterComponent(Component& component) {
    // The numbers only grow, so a component that is disabled and enabled again returns to its old
    // place in the run lists.
    component._order = _nextComponentOrder++;
}

void Engine::UnregisterComponent(Component& component) {
    _updates.Remove(component, component._order);
    _lateUpdates.Remove(component, component._order);
    // Unconditional: a Start that threw leaves the rest of its queue in place, flags already cleared.
    std::erase(_startQueue, &component);
}

// A component runs once it is started and while it is enabled; the flags change just before the callbacks
// that go with them, so the lists match what a check of the flags at each visit would give.
void Engine::UpdateRunLists(Component& component) {
    const bool running = component._enableCalled && component._startCalled && !component._destroyed;
    // A class without its own Update is listed at first; on the first visit the base Update sets
    // _noUpdate and calls back here, which takes it off.
    if (running && !component._noUpdate) {
        _updates.Add(component, component._order);
    } else {
        _updates.Remove(component, component._order);
    }
    if (running && !component._noLateUpdate) {
        _lateUpdates.Add(component, component._order);
    } else {
        _lateUpdates.Remove(component, component._order);
    }
}

void Engine::QueueStart(Component& component) {
    // The two flags keep a component from being queued twice, or again once its Start was called,
    // however often it is switched off and on.
    if (!component._startCalled && !component._startQueued) {
        component._startQueued = true;
        _startQueue.push_back(&component);
    }
}

// Components that become enabled while starts run (made in a Start) also start in this frame.
void Engine::RunStarts() {
    // Walked by index with the size read anew, because a Start may append to the queue and move
    // its storage.
    for (std::size_t i = 0; i < _startQueue.size(); ++i) {
        Component* c = _startQueue[i];
        // Cleared even when Start is skipped, so a component disabled before its turn can be
        // queued again when it is next enabled.
        c->_startQueued = false;
        if (c->_enableCalled && !c->_startCalled) {
            c->_startCalled = true;
            UpdateRunLists(*c);
            c->Start();
        }
    }
    _startQueue.clear();
}

void Engine::QueueDestroy(GameObject& object) {
    _destroyObjects.emplace_back(object);
}

void Engine::QueueDestroy(Component& component) {
    _destroyComponents.emplace_back(component);
}

// Callbacks run here may ask for more destroys, and a queued object may be freed with an earlier one's
// subtree; the references read as null for whatever is already gone.
void Engine::ProcessDestroys() {
    // Repeats until both queues are empty, so destroys asked for by OnDisable or OnDestroy are
    // finished in the same frame.
    while (!_destroyComponents.empty() || !_destroyObjects.empty()) {
        for (std::size_t i = 0; i < _destroyComponents.size(); ++i) {
            Component* c = _destroyComponents[i].Get();
            if (!c || c->_destroying) {
                continue;
            }
            // Set before the callbacks, since EnableIfDue refuses a component with this flag and
            // OnDisable therefore cannot switch it back on.
            c->_destroying = true;
            c->DisableIfEnabled();
            StopRoutinesOf(*c);
            // A component that was never awake gets no OnDestroy, which keeps the two calls
            // paired.
            if (c->_awakeCalled) {
                c->OnDestroy();
            }
            c->_destroyed = true;
            // Lists and listeners let go of the raw pointer before the object drops the component.
            UnregisterComponent(*c);
            NotifyFreed(c);
            c->_gameObject->RemoveDestroyedComponents();
        }
        _destroyComponents.clear();

        // The batch is moved aside so that DestroyNow can queue further objects without disturbing
        // the vector being walked.
        _destroyingObjects.swap(_destroyObjects);
        for (const ObjectRef<GameObject>& object : _destroyingObjects) {
            if (GameObject* o = object.Get()) {
                o->DestroyNow();
            }
        }
        _destroyingObjects.clear();
    }
}

void Engine::CompactLists() {
    _updates.Compact();
    _lateUpdates.Compact();
    std::erase_if(_routines, [](const RoutineEntry& entry) { return entry.stopped; });
    std::erase_if(_hooks, [](const Hook& hook) { return hook.removed; });
}

RoutineHandle Engine::StartRoutine(Component& owner, Routine routine) {
    // Release hands over the coroutine, so each path from here either stores the handle in an
    // entry or destroys the chain.
    Routine::Handle root = routine.Release();
    if (!root) {
        return {};
    }
    if (!owner.GetGameObject().ActiveInHierarchy() || owner._destroying) {
        Log::Error("Routine could not start: \"{}\" is not active", owner.GetGameObject().Name());
        DestroyRoutineChain(root);
        return {};
    }
    const std::uint64_t id = _nextRoutineId++;
    // Listed before the first resume, so the routine can already be stopped while it runs up to
    // its first wait.
    _routines.push_back({id, &owner, root});
    const std::size_t index = _routines.size() - 1;
    // A routine may start another from inside itself; the outer id is put back once the inner one
    // has suspended or ended.
    const std::uint64_t outer = _runningRoutine;
    _runningRoutine = id;
    root.resume();
    _runningRoutine = outer;
    // Looked up by index, since nested starts may have grown the vector and moved its entries.
    RoutineEntry& entry = _routines[index];
    if (!entry.stopped && root.done()) {
        if (root.promise().error) {
            try {
                std::rethrow_exception(root.promise().error);
            } catch (const std::exception& e) {
                Log::Error("Routine on \"{}\" failed: {}", owner.GetGameObject().Name(), e.what());
            }
        }
        entry.stopped = true;
        DestroyRoutineChain(root);
        // A routine that ended in its first run leaves nothing to stop, so the caller gets an
        // empty handle.
        return {};
    }
    // Stopped during its own first run: StopRoutine only marked it, so its frames are destroyed
    // here.
    if (entry.stopped) {
        DestroyRoutineChain(root);
        return {};
    }
    return {id};
}

void Engine::StopRoutine(RoutineHandle handle) {
    for (RoutineEntry& entry : _routines) {
        // Stopping a second time, or after the routine has ended, matches no live entry and does
        // nothing.
        if (entry.id == handle.Id && !entry.stopped) {
            entry.stopped = true;
            // A routine that stops itself is torn down once it has suspended.
            if (_runningRoutine != entry.id) {
                DestroyRoutineChain(entry.root);
            }
        }
    }
}

void Engine::StopRoutinesOf(const Component& owner) {
    for (RoutineEntry& entry : _routines) {
        if (entry.owner == &owner && !entry.stopped) {
            entry.stopped = true;
            if (_runningRoutine != entry.id) {
                DestroyRoutineChain(entry.root);
            }
        }
    }
}

std::size_t Engine::RunningRoutineCount() const {
    // Stopped entries stay in the vector until CompactLists, so its size alone would count too
    // many.
    return static_cast<std::size_t>(
        std::count_if(_routines.begin(), _routines.end(), [](const RoutineEntry& e) { return !e.stopped; }));
}

bool Engine::IsWaitOver(const RoutineWait& wait, bool endOfFrame) const {
    // The end-of-frame pass looks at this one kind of wait and skips the frame check below, so
    // such a wait begun in Update ends in the same frame.
    if (endOfFrame) {
        return wait.kind == RoutineWait::Kind::EndOfFrame;
    }
    // A wait begun in frame 10 is first considered in frame 11, even if its time or condition is
    // already met.
    if (wait.suspendedFrame >= _time.frameCount) {
        return false;
    }
    switch (wait.kind) {
    case RoutineWait::Kind::NextFrame:
        return true;
    case RoutineWait::Kind::Seconds:
        // Uses scaled time, so this wait stands still while timeScale is 0, whereas RealSeconds
        // goes on.
        return _time.time >= wait.resumeAt;
    case RoutineWait::Kind::RealSeconds:
        return _time.unscaledTime >= wait.resumeAt;
    case RoutineWait::Kind::Until:
        return wait.condition();
    case RoutineWait::Kind::EndOfFrame:
    case RoutineWait::Kind::Child:
    case RoutineWait::Kind::None:
        return false;
    }
    return false;
}

void Engine::ResumeRoutines(bool endOfFrame) {
    // Routines started during this pass have already run to their first wait and are left out of
    // it.
    const std::size_t count = _routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (_routines[i].stopped) {
            continue;
        }
        // Only the deepest child of a chain holds the wait that counts, so that is the one tested
        // and resumed.
        Routine::Handle innermost = _routines[i].root;
        while (innermost.promise().child) {
            innermost = innermost.promise().child;
        }
        if (!IsWaitOver(innermost.promise().wait, endOfFrame)) {
            continue;
        }
        const std::uint64_t id = _routines[i].id;
        // Cleared before resuming, so the old wait cannot be taken for the next one.
        innermost.promise().wait = RoutineWait{};
        _runningRoutine = id;
        innermost.resume();
        _runningRoutine = 0;
        // Resuming may have started routines and grown the list, so look the entry up again.
        RoutineEntry& entry = _routines[i];
        // The routine was stopped while it ran, and its frames could not be destroyed until resume
        // returned.
        if (entry.stopped) {
            DestroyRoutineChain(entry.root);
            continue;
        }
        if (entry.root.done()) {
            if (entry.root.promise().error) {
                try {
                    std::rethrow_exception(entry.root.promise().error);
                } catch (const std::exception& e) {
                    Log::Error("Routine on \"{}\" failed: {}", entry.owner->GetGameObject().Name(), e.what());
                }
            }
            entry.stopped = true;
            DestroyRoutineChain(entry.root);
        }
    }
}
