// Lifecycle order of components: creation, activation through parents, deferred destroy, start and updates.
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Collects the callback lines of all recorders in the order they happen, and the tests compare it
// with the full expected sequence. Each test builds objects in the fixture's engine, steps it
// frame by frame and clears the journal between phases, so that a comparison covers one phase
// only. Being global, it outlives the fixture's engine, whose recorders may still write while it
// is torn down; SetUp drops such leftovers.
std::vector<std::string> journal;

class Recorder : public Component {
public:
    explicit Recorder(std::string id) : _id(std::move(id)) {}
    std::function<void(Recorder&)> onUpdate;

protected:
    void Awake() override { journal.push_back(_id + ".Awake"); }
    void OnEnable() override { journal.push_back(_id + ".OnEnable"); }
    void Start() override { journal.push_back(_id + ".Start"); }
    void Update() override {
        journal.push_back(_id + ".Update");
        // Called after the line is written, so whatever the hook causes appears behind this
        // component's Update.
        if (onUpdate) {
            onUpdate(*this);
        }
    }
    void LateUpdate() override { journal.push_back(_id + ".LateUpdate"); }
    void OnDisable() override { journal.push_back(_id + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(_id + ".OnDestroy"); }

private:
    std::string _id;
};

// The engine must stay declared before the scene reference, which is bound from it. The project
// scene runs from the start, so objects created in it wake at once.
class Lifecycle : public testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    Engine engine;
    Scene& scene = engine.ProjectScene();
};

using Lines = std::vector<std::string>;

TEST_F(Lifecycle, ActiveObjectWakesAtOnceAndStartsBeforeFirstUpdate) {
    GameObject& object = scene.CreateGameObject("a");
    object.AddComponent<Recorder>("a");
    EXPECT_EQ(journal, (Lines{"a.Awake", "a.OnEnable"}));
    engine.Step();
    // The second step shows that Start comes once, while both updates repeat.
    engine.Step();
    EXPECT_EQ(journal, (Lines{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.Update",
                              "a.LateUpdate"}));
}

