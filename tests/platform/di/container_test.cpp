// Containers, instantiation and contexts: single eager instances, fallback, and injection before Awake.
#include "platform/di/container.h"
#include "platform/di/installer.h"
#include "platform/di/instantiator.h"
#include "platform/di/project_context.h"
#include "platform/di/scene_context.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/template.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks when containers create services and when components receive them, first with containers
// built by hand and then through the project and scene contexts. Services add their name to this
// list when constructed, so it shows both the order and the number of creations. NeedsScore keeps
// the score it could see in Awake, which tells whether injection came first. The list and the
// project context are shared by all tests, so DiTest clears the one before each test and resets
// the other after it.
std::vector<std::string> order;

struct IScore {
    virtual ~IScore() = default;
    virtual int Score() const = 0;
};

// The Interfaces tuple lists the types that the service is also bound to when a binding is made
// with its last argument true.
struct ScoreService : IScore {
    using Interfaces = std::tuple<IScore>;
    ScoreService() { order.push_back("ScoreService"); }
    int Score() const override { return 7; }
};

struct Clock {
    Clock() { order.push_back("Clock"); }
};

class NeedsScore : public Component {
public:
    void Inject(const Container& container) override { _score = &container.Resolve<IScore>(); }
    int seenInAwake = -1;

protected:
    // 7 means that Inject ran before Awake. -1 means either that Awake has not run or that it ran
    // without a score.
    void Awake() override { seenInAwake = _score ? _score->Score() : -1; }

private:
    const IScore* _score = nullptr;
};

class DiTest : public testing::Test {
protected:
    void SetUp() override { order.clear(); }
    // TearDown runs before the fixture's members are destroyed, so the context is reset while the
    // engine still exists.
    void TearDown() override { ProjectContext::Reset(); }
    Engine engine;
};

TEST_F(DiTest, SingleInstancesAreEagerInBindingOrderAndBoundToTheirInterfaces) {
    Container container(engine.ProjectScene(), nullptr);
    container.BindSingle<Clock>([&] { return container.Own(std::make_unique<Clock>()); }, true);
    container.BindSingle<ScoreService>([&] { return container.Own(std::make_unique<ScoreService>()); }, true);
    // Binding only stores the factory; nothing is constructed until the instances are asked for.
    EXPECT_TRUE(order.empty());
    container.CreateEagerInstances();
    EXPECT_EQ(order, (std::vector<std::string>{"Clock", "ScoreService"}));
    // Both lookups must give one object. The cast brings the service to its base type so that the
    // addresses can be compared.
    EXPECT_EQ(&container.Resolve<IScore>(), static_cast<IScore*>(&container.Resolve<ScoreService>()));
    // A second call must find the instances already there and construct nothing more.
    container.CreateEagerInstances();
    EXPECT_EQ(order.size(), 2u);
}

TEST_F(DiTest, SelfBindingDoesNotBindInterfaces) {
    Container container(engine.ProjectScene(), nullptr);
    ScoreService service;
    // Without the second argument the instance is bound under its own type alone, although
    // ScoreService lists IScore.
    container.BindInstance(service);
    EXPECT_FALSE(container.HasBinding<IScore>());
    EXPECT_THROW(container.Resolve<IScore>(), std::runtime_error);
    try {
        container.Resolve<IScore>();
    } catch (const std::runtime_error& e) {
        // The error has to name the type that could not be resolved, or a missing binding would be
        // hard to trace.
        EXPECT_NE(std::string(e.what()).find("IScore"), std::string::npos);
    }
}

TEST_F(DiTest, SceneContainerFallsBackToItsParent) {
    Container project(engine.ProjectScene(), nullptr);
    ScoreService global;
    project.BindInstance(global, true);
    Container scene(engine.ProjectScene(), &project);
    Clock local;
    scene.BindInstance(local);
    // The scene has no IScore of its own, so the lookup goes on to the parent.
    EXPECT_EQ(&scene.Resolve<IScore>(), &global);
    EXPECT_EQ(&scene.Resolve<Clock>(), &local);
    // Lookup goes upwards only: what the scene binds stays unknown to the project.
    EXPECT_FALSE(project.HasBinding<Clock>());
}

