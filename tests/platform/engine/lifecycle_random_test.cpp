// Seeded random worlds: trees of objects whose components, from any callback, create, destroy, enable,
// disable, reparent objects and load scenes, run for a few hundred frames. Every component's callbacks must
// keep the lifecycle order, every scene's lists must match its hierarchy, and everything must be freed once.
// TD_LIFECYCLE_SEEDS sets how many seeds run (200 by default), TD_LIFECYCLE_FIRST_SEED the first one.
#include "tests/platform/engine/callback_log.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// Each seed drives one World against a fresh engine for this many frames, or until a check fails.
// The World fills the scenes, and its recorders call back into it to make further random changes.
// After each frame the hierarchy and the enabled states are checked. Once the engine is destroyed,
// the callback log is read for broken order and unfinished components.
constexpr int kFrames = 300;
// A threshold tested before growing, not a hard limit: Grow from 59 objects can end above 60, and
// Populate does not test it at all.
constexpr std::size_t kMaxObjects = 60;
const char* const kScenes[] = {"first", "second"};

// Counts objects reachable from the roots and checks every link both ways.
std::string CheckHierarchy(const Scene& scene) {
    std::size_t reached = 0;
    // Serves first as the list of roots to check, then as the stack of the walk.
    std::vector<const Transform*> open(scene.Roots().begin(), scene.Roots().end());
    for (const Transform* root : open) {
        if (root->Parent()) {
            return "root \"" + root->GetGameObject().Name() + "\" of " + scene.Name() + " has a parent";
        }
    }
    // The walk ends even on damaged links: a child is pushed only if it names the node it was
    // reached from, and roots have no parent, so no loop can be entered.
    while (!open.empty()) {
        const Transform* t = open.back();
        open.pop_back();
        ++reached;
        if (&t->GetGameObject().GetScene() != &scene) {
            return "\"" + t->GetGameObject().Name() + "\" is listed in " + scene.Name() +
                   " but belongs elsewhere";
        }
        // Kept as flags and parents change; it must say what a walk up the parents says.
        bool active = scene.IsRunning();
        // Stops at the first switched-off ancestor. In a scene that is not running the loop is
        // skipped, and every object must report inactive.
        for (const Transform* up = t; up && active; up = up->Parent()) {
            active = up->GetGameObject().ActiveSelf();
        }
        if (t->GetGameObject().ActiveInHierarchy() != active) {
            return "\"" + t->GetGameObject().Name() + "\" says it is " + (active ? "not " : "") +
                   "active in the hierarchy, its parents say otherwise";
        }
        for (const Transform* child : t->Children()) {
            if (child->Parent() != t) {
                return "child \"" + child->GetGameObject().Name() + "\" does not name its parent";
            }
            open.push_back(child);
        }
    }
    // Fewer reached than owned means an object that no root leads to; more means that one is
    // listed twice.
    if (reached != scene.ObjectCount()) {
        return scene.Name() + " owns " + std::to_string(scene.ObjectCount()) + " objects but " +
               std::to_string(reached) + " hang from its roots";
    }
    return {};
}

// Makes the random changes and holds weak handles to what it created. Every draw comes from one
// generator, so a seed repeats its world as long as the draws keep their number and order. Scene
// builders, hooks and routines keep a pointer to the World, so it must stay alive until the engine
// is gone.
class World {
public:
    World(unsigned seed, CallbackLog& log) : _random(seed), _log(log) {}

    void Run(Engine& engine) {
        _engine = &engine;
        for (const char* name : kScenes) {
            // The builder runs at each load, so a scene that is loaded again comes back with new
            // random content.
            engine.GetSceneManager().RegisterScene(name, [this](Scene& scene) { Populate(scene); });
        }
        // The project scene is filled once and stays across scene loads, so objects from both
        // scenes mix in the handle lists.
        Populate(engine.ProjectScene());
        engine.GetSceneManager().LoadSceneAsync(kScenes[0]);
        for (int frame = 0; frame < kFrames && _failure.empty(); ++frame) {
            if (Chance(0.05)) {
                Act(nullptr); // between frames, as input or a test would
            }
            engine.Step();
            for (const Scene* scene : {&engine.ProjectScene(), engine.ActiveScene()}) {
                if (scene && _failure.empty()) {
                    _failure = CheckHierarchy(*scene);
                }
            }
            CheckEnabledStates();
        }
    }

