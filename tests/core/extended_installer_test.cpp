// The game's binding operations: single eager instances, names, interfaces, and services naming each other.
#include "core/extended_installer.h"

#include "platform/di/project_context.h"
#include "platform/engine/engine.h"

#include <gtest/gtest.h>

namespace {

// Checks that two components which resolve each other during injection are each made once and are
// wired up before they wake. The installer binds one from a template and one by its class alone,
// along with a plain object. The test starts the project context from a template holding that
// installer, then compares what the container resolves. The context is static, so it is reset at
// the end.
class Profile;

struct IShop {
    virtual ~IShop() = default;
};

class Analytics : public Component, public IShop {
public:
    using Interfaces = std::tuple<IShop>;
    void Inject(const Container& container) override { profile = &container.Resolve<Profile>(); }
    Profile* profile = nullptr;
    bool profileKnownInAwake = false;

protected:
    // Records the state at the moment of waking; looking at the pointer after startup could not
    // show that injection came first.
    void Awake() override { profileKnownInAwake = profile != nullptr; }
};

class Profile : public Component {
public:
    void Inject(const Container& container) override { analytics = &container.Resolve<Analytics>(); }
    Analytics* analytics = nullptr;
};

struct Economy {
    int money = 500;
};

class GameInstaller : public ExtendedInstaller {
public:
    Economy economy;
    void InstallBindings(Container& container) override {
        BindComponentTemplate<Analytics>(
            container, {"AnalyticsTemplate", 1, [](GameObject& root) { root.AddComponent<Analytics>(); }});
        BindComponentSelf<Profile>(container);
        BindSelf(container, economy);
    }
};

TEST(ExtendedInstaller, ServicesThatNameEachOtherAreBothMadeOnceAndInjectedBeforeAwake) {
    Engine engine;
    ProjectContext::SetTemplate({"Project", 2, [](GameObject& root) { root.AddComponent<GameInstaller>(); }});
    Container& project = ProjectContext::EnsureStarted();
    Analytics& analytics = project.Resolve<Analytics>();
    Profile& profile = project.Resolve<Profile>();
    EXPECT_EQ(analytics.profile, &profile);
    EXPECT_EQ(profile.analytics, &analytics);
    EXPECT_TRUE(analytics.profileKnownInAwake);
    // The interface must lead to the instance already made for the class, not to a second copy.
    EXPECT_EQ(&project.Resolve<IShop>(), static_cast<IShop*>(&analytics));
    EXPECT_FALSE(project.HasBinding<IShop>() && project.TryResolve<Profile>() == nullptr);
    // Copies are named after the class they were bound for.
    EXPECT_EQ(analytics.GetGameObject().Name(), "Analytics");
    EXPECT_EQ(profile.GetGameObject().Name(), "Profile");
    EXPECT_EQ(project.Resolve<Economy>().money, 500);
    ProjectContext::Reset();
}

} // namespace