struct Chicken;
struct Egg {
    Chicken* chicken;
};
struct Chicken {
    Egg* egg;
};

TEST_F(DiTest, DependencyCycleIsReportedNotRecursedForever) {
    Container container(engine.ProjectScene(), nullptr);
    // Making an Egg resolves Chicken, whose factory resolves Egg while that one is still
    // unfinished. The factory may name Chicken before it is bound because it runs only in
    // CreateEagerInstances.
    container.BindSingle<Egg>(
        [&] { return container.Own(std::make_unique<Egg>(Egg{&container.Resolve<Chicken>()})); }, false);
    container.BindSingle<Chicken>(
        [&] { return container.Own(std::make_unique<Chicken>(Chicken{&container.Resolve<Egg>()})); }, false);
    EXPECT_THROW(container.CreateEagerInstances(), std::runtime_error);
}

TEST_F(DiTest, InstantiatedTemplateIsInjectedBeforeAwakeDownTheTree) {
    Container container(engine.ProjectScene(), nullptr);
    ScoreService service;
    container.BindInstance(service, true);
    Instantiator instantiator(container);
    Template templ{"Enemy", 1, [](GameObject& root) {
                       root.AddComponent<NeedsScore>();
                       root.CreateChild("Turret").AddComponent<NeedsScore>();
                   }};
    GameObject& copy = instantiator.Instantiate(templ);
    EXPECT_TRUE(copy.ActiveInHierarchy());
    EXPECT_EQ(copy.Name(), "Enemy");
    EXPECT_EQ(copy.GetComponent<NeedsScore>()->seenInAwake, 7);
    // The child made inside the template must be injected too, not just the root.
    EXPECT_EQ(copy.GetTransform().Find("Turret")->GetGameObject().GetComponent<NeedsScore>()->seenInAwake, 7);

    // Created inactive, the copy does not wake yet, so its score stays at -1. It reads 7 once
    // activated, so it had its injection by then.
    GameObject& inactive = instantiator.Instantiate(templ, nullptr, false);
    EXPECT_FALSE(inactive.ActiveSelf());
    EXPECT_EQ(inactive.GetComponent<NeedsScore>()->seenInAwake, -1);
    inactive.SetActive(true);
    EXPECT_EQ(inactive.GetComponent<NeedsScore>()->seenInAwake, 7);
}

// Adds the score service to the project's bindings. The scene below binds no score itself, so its
// Tower can get one only through the project.
class ScoreInstaller : public Installer {
public:
    void InstallBindings(Container& container) override {
        container.BindSingle<ScoreService>([&] { return container.Own(std::make_unique<ScoreService>()); },
                                           true);
    }
};

TEST_F(DiTest, SceneContextStartsTheProjectFirstAndInjectsTheSceneBeforeItWakes) {
    int projectBuilds = 0;
    ProjectContext::SetTemplate({"Project", 2, [&](GameObject& root) {
                                     ++projectBuilds;
                                     root.AddComponent<ScoreInstaller>();
                                 }});
    NeedsScore* seen = nullptr;
    // The builder runs for every load, so seen points at the Tower of the latest one.
    engine.GetSceneManager().RegisterScene("level", [&](Scene& scene) {
        scene.CreateGameObject("SceneContext").AddComponent<SceneContext>();
        seen = &scene.CreateGameObject("Tower").AddComponent<NeedsScore>();
    });
    engine.GetSceneManager().LoadSceneAsync("level");
    // The load is only requested above; this step builds the scene and wakes it.
    engine.Step();
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->seenInAwake, 7);
    // A second load reuses the same project services.
    ScoreService* first = &ProjectContext::EnsureStarted().Resolve<ScoreService>();
    engine.GetSceneManager().LoadSceneAsync("level");
    engine.Step();
    EXPECT_EQ(seen->seenInAwake, 7);
    EXPECT_EQ(&ProjectContext::EnsureStarted().Resolve<ScoreService>(), first);
    EXPECT_EQ(projectBuilds, 1);
    // One entry after two loads: the service was constructed once and shared.
    EXPECT_EQ(order, (std::vector<std::string>{"ScoreService"}));
}

} // namespace
