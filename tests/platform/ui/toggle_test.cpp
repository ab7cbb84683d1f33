// Toggles alone and in groups: clicks flip them, one on per group, switching off only when allowed.
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "ui_test_scene.h"

#include <string>
#include <vector>

namespace {

// Puts three toggles in one group and checks which are on after clicks and direct calls. Each
// toggle has a check image as its graphic and records its changes as a name with a plus or minus,
// so tests can compare both the states and the order of the notices. Clicks go through the event
// system as pointer input. The tests run one engine step before they check anything, since the
// group settles its starting state by then.
class Toggles : public UiTestScene {
protected:
    Toggles() {
        GameObject& canvas = MakeCanvas("Canvas").GetGameObject();
        group = &canvas.AddComponent<ToggleGroup>();
        for (int i = 0; i < 3; ++i) {
            const std::string name(1, static_cast<char>('A' + i));
            Toggle& toggle = Make<Toggle>(canvas, name, {100.0f + 200.0f * i, 100, 100, 100});
            // The name is captured by value because the loop's string is gone by the time the
            // listener runs.
            toggle.onValueChanged.AddListener(
                [this, name](bool on) { changes.push_back(name + (on ? "+" : "-")); });
            Image& check = MakeImage(toggle.GetGameObject(), name + "Check", {25, 25, 50, 50});
            // The click point lies inside the check, which covers 125 to 175 on the first toggle,
            // so a check open to raycasts would be hit in front of the toggle's own image.
            check.SetRaycastTarget(false);
            toggle.SetGraphic(&check);
            toggle.SetGroup(group);
            toggles.push_back(&toggle);
        }
    }
    void Click(int index) {
        // The middle of the toggle: index 2 gives x = 550, within 500 to 600.
        const Vector2 at(150.0f + 200.0f * index, 150);
        StepWith({InputEvent::PointerDown(at), InputEvent::PointerUp(at)});
        engine.Step();
    }
    std::vector<bool> States() const {
        std::vector<bool> states;
        for (const Toggle* toggle : toggles) {
            states.push_back(toggle->IsOn());
        }
        return states;
    }
    using States_ = std::vector<bool>;

    EventSystem& system = MakeEventSystem();
    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
};

TEST_F(Toggles, GroupStartsWithTheFirstOnAndKeepsOneOn) {
    engine.Step();
    EXPECT_EQ(States(), (States_{true, false, false}));
    EXPECT_TRUE(toggles[0]->GetGraphic()->IsEnabled());
    EXPECT_FALSE(toggles[1]->GetGraphic()->IsEnabled());

    // Drops whatever the starting choice recorded, so the next comparison sees this click alone.
    changes.clear();
    Click(1);
    EXPECT_EQ(States(), (States_{false, true, false}));
    // The order counts: the old toggle reports off before the new one reports on.
    EXPECT_EQ(changes, (std::vector<std::string>{"A-", "B+"}));
    EXPECT_TRUE(toggles[1]->GetGraphic()->IsEnabled());
    EXPECT_FALSE(toggles[0]->GetGraphic()->IsEnabled());

    Click(1);
    EXPECT_EQ(States(), (States_{false, true, false})) << "the one that is on cannot be switched off";
    toggles[1]->SetIsOn(false);
    EXPECT_TRUE(toggles[1]->IsOn());
    EXPECT_EQ(group->GetFirstActiveToggle(), toggles[1]);
}

TEST_F(Toggles, AllowSwitchOffLetsTheLastOneGo) {
    // Has to precede the first step, or the group would already have switched the first toggle on.
    group->SetAllowSwitchOff(true);
    engine.Step();
    EXPECT_EQ(States(), (States_{false, false, false})) << "nothing is forced on";
    Click(2);
    Click(2);
    EXPECT_EQ(States(), (States_{false, false, false}));
    EXPECT_EQ(changes, (std::vector<std::string>{"C+", "C-"}));
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(Toggles, WithoutNotifyAndOutsideTheGroup) {
    engine.Step();
    changes.clear();
    // Silent, yet the group rule still holds: A goes off as C comes on, and neither reports.
    toggles[2]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(States(), (States_{false, false, true}));
    EXPECT_TRUE(changes.empty());

    toggles[0]->SetGroup(nullptr);
    toggles[0]->SetIsOn(true);
    EXPECT_EQ(States(), (States_{true, false, true})) << "a toggle out of the group is its own";
    toggles[0]->SetIsOn(false);
    EXPECT_FALSE(toggles[0]->IsOn());

    // Switches off even the last one, which a single toggle would refuse; a valid state returns
    // only with EnsureValidState below.
    group->SetAllTogglesOff();
    EXPECT_EQ(States(), (States_{false, false, false}));
    // A hidden toggle is no member: the group picks among the others.
    toggles[1]->GetGameObject().SetActive(false);
    group->EnsureValidState();
    // A has left the group and B is hidden, so C is the only one left to pick.
    EXPECT_EQ(States(), (States_{false, false, true}));
}

TEST_F(Toggles, NonInteractableToggleIgnoresClicks) {
    engine.Step();
    toggles[1]->SetInteractable(false);
    Click(1);
    EXPECT_EQ(States(), (States_{true, false, false}));
}

} // namespace