TEST_F(Lifecycle, DisabledComponentAwakesButIsNotEnabledOrUpdated) {
    // Created inactive so that the component can be switched off before its Awake; on an active
    // object, adding it would already have logged OnEnable.
    GameObject& object = scene.CreateGameObject("a", nullptr, false);
    Recorder& r = object.AddComponent<Recorder>("a");
    r.SetEnabled(false);
    object.SetActive(true);
    engine.Step();
    EXPECT_EQ(journal, (Lines{"a.Awake"}));
    r.SetEnabled(true);
    engine.Step();
    EXPECT_EQ(journal, (Lines{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, ChildUnderInactiveParentWakesWithTheParent) {
    GameObject& parent = scene.CreateGameObject("p", nullptr, false);
    parent.AddComponent<Recorder>("p");
    GameObject& child = parent.CreateChild("c");
    child.AddComponent<Recorder>("c");
    // Switched off by its own flag, so waking the parent must pass it by.
    GameObject& hidden = parent.CreateChild("h", false);
    hidden.AddComponent<Recorder>("h");
    EXPECT_TRUE(journal.empty());
    // ActiveSelf is the object's own flag, while ActiveInHierarchy also needs every ancestor to be
    // on.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());

    parent.SetActive(true);
    EXPECT_EQ(journal, (Lines{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));

    journal.clear();
    parent.SetActive(false);
    EXPECT_EQ(journal, (Lines{"p.OnDisable", "c.OnDisable"}));
    journal.clear();
    hidden.SetActive(true); // still under an inactive parent
    EXPECT_TRUE(journal.empty());
    parent.SetActive(true);
    // p and c have been awake before and only get OnEnable. h wakes here for the first time, so
    // its Awake comes too.
    EXPECT_EQ(journal, (Lines{"p.OnEnable", "c.OnEnable", "h.Awake", "h.OnEnable"}));
}

TEST_F(Lifecycle, ReparentingUnderInactiveObjectDisables) {
    GameObject& hiddenParent = scene.CreateGameObject("hp", nullptr, false);
    GameObject& object = scene.CreateGameObject("o");
    object.AddComponent<Recorder>("o");
    journal.clear();
    object.GetTransform().SetParent(&hiddenParent.GetTransform());
    EXPECT_EQ(journal, (Lines{"o.OnDisable"}));
    journal.clear();
    object.GetTransform().SetParent(nullptr);
    // Back in an active place the component is enabled again, but Awake is not repeated.
    EXPECT_EQ(journal, (Lines{"o.OnEnable"}));
}

TEST_F(Lifecycle, DestroyDuringUpdateIsDeferredToTheEndOfTheFrame) {
    GameObject& killer = scene.CreateGameObject("k");
    Recorder& k = killer.AddComponent<Recorder>("k");
    GameObject& victim = scene.CreateGameObject("v");
    victim.AddComponent<Recorder>("v");
    victim.CreateChild("vc").AddComponent<Recorder>("vc");
    // Reads as false once its target is freed, which lets the test ask about the victim without
    // touching a dead reference.
    ObjectRef<GameObject> victimRef(victim);
    engine.Step();
    journal.clear();

    k.onUpdate = [&](Recorder&) { GameObject::Destroy(victim); };
    engine.Step();
    // The victim still updates in this frame; it goes after every LateUpdate, OnDisable before OnDestroy.
    EXPECT_EQ(journal,
              (Lines{"k.Update", "v.Update", "vc.Update", "k.LateUpdate", "v.LateUpdate", "vc.LateUpdate",
                     "v.OnDisable", "vc.OnDisable", "v.OnDestroy", "vc.OnDestroy"}));
    EXPECT_FALSE(victimRef);
    // The hook refers to the victim, which is gone by now, so it has to be removed before the next
    // Update.
    k.onUpdate = nullptr;
    journal.clear();
    engine.Step();
    EXPECT_EQ(journal, (Lines{"k.Update", "k.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyingAComponentKeepsItsObject) {
    GameObject& object = scene.CreateGameObject("o");
    Recorder& r = object.AddComponent<Recorder>("r");
    ObjectRef<Recorder> ref(r);
    GameObject::Destroy(r);
    // Destroy only marks the component. It still starts and updates in the coming frame and leaves
    // at its end.
    EXPECT_TRUE(ref);
    engine.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(journal, (Lines{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate", "r.OnDisable",
                              "r.OnDestroy"}));
}

TEST_F(Lifecycle, ObjectCreatedDuringUpdateStartsNextFrame) {
    GameObject& spawner = scene.CreateGameObject("s");
    Recorder& s = spawner.AddComponent<Recorder>("s");
    engine.Step();
    journal.clear();
    s.onUpdate = [&](Recorder& self) {
        self.onUpdate = nullptr;
        scene.CreateGameObject("n").AddComponent<Recorder>("n");
    };
    engine.Step();
    // The new object wakes inside the update that creates it, but gets no LateUpdate in that frame
    // because it has not started.
    EXPECT_EQ(journal, (Lines{"s.Update", "n.Awake", "n.OnEnable", "s.LateUpdate"}));
    journal.clear();
    engine.Step();
    // Start calls come before all updates of the frame, so n.Start precedes s.Update although s is
    // older.
    EXPECT_EQ(journal, (Lines{"n.Start", "s.Update", "n.Update", "s.LateUpdate", "n.LateUpdate"}));
}

TEST_F(Lifecycle, SceneObjectsWakeTogetherWhenTheSceneRunsAndGoOnUnload) {
    engine.GetSceneManager().RegisterScene("battle", [](Scene& s) {
        s.CreateGameObject("a").AddComponent<Recorder>("a");
        journal.push_back("built");
        s.CreateGameObject("b").AddComponent<Recorder>("b");
    });
    engine.GetSceneManager().RegisterScene(
        "menu", [](Scene& s) { s.CreateGameObject("m").AddComponent<Recorder>("m"); });
    scene.CreateGameObject("service").AddComponent<Recorder>("service");
    bool loaded = false;
    engine.GetSceneManager().LoadSceneAsync("battle", [&] { loaded = true; });
    // The load waits for the next step, and so does its callback.
    EXPECT_FALSE(loaded);
    engine.Step();
    EXPECT_TRUE(loaded);
    EXPECT_EQ(engine.ActiveScene()->Name(), "battle");
    journal.clear();
    engine.GetSceneManager().LoadSceneAsync("menu");
    engine.Step();
    // Later objects go first; the project object survives and keeps updating.
    EXPECT_EQ(journal,
              (Lines{"b.OnDisable", "b.OnDestroy", "a.OnDisable", "a.OnDestroy", "m.Awake", "m.OnEnable",
                     "m.Start", "service.Update", "m.Update", "service.LateUpdate", "m.LateUpdate"}));
    EXPECT_EQ(engine.ActiveScene()->Find("a"), nullptr);
    EXPECT_NE(engine.ActiveScene()->Find("m"), nullptr);
    // An unregistered name is rejected by the call itself, not in a later step.
    EXPECT_THROW(engine.GetSceneManager().LoadSceneAsync("nowhere"), std::invalid_argument);
}

TEST_F(Lifecycle, TimeScaleScalesDeltaButNotUnscaledDelta) {
    engine.GetTime().timeScale = 0.0f;
    engine.Step();
    // With the scale at 0 the scaled delta stops, while the unscaled one keeps the default step of
    // 1/60 second.
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.0f / 60.0f);
    // The static functions of Time and the engine's Time object reach the same values, so the test
    // uses both.
    Time::SetTimeScale(2.0f);
    engine.Step();
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 2.0f / 60.0f);
    engine.GetTime().fixedStep = 1.0f;
    Time::SetMaximumDeltaTime(0.25f);
    engine.Step();
    // The one-second step is cut to the maximum of 0.25, and the cut applies to the unscaled delta
    // as well.
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.25f);
    EXPECT_EQ(Time::FrameCount(), 3);
}

TEST_F(Lifecycle, TransformKeepsWorldPlacementWhenReparented) {
    GameObject& parent = scene.CreateGameObject("p");
    parent.GetTransform().SetLocalPosition({10, 0});
    parent.GetTransform().SetLocalRotationZ(90);
    parent.GetTransform().SetLocalScale({2, 2, 1});
    GameObject& child = scene.CreateGameObject("c");
    child.GetTransform().SetPosition({10, 4});
    child.GetTransform().SetParent(&parent.GetTransform());
    // The child lies (0, 4) away from the parent. Turning that back by 90 degrees gives (4, 0),
    // and dividing by the scale of 2 gives (2, 0). The local angle becomes 0 - 90 = -90.
    const Vector3 local = child.GetTransform().LocalPosition();
    EXPECT_NEAR(local.x, 2.0f, 1e-5f);
    EXPECT_NEAR(local.y, 0.0f, 1e-5f);
    EXPECT_NEAR(child.GetTransform().Position().y, 4.0f, 1e-5f);
    EXPECT_NEAR(child.GetTransform().LossyScale().x, 1.0f, 1e-6f);
    EXPECT_NEAR(child.GetTransform().LocalRotationZ(), -90.0f, 1e-6f);
    // The child is already below the parent, so this would close a loop and is refused.
    EXPECT_THROW(parent.GetTransform().SetParent(&child.GetTransform()), std::invalid_argument);
    EXPECT_EQ(scene.Find("p/c"), &child);
}

} // namespace

namespace {

TEST_F(Lifecycle, FreedListenerHearsOfEveryTransformAndComponentOfADestroyedTree) {
    std::vector<const void*> freed;
    engine.SetFreedListener([&](const void* target) { freed.push_back(target); });
    GameObject& parent = scene.CreateGameObject("p");
    Recorder& r = parent.AddComponent<Recorder>("p");
    // A braced list is evaluated from left to right, so the child is created last. The same order
    // is expected of the listener: the parent's transform, its component, then the child's
    // transform. Only addresses are kept, so comparing them after the objects are freed is fine.
    const std::vector<const void*> expected{&parent.GetTransform(), &r,
                                            &parent.CreateChild("c").GetTransform()};
    GameObject::Destroy(parent);
    engine.Step();
    EXPECT_EQ(freed, expected);
}

} // namespace

namespace {

TEST_F(Lifecycle, HooksMayAddAndRemoveHooksWhileTheyRun) {
    std::vector<std::string> calls;
    // The hooks capture both ids by reference and run only in RunFrames, when both have been
    // assigned.
    Engine::HookId second = 0;
    Engine::HookId first = engine.AddFrameHook(FramePhase::AfterUpdate, [&] {
        calls.push_back("first");
        // The hook removes itself while it runs and still uses its captures afterwards, so the
        // engine must keep the callable alive until it returns.
        engine.RemoveFrameHook(first);
        for (int i = 0; i < 64; ++i) { // enough to make a vector move its elements
            engine.AddFrameHook(FramePhase::EndOfFrame, [] {});
        }
        // The second hook is due later in this same pass, and once removed it must not be called
        // any more.
        engine.RemoveFrameHook(second);
    });
    second = engine.AddFrameHook(FramePhase::AfterUpdate, [&] { calls.push_back("second"); });
    engine.AddFrameHook(FramePhase::AfterUpdate, [&] { calls.push_back("third"); });
    engine.RunFrames(2);
    // Frame one calls first and third, as second is removed before its turn; frame two has only
    // third left.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "third"}));
}

} // namespace