    const std::string& Failure() const { return _failure; }

private:
    // Between frames a component runs exactly when it is switched on and its object is active.
    void CheckEnabledStates() {
        // Handles of destroyed components give null and are skipped; they are not removed here.
        for (const ObjectRef<Recorder>& ref : _components) {
            const Recorder* r = ref.Get();
            if (r && _failure.empty() &&
                r->IsActiveAndEnabled() != (r->IsEnabled() && r->GetGameObject().ActiveInHierarchy())) {
                _failure = "a component of \"" + r->GetGameObject().Name() + "\" is " +
                           (r->IsActiveAndEnabled() ? "running on an inactive object" : "not running");
            }
        }
    }

    bool Chance(double p) { return std::bernoulli_distribution(p)(_random); }
    // The distribution includes both ends, hence n - 1; n must be at least 1.
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(_random); }

    // Returns a random live target, or null when none is left. A dead handle is overwritten by the
    // last one and dropped, so each miss shortens the list and the loop must end. The order of the
    // list is not kept.
    template <class T> T* Pick(std::vector<ObjectRef<T>>& refs) {
        while (!refs.empty()) {
            const std::size_t i = static_cast<std::size_t>(Below(static_cast<int>(refs.size())));
            if (T* found = refs[i].Get()) {
                return found;
            }
            refs[i] = refs.back();
            refs.pop_back();
        }
        return nullptr;
    }

    void Populate(Scene& scene) {
        // One to four trees of depth 2. A tree has at most 1 + 2 + 4 = 7 objects, so this call
        // makes at most 28 itself.
        const int roots = 1 + Below(4);
        for (int i = 0; i < roots; ++i) {
            Grow(scene, nullptr, 2);
        }
    }

    // An object with up to three recorders, some switched off, and a few children.
    GameObject& Grow(Scene& scene, Transform* parent, int depth) {
        GameObject& object =
            scene.CreateGameObject("o" + std::to_string(_nextObject++), parent, !Chance(0.2));
        _objects.emplace_back(object);
        const int components = Below(4);
        for (int i = 0; i < components; ++i) {
            AddRecorder(object);
        }
        // The bound is drawn again on every pass: the first child comes with chance 2/3, a second
        // with 1/3 after that, and a third never, since Below(3) is at most 2.
        for (int i = 0; depth > 0 && i < Below(3); ++i) {
            Grow(scene, &object.GetTransform(), depth - 1);
        }
        return object;
    }

    void AddRecorder(GameObject& object) {
        Recorder& r =
            object.AddComponent<Recorder>(_log, object.Name() + ".c" + std::to_string(_nextComponent++));
        _components.emplace_back(r);
        // Hooks are set after the component is added. On an object that is already active, Awake
        // and OnEnable have passed by then, so those hooks first act on objects that wake later.
        for (Callback c : {Callback::Awake, Callback::OnEnable, Callback::Start, Callback::Update,
                           Callback::LateUpdate, Callback::OnDisable, Callback::OnDestroy}) {
            const bool everyFrame = c == Callback::Update || c == Callback::LateUpdate;
            r.On(c, [this, c, everyFrame](Recorder& self) {
                // Update and LateUpdate come every frame, so they act far less often than the rare
                // callbacks; at 0.3 they would swamp the run with changes.
                if (Chance(everyFrame ? 0.02 : 0.3)) {
                    Act(&self, c);
                }
            });
        }
        if (Chance(0.15)) {
            r.SetEnabled(false);
        }
    }

    std::size_t LiveObjects() const {
        std::size_t count = _engine->ProjectScene().ObjectCount();
        if (const Scene* active = _engine->ActiveScene()) {
            count += active->ObjectCount();
        }
        return count;
    }

    // One random change to the world, made from inside a callback of `self` or between frames.
    void Act(Recorder* self, Callback from = Callback::Update) {
        switch (Below(9)) {
        case 0: {
            if (LiveObjects() >= kMaxObjects) {
                break;
            }
            // Parent and scene are drawn separately, so the parent may live in the other scene.
            // CheckHierarchy still requires each object to belong to the scene whose roots lead to
            // it.
            GameObject* parent = Chance(0.5) ? Pick(_objects) : nullptr;
            Scene* scene = _engine->ActiveScene();
            if (!scene || Chance(0.3)) {
                scene = &_engine->ProjectScene();
            }
            Grow(*scene, parent ? &parent->GetTransform() : nullptr, 1);
            break;
        }
        case 1:
            if (GameObject* object = Pick(_objects)) {
                GameObject::Destroy(*object);
            }
            break;
        case 2:
            if (Recorder* r = Pick(_components)) {
                GameObject::Destroy(*r);
            }
            break;
        case 3:
            if (GameObject* object = Pick(_objects)) {
                object->SetActive(Chance(0.5));
            }
            break;
        case 4:
            if (Recorder* r = Pick(_components)) {
                r->SetEnabled(Chance(0.5));
            }
            break;
        case 5:
            if (GameObject* object = Pick(_objects)) {
                GameObject* parent = Chance(0.3) ? nullptr : Pick(_objects);
                // SetParent throws when the new parent lies below the object, so such picks are
                // filtered out first.
                if (!parent || !parent->GetTransform().IsChildOf(object->GetTransform())) {
                    object->GetTransform().SetParent(parent ? &parent->GetTransform() : nullptr, Chance(0.5));
                }
            }
            break;
        case 6:
            if (Chance(0.3)) {
                // May also name the scene that is already active, which then is replaced by a new
                // copy of itself.
                _engine->GetSceneManager().LoadSceneAsync(kScenes[Below(2)]);
            }
            break;
        case 7:
            if (GameObject* object = Pick(_objects); object && LiveObjects() < kMaxObjects) {
                AddRecorder(*object);
            }
            break;
        case 8:
            // Routines start only where the component runs; from other callbacks the start is refused.
            if (self && self->IsActiveAndEnabled() &&
                (from == Callback::Start || from == Callback::Update || from == Callback::LateUpdate)) {
                self->StartRoutine(Later(1 + Below(5)));
            }
            break;
        }
    }

    // Runs as a member coroutine for one to five waits, with a random change after each. The
    // changes pass no component, so a routine never starts another one.
    Routine Later(int frames) {
        for (int i = 0; i < frames; ++i) {
            if (Chance(0.5)) {
                co_await WaitForNextFrame{};
            } else {
                co_await WaitForEndOfFrame{};
            }
            Act(nullptr);
        }
    }

    std::mt19937 _random;
    CallbackLog& _log;
    Engine* _engine = nullptr;
    std::vector<ObjectRef<GameObject>> _objects;
    std::vector<ObjectRef<Recorder>> _components;
    int _nextObject = 0;
    int _nextComponent = 0;
    std::string _failure;
};

