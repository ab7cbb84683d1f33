// The engine: project scene, active scene, frame step, component update lists, routines, deferred destroys.
#pragma once

#include "platform/engine/callback_list.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class Component;
class GameObject;
class Scene;

// Where in a frame step a hook runs (input and tween systems plug in here).
enum class FramePhase { BeforeUpdate, AfterUpdate, AfterLateUpdate, EndOfFrame };

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The one engine of this process (tests make one per case).
    static Engine& Current();
    static Engine* TryCurrent() { return _current; }

    TimeState& GetTime() { return _time; }
    SceneManager& GetSceneManager() { return _sceneManager; }
    // Objects that survive every scene load (the project context lives here).
    Scene& ProjectScene() { return *_projectScene; }
    Scene* ActiveScene() const { return _sceneManager.ActiveScene(); }
    // Searches the active scene, then the project scene.
    GameObject* FindWithTag(std::string_view tag) const;

    // One fixed step of TimeState::fixedStep real seconds.
    void Step();
    void RunFrames(int count);
    // Steps until the condition holds; false if it did not within maxFrames.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames);

    // Told about every transform and component just before it is freed, so systems that hold raw targets
    // (tweens) can drop them.
    using FreedListener = std::function<void(const void* target)>;
    void SetFreedListener(FreedListener listener) { _freedListener = std::move(listener); }

    using HookId = std::uint64_t;
    HookId AddFrameHook(FramePhase phase, std::function<void()> hook);
    void RemoveFrameHook(HookId id);

    // Routine scheduling, used by Component.
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutinesOf(const Component& owner);
    std::size_t RunningRoutineCount() const;

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;

    void RegisterComponent(Component& component);
    void UnregisterComponent(Component& component);
    void QueueStart(Component& component);
    // Puts the component on or takes it off the Update and LateUpdate lists, after its flags changed.
    void UpdateRunLists(Component& component);
    void QueueDestroy(GameObject& object);
    void QueueDestroy(Component& component);
    void ProcessDestroys();
    void RunStarts();
    void RunHooks(FramePhase phase);
    void ResumeRoutines(bool endOfFrame);
    bool IsWaitOver(const RoutineWait& wait, bool endOfFrame) const;
    void CompactLists();
    void NotifyFreed(const void* target) const {
        if (_freedListener) {
            _freedListener(target);
        }
    }

    struct RoutineEntry {
        std::uint64_t id;
        Component* owner;
        Routine::Handle root;
        bool stopped = false;
    };
    struct Hook {
        HookId id;
        FramePhase phase;
        std::function<void()> run;
        bool removed = false;
    };

    static Engine* _current;
    TimeState _time;
    SceneManager _sceneManager;
    std::unique_ptr<Scene> _projectScene;
    // Started, enabled components whose class has the callback, in creation order.
    CallbackList _updates;
    CallbackList _lateUpdates;
    std::vector<Component*> _startQueue;
    // Destroys asked for and not yet processed; references, since a scene unload may free them first.
    std::vector<ObjectRef<GameObject>> _destroyObjects;
    std::vector<ObjectRef<Component>> _destroyComponents;
    std::vector<ObjectRef<GameObject>> _destroyingObjects; // the batch being processed
    std::vector<GameObject*> _walkStack; // children snapshots of the activation walks in progress
    std::vector<RoutineEntry> _routines;
    std::deque<Hook> _hooks; // a deque: a hook may add hooks while it runs without moving the running one
    FreedListener _freedListener;
    std::uint64_t _nextRoutineId = 1;
    HookId _nextHookId = 1;
    std::uint64_t _runningRoutine = 0;
    std::uint64_t _nextComponentOrder = 1;
};
