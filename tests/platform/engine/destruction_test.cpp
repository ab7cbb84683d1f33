// Destruction and activation re-entered from callbacks: destroys asked for from inside a teardown, a scene
// unload or between frames, a child detached while its parent goes, components enabled while they activate.
#include "tests/platform/engine/callback_log.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Gives a scenario its engine and log, both owned by the test body and only referred to here. A
// scenario builds objects in the battle scene through it, hooks callbacks on their recorders and
// steps the engine. The recorders write to the log, which the test body compares with the expected
// lines once the act returns.
struct Stage {
    Engine& engine;
    CallbackLog& log;

    // Dereferences the active scene unchecked, so a scene must be loaded first; the test body
    // loads "battle" before any act. The scenarios that call this from OnDestroy during an unload
    // need the old scene to stay the active one until its objects are gone.
    Scene& Battle() const { return *engine.ActiveScene(); }
    Recorder& Add(GameObject& object, std::string id) const {
        return object.AddComponent<Recorder>(log, std::move(id));
    }
    // LoadSceneAsync only queues the load. The Step swaps the scenes and also runs a frame, so the
    // teardown lines of the battle scene are in the log when this returns.
    void LoadMenu() const {
        engine.GetSceneManager().LoadSceneAsync("menu");
        engine.Step();
    }
};