// Falls back only when the variable is not set. Text that does not begin with a number gives 0,
// and a seed count of 0 runs no world.
unsigned EnvNumber(const char* name, unsigned fallback) {
    const char* text = std::getenv(name);
    return text ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : fallback;
}

TEST(LifecycleRandom, EveryWorldKeepsTheOrderAndFreesEverythingOnce) {
    const unsigned first = EnvNumber("TD_LIFECYCLE_FIRST_SEED", 1);
    const unsigned count = EnvNumber("TD_LIFECYCLE_SEEDS", 200);
    std::vector<std::string> errors;
    Log::SetListener([&errors](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) {
            errors.emplace_back(line);
        }
    });
    Log::SetMinimumLevel(LogLevel::Error); // replaced scene loads warn; that is expected here
    for (unsigned seed = first; seed < first + count; ++seed) {
        CallbackLog log(false);
        std::string failure;
        {
            // The engine is reset while the World still exists, because OnDestroy hooks run during
            // the reset and call into it. The failure text is copied out before the World goes.
            std::optional<Engine> engine(std::in_place);
            World world(seed, log);
            world.Run(*engine);
            failure = world.Failure();
            engine.reset();
        }
        if (!failure.empty() || !log.Violations().empty() || !log.Unfinished().empty() || !errors.empty()) {
            // The first failing seed ends the run. To repeat only seed 37, set
            // TD_LIFECYCLE_FIRST_SEED to 37 and TD_LIFECYCLE_SEEDS to 1.
            ADD_FAILURE() << "seed " << seed << ": " << failure
                          << (log.Violations().empty() ? "" : log.Violations().front())
                          << (log.Unfinished().empty() ? "" : " unfinished: " + log.Unfinished().front())
                          << (errors.empty() ? "" : " logged: " + errors.front());
            break;
        }
    }
    // The listener writes to a local vector and the log settings are global, so it must be taken
    // off before the test returns.
    Log::SetListener(nullptr);
    Log::SetMinimumLevel(LogLevel::Info);
}

} // namespace