// One row of the table below. The act may hold expectations of its own on counts and roots, while
// the order of callbacks is compared after it returns.
struct Scenario {
    const char* name;
    // Builds objects in the running battle scene and drives the engine; the log is cleared before it runs.
    std::function<void(const Stage&)> act;
    // The log of the act without Update and LateUpdate lines.
    Lines expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Scenario; without it a failing parameter would be printed as raw bytes.
void PrintTo(const Scenario& scenario, std::ostream* out) {
    *out << scenario.name;
}

Lines WithoutUpdates(const Lines& lines) {
    Lines kept;
    for (const std::string& line : lines) {
        // Both suffixes are needed: "p.LateUpdate" does not end with ".Update", because the dot is
        // part of the match.
        if (!line.ends_with(".Update") && !line.ends_with(".LateUpdate")) {
            kept.push_back(line);
        }
    }
    return kept;
}

void DestroyChildren(GameObject& parent) {
    // The loop walks the children while asking for their destruction, so it counts on Destroy not
    // unlinking a child on the spot.
    for (Transform* child : parent.GetTransform().Children()) {
        GameObject::Destroy(child->GetGameObject());
    }
}

// A parent p with children c1 and c2, each with a recorder, awake and started.
GameObject& Family(const Stage& s) {
    GameObject& p = s.Battle().CreateGameObject("p");
    s.Add(p, "p");
    // The order of creation fixes the indices used below: GetChild(0) is c1 and GetChild(1) is c2.
    s.Add(p.CreateChild("c1"), "c1");
    s.Add(p.CreateChild("c2"), "c2");
    // The step lets Start run, and the clear then drops all set-up lines, so a scenario's log
    // begins with its own act.
    s.engine.Step();
    s.log.ClearLines();
    return p;
}

// The whole tree is disabled before the first OnDestroy, parent before children in both passes.
// Scenarios that share this list show that their re-entrant call adds no line, loses none and
// moves none.
const Lines kFamilyTeardown{"p.OnDisable", "c1.OnDisable", "c2.OnDisable",
                            "p.OnDestroy", "c1.OnDestroy", "c2.OnDestroy"};

// Objects a (created first) and b of the battle scene; the unload destroys b first.
void Pair(const Stage& s, const std::function<void(Recorder&)>& bOnDestroy) {
    GameObject& a = s.Battle().CreateGameObject("a");
    s.Add(a, "a");
    // The hook sits on b because b goes first: when it runs, a is still whole and can be found by
    // name.
    s.Add(s.Battle().CreateGameObject("b"), "b").On(Callback::OnDestroy, bOnDestroy);
    s.engine.Step();
    s.log.ClearLines();
}

// An inactive object with recorders A and B, B switched off; `hook` is where A switches B on.
void EnableSiblingFrom(const Stage& s, Callback hook) {
    // Created inactive so that adding the recorders calls nothing yet. B can then be switched off
    // and the hook set before A gets its first callback.
    GameObject& object = s.Battle().CreateGameObject("o", nullptr, false);
    Recorder& a = s.Add(object, "A");
    Recorder& b = s.Add(object, "B");
    b.SetEnabled(false);
    a.On(hook, [&b](Recorder&) { b.SetEnabled(true); });
    object.SetActive(true);
}

// B wakes after A has finished its OnEnable, even when A switches it on from its Awake. There is
// no Start line, since those acts do not step the engine.
const Lines kSiblingWakes{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"};

// The rows copy kFamilyTeardown and kSiblingWakes while this table is initialised, so those lists
// must stay defined above it in this file.
const Scenario kScenarios[] = {
    {"ParentOnDestroyDestroysItsChildren",
     [](const Stage& s) {
         GameObject& p = Family(s);
         p.GetComponent<Recorder>()->On(Callback::OnDestroy, [&p](Recorder&) { DestroyChildren(p); });
         GameObject::Destroy(p);
         s.engine.Step();
         EXPECT_EQ(s.Battle().ObjectCount(), 0u);
     },
     kFamilyTeardown},
    {"ParentOnDestroyDestroysAChildsComponent",
     [](const Stage& s) {
         GameObject& p = Family(s);
         Recorder& c1 = *p.GetTransform().GetChild(0).GetGameObject().GetComponent<Recorder>();
         // When p's OnDestroy runs, c1 is disabled but has not had its own OnDestroy. The extra
         // request must not give it a second one.
         p.GetComponent<Recorder>()->On(Callback::OnDestroy, [&c1](Recorder&) { GameObject::Destroy(c1); });
         GameObject::Destroy(p);
         s.engine.Step();
     },
     kFamilyTeardown},
    {"ChildOnDisableDestroysItsDyingParent",
     [](const Stage& s) {
         GameObject& p = Family(s);
         // c2 is the last to be disabled, so p is asked to go again just between the disable pass
         // and the first OnDestroy.
         p.GetTransform().GetChild(1).GetGameObject().GetComponent<Recorder>()->On(
             Callback::OnDisable, [&p](Recorder&) { GameObject::Destroy(p); });
         GameObject::Destroy(p);
         s.engine.Step();
     },
     kFamilyTeardown},
    {"OnDestroyDuringSceneUnloadDestroysAnotherObject",
     [](const Stage& s) {
         Pair(s, [&s](Recorder&) { GameObject::Destroy(*s.Battle().Find("a")); });
         s.LoadMenu();
     },
     {"b.OnDisable", "b.OnDestroy", "a.OnDisable", "a.OnDestroy"}},
    {"OnDestroyDuringSceneUnloadDestroysAnotherObjectsComponent",
     [](const Stage& s) {
         Pair(s, [&s](Recorder&) { GameObject::Destroy(*s.Battle().Find("a")->GetComponent<Recorder>()); });
         s.LoadMenu();
     },
     {"b.OnDisable", "b.OnDestroy", "a.OnDisable", "a.OnDestroy"}},
    {"ObjectDestroyedBetweenFramesThenSceneLoads",
     [](const Stage& s) {
         GameObject& p = Family(s);
         // No step comes between the destroy and the load, so the single step inside LoadMenu has
         // to settle both without tearing the family down twice.
         GameObject::Destroy(p);
         s.LoadMenu();
     },
     kFamilyTeardown},
    {"ComponentDestroyedBetweenFramesThenSceneLoads",
     [](const Stage& s) {
         GameObject& p = Family(s);
         // If the pending component went by itself first, p.OnDestroy would directly follow
         // p.OnDisable. The expected list has both children's OnDisable in between, so the
         // recorder goes together with its family.
         GameObject::Destroy(*p.GetComponent<Recorder>());
         s.LoadMenu();
     },
     kFamilyTeardown},
    {"RoutineDestroysItsObjectAndWaits",
     [](const Stage& s) {
         GameObject& p = Family(s);
         // The object is passed as a parameter because parameters live in the coroutine frame. A
         // capture would live in the lambda, a temporary that is gone by the time the routine
         // resumes.
         p.GetComponent<Recorder>()->StartRoutine([](GameObject& self) -> Routine {
             GameObject::Destroy(self);
             co_await WaitForNextFrame{};
             co_await WaitForNextFrame{};
             ADD_FAILURE() << "the routine outlived its object";
         }(p));
         s.engine.Step();
         // The routine is still waiting when its object goes, so it must be dropped with it and
         // never reach the failure line.
         EXPECT_EQ(s.engine.RunningRoutineCount(), 0u);
     },
     kFamilyTeardown},
    // A child detached while its parent is torn down goes with the parent and leaves no list behind.
    {"ParentOnDestroyDetachesAChild",
     [](const Stage& s) {
         GameObject& p = Family(s);
         Transform& c1 = p.GetTransform().GetChild(0);
         p.GetComponent<Recorder>()->On(Callback::OnDestroy, [&c1](Recorder&) { c1.SetParent(nullptr); });
         GameObject::Destroy(p);
         s.engine.Step();
         // An empty root list shows that the detached child did not stay behind as a root.
         EXPECT_TRUE(s.Battle().Roots().empty());
         EXPECT_EQ(s.Battle().ObjectCount(), 0u);
     },
     kFamilyTeardown},
    {"ChildOnDisableDetachesItself",
     [](const Stage& s) {
         GameObject& p = Family(s);
         p.GetTransform().GetChild(1).GetGameObject().GetComponent<Recorder>()->On(
             Callback::OnDisable, [](Recorder& self) { self.GetTransform().SetParent(nullptr); });
         GameObject::Destroy(p);
         s.engine.Step();
         EXPECT_TRUE(s.Battle().Roots().empty());
     },
     kFamilyTeardown},
    {"ParentOnDestroyMovesAChildUnderALiveObject",
     [](const Stage& s) {
         GameObject& p = Family(s);
         // The keeper carries no recorder, so it adds no lines to the log. It ends as the only
         // root and without children: c1 does not survive by moving under it.
         GameObject& keeper = s.Battle().CreateGameObject("keeper");
         Transform& c1 = p.GetTransform().GetChild(0);
         p.GetComponent<Recorder>()->On(Callback::OnDestroy,
                                        [&](Recorder&) { c1.SetParent(&keeper.GetTransform()); });
         GameObject::Destroy(p);
         s.engine.Step();
         EXPECT_EQ(keeper.GetTransform().ChildCount(), 0);
         EXPECT_EQ(s.Battle().Roots().size(), 1u);
     },
     kFamilyTeardown},
    {"OnDestroyHangsANewChildOnTheDyingParent",
     [](const Stage& s) {
         GameObject& p = Family(s);
         // The new child hangs on an object that is already disabled, so it never wakes and "late"
         // has no line in the expected list. It must still be freed with p, which the object count
         // shows.
         p.GetComponent<Recorder>()->On(Callback::OnDestroy,
                                        [&s, &p](Recorder&) { s.Add(p.CreateChild("late"), "late"); });
         GameObject::Destroy(p);
         s.engine.Step();
         EXPECT_EQ(s.Battle().ObjectCount(), 0u);
     },
     kFamilyTeardown},
    // Objects moved or switched in the middle of an activation walk end up settled where they are.
    {"ChildOnDisableMovesItselfOutOfTheDyingParent",
     [](const Stage& s) {
         GameObject& p = Family(s);
         // c1 leaves the child list while that list is being disabled, and c2 moves from index 1
         // to 0. A walk that simply went on to index 1 would miss c2.OnDisable.
         p.GetTransform().GetChild(0).GetGameObject().GetComponent<Recorder>()->On(
             Callback::OnDisable, [](Recorder& self) { self.GetTransform().SetParent(nullptr); });
         GameObject::Destroy(p);
         s.engine.Step();
         EXPECT_TRUE(s.Battle().Roots().empty());
     },
     kFamilyTeardown},
    {"GrandchildMovedOutWhileItsRootActivatesWakes",
     [](const Stage& s) {
         GameObject& root = s.Battle().CreateGameObject("R", nullptr, false);
         GameObject& grandchild = root.CreateChild("A").CreateChild("G");
         s.Add(grandchild, "g");
         // The move takes effect inside r.Awake: G becomes an active root and wakes at once, ahead
         // of r.OnEnable. The Start lines then follow the order in which the two were enabled, g
         // before r.
         s.Add(root, "r").On(Callback::Awake,
                             [&grandchild](Recorder&) { grandchild.GetTransform().SetParent(nullptr); });
         root.SetActive(true);
         s.engine.Step();
     },
     {"r.Awake", "g.Awake", "g.OnEnable", "r.OnEnable", "g.Start", "r.Start"}},
    {"ChildSwitchedOffWhileItsParentDeactivatesIsDisabled",
     [](const Stage& s) {
         GameObject& p = Family(s);
         GameObject& c1 = p.GetTransform().GetChild(0).GetGameObject();
         // c1 is switched off before the walk from p reaches it, and it must still get exactly one
         // OnDisable, in its usual place.
         p.GetComponent<Recorder>()->On(Callback::OnDisable, [&c1](Recorder&) { c1.SetActive(false); });
         p.SetActive(false);
         s.engine.Step();
         EXPECT_FALSE(c1.GetComponent<Recorder>()->IsActiveAndEnabled());
     },
     {"p.OnDisable", "c1.OnDisable", "c2.OnDisable"}},
    // A component switched on while its object activates waits for its own Awake.
    {"DisabledComponentEnabledBySiblingsAwake", [](const Stage& s) { EnableSiblingFrom(s, Callback::Awake); },
     kSiblingWakes},
    {"DisabledComponentEnabledBySiblingsOnEnable",
     [](const Stage& s) { EnableSiblingFrom(s, Callback::OnEnable); }, kSiblingWakes},
    {"DisabledChildComponentEnabledByParentsAwake",
     [](const Stage& s) {
         GameObject& parent = s.Battle().CreateGameObject("P", nullptr, false);
         // The ids are A and B again so that kSiblingWakes also fits a parent and its child.
         Recorder& b = s.Add(parent.CreateChild("C"), "B");
         b.SetEnabled(false);
         s.Add(parent, "A").On(Callback::Awake, [&b](Recorder&) { b.SetEnabled(true); });
         parent.SetActive(true);
     },
     kSiblingWakes},
    {"DisabledComponentEnabledBySiblingsAwakeWhenReparentedIntoActivity",
     [](const Stage& s) {
         GameObject& hidden = s.Battle().CreateGameObject("hidden", nullptr, false);
         GameObject& object = hidden.CreateChild("o");
         Recorder& a = s.Add(object, "A");
         Recorder& b = s.Add(object, "B");
         b.SetEnabled(false);
         a.On(Callback::Awake, [&b](Recorder&) { b.SetEnabled(true); });
         // The object's own flag was on all along, so leaving the inactive parent is what
         // activates it, without a SetActive call.
         object.GetTransform().SetParent(nullptr);
     },
     kSiblingWakes},
    {"DisabledComponentEnabledBySiblingsAwakeAsTheSceneStarts",
     [](const Stage& s) {
         // Objects made by a scene builder do not wake until the scene runs, so the recorders can
         // be set up here on an object that is already switched on.
         s.engine.GetSceneManager().RegisterScene("built", [&s](Scene& scene) {
             GameObject& object = scene.CreateGameObject("o");
             Recorder& a = s.Add(object, "A");
             Recorder& b = s.Add(object, "B");
             b.SetEnabled(false);
             a.On(Callback::Awake, [&b](Recorder&) { b.SetEnabled(true); });
         });
         s.engine.GetSceneManager().LoadSceneAsync("built");
         // This step starts the scene and runs its first frame, which is why only this variant
         // also expects Start lines.
         s.engine.Step();
     },
     {"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "A.Start", "B.Start"}},
};

class Reentry : public testing::TestWithParam<Scenario> {};

TEST_P(Reentry, KeepsTheLifecycleOrderAndFreesEachObjectOnce) {
    CallbackLog log;
    // The log is declared before the engine, so it outlives the recorders that write to it. The
    // optional allows the engine to be destroyed in mid-test, before the log is read for the last
    // time.
    std::optional<Engine> engine(std::in_place);
    engine->GetSceneManager().RegisterScene("battle", [](Scene&) {});
    engine->GetSceneManager().RegisterScene("menu", [](Scene&) {});
    engine->GetSceneManager().LoadSceneAsync("battle");
    engine->Step();
    const Stage stage{*engine, log};

    GetParam().act(stage);
    // Compared before the clean-up below, so the unload of what a scenario leaves alive does not
    // count as part of its lines.
    EXPECT_EQ(WithoutUpdates(log.Lines()), GetParam().expected);

    // Whatever is left must unload and run cleanly.
    stage.LoadMenu();
    engine->RunFrames(2);
    engine.reset();
    EXPECT_EQ(log.Violations(), Lines{});
    EXPECT_EQ(log.Unfinished(), Lines{});
}

// The scenario names become part of the test names, so they must be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Scenarios, Reentry, testing::ValuesIn(kScenarios),
                         [](const testing::TestParamInfo<Scenario>& info) { return info.param.name; });

} // namespace
