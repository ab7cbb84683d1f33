// Canvases are placed again only after something that moves an element changed, and a resting pointer is
// hit tested again only after the interface changed: both must still see every change that matters.
#include "platform/input/input_script.h"
#include "platform/ui/button.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/pointer_raycaster.h"
#include "ui_test_scene.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// The element's world position as the placement left its Transform, without placing it on the way.
Vector2 Placed(const RectTransform& element) {
    return element.GetTransform().Position().XY();
}

// The elements are built and placed once in the constructor, so a test starts from a settled
// canvas and whatever moves afterwards was moved by its own change.
class SettledCanvases : public UiTestScene {
public:
    SettledCanvases() {
        canvas = &MakeCanvas("Canvas").GetGameObject();
        left = &MakeRect(*canvas, "Left", {100, 100, 400, 300});
        // Hangs from the screen's top-right corner: its top-right corner at (1000, 400) on a 1280x720 screen.
        right = &MakeRect(*canvas, "Right", {0, 0, 400, 300});
        right->SetAnchors({1, 1}, {1, 1});
        right->SetPivot({1, 1});
        right->SetAnchoredPosition({-280, -320});
        // Pinned to its panel's top-right corner, so it moves with the panel's size.
        badge = &MakeRect(left->GetGameObject(), "Badge", {0, 0, 20, 20});
        badge->SetAnchors({1, 1}, {1, 1});
        // A zero offset puts the badge's pivot exactly on the panel's corner, (100 + 400, 100 +
        // 300), which is the (500, 400) expected when nothing changes.
        badge->SetAnchoredPosition({0, 0});
        // This step does the first placement. Without it the step in the test would place
        // everything for the first time and would pass even if changes went unnoticed.
        engine.Step();
    }

    GameObject* canvas = nullptr;
    RectTransform* left = nullptr;
    RectTransform* right = nullptr;
    RectTransform* badge = nullptr;
};

struct Change {
    std::string name;
    std::function<void(SettledCanvases&)> apply;
    // A pointer to member, because the table is built before a fixture exists; the test applies it
    // to its own instance. The change takes the fixture as an argument for the same reason.
    RectTransform* SettledCanvases::*element;
    Vector2 expected; // the element's screen position one frame later
};

class SettledCanvasChange : public SettledCanvases, public testing::WithParamInterface<Change> {};

// Each change runs on a newly built fixture, so changes do not add up. The result is read from the
// Transform alone, so it is the frame that has to do the placing and not the question.
TEST_P(SettledCanvasChange, IsPlacedByTheNextFrame) {
    GetParam().apply(*this);
    engine.Step();
    EXPECT_EQ(Placed(*(this->*GetParam().element)), GetParam().expected);
}

// The expected points follow from the anchors. The resized panel's corner is (100 + 300, 100 +
// 200); the larger screen gives (1920 - 280, 1080 - 320); the panel resized while hidden ends at
// (100 + 200, 100 + 100).
INSTANTIATE_TEST_SUITE_P(
    Changes, SettledCanvasChange,
    testing::Values(Change{"Nothing", [](SettledCanvases&) {}, &SettledCanvases::badge, {500, 400}},
                    Change{"PanelResized",
                           [](SettledCanvases& t) {
                               t.left->SetSizeDelta({300, 200});
                           },
                           &SettledCanvases::badge,
                           {400, 300}},
                    Change{"ScreenResized",
                           [](SettledCanvases&) { Screen::SetSize(1920, 1080); },
                           &SettledCanvases::right,
                           {1640, 760}},
                    Change{"Reparented",
                           [](SettledCanvases& t) {
                               // With false the badge keeps its anchored values instead of its
                               // place on the screen, so the zero offset now puts it on the other
                               // panel's corner.
                               t.badge->GetTransform().SetParent(&t.right->GetTransform(), false);
                           },
                           &SettledCanvases::badge,
                           {1000, 400}},
                    Change{"ResizedWhileHidden",
                           [](SettledCanvases& t) {
                               // Hiding, resizing and showing all happen between two frames. The
                               // object is active again when the next frame looks, so the resize
                               // itself must have been remembered.
                               t.left->GetGameObject().SetActive(false);
                               t.left->SetSizeDelta({200, 100});
                               t.left->GetGameObject().SetActive(true);
                           },
                           &SettledCanvases::badge,
                           {300, 200}}),
    [](const testing::TestParamInfo<Change>& info) { return info.param.name; });

TEST_F(SettledCanvases, ALayoutFollowsAChildMovedAmongItsSiblings) {
    HorizontalLayoutGroup& row = left->GetGameObject().AddComponent<HorizontalLayoutGroup>();
    RectTransform& first = MakeRect(row.GetGameObject(), "First", {0, 0, 50, 50});
    RectTransform& second = MakeRect(row.GetGameObject(), "Second", {0, 0, 50, 50});
    // The badge is an older child of the same panel; while active it would take a place in the row
    // ahead of the other two.
    badge->GetGameObject().SetActive(false);
    engine.Step();
    // The row begins at the panel's left edge, x 100, and the first child is 50 wide, so the
    // second starts at 150.
    EXPECT_EQ(Placed(second).x, 150.0f);
    // Only the order of the siblings changes here, no size or position, and that alone must make
    // the layout run again.
    second.GetTransform().SetAsFirstSibling();
    engine.Step();
    EXPECT_EQ(Placed(second).x, 100.0f);
    EXPECT_EQ(Placed(first).x, 150.0f);
}

// Counts the hit tests that reach below the interface, and hovers the field.
class CountingField : public IPointerRaycaster {
public:
    explicit CountingField(GameObject& field) : _field(field) {}
    // Reports the field for whatever point is asked, so the pointer has something to hover
    // wherever the interface does not take it.
    void Raycast(Vector2 point, std::vector<RaycastResult>& results) override {
        ++hitTests;
        results.push_back({ObjectRef<GameObject>(_field), point, 0, this});
    }
    int hitTests = 0;

private:
    GameObject& _field;
};

class Hover : public Component, public IPointerEnterHandler, public IPointerExitHandler {
public:
    void OnPointerEnter(PointerEventData&) override { ++enters; }
    void OnPointerExit(PointerEventData&) override { ++exits; }
    int enters = 0;
    int exits = 0;
};

class RestingPointer : public UiTestScene {
protected:
    // The field is declared before the counter and so is initialised first, which lets the counter
    // bind its reference to it.
    RestingPointer() : field(scene.CreateGameObject("Field")), counter(field) {
        PointerRaycasters::Register(counter);
        root = &MakeCanvas("Canvas").GetGameObject();
        button = &Make<Button>(*root, "Button", {100, 100, 200, 100});
        hover = &button->GetGameObject().AddComponent<Hover>();
    }
    // The body of the destructor runs before the members are destroyed, so the counter leaves the
    // registry while it still exists.
    ~RestingPointer() override { PointerRaycasters::Unregister(counter); }

    EventSystem& system = MakeEventSystem();
    GameObject& field;
    CountingField counter;
    GameObject* root = nullptr;
    Button* button = nullptr;
    Hover* hover = nullptr;
};

TEST_F(RestingPointer, IsHitTestedOnlyWhenItMovesOrTheInterfaceChanges) {
    engine.Step();
    EXPECT_EQ(counter.hitTests, 0) << "no pointer yet";
    // This point is outside the button, which covers x 100 to 300 and y 100 to 200.
    StepWith({InputEvent::PointerMove({700, 500})});
    EXPECT_EQ(counter.hitTests, 1);
    engine.RunFrames(10);
    EXPECT_EQ(counter.hitTests, 1) << "resting over a settled screen";
    StepWith({InputEvent::PointerMove({710, 500})});
    EXPECT_EQ(counter.hitTests, 2) << "moved";
    // The button now reaches x 400 and is still nowhere near the pointer at (710, 500). A change
    // anywhere in the interface calls for one new hit test, and the frames after it for none.
    button->GetComponent<RectTransform>()->SetSizeDelta({300, 100});
    engine.Step();
    EXPECT_EQ(counter.hitTests, 3) << "the interface moved under it";
    engine.RunFrames(10);
    EXPECT_EQ(counter.hitTests, 3);
}

TEST_F(RestingPointer, AWidgetThatMovesUnderItIsEnteredAndLeft) {
    // The pointer rests 50 to the right of the button, whose right edge is at x 300.
    StepWith({InputEvent::PointerMove({350, 150})});
    EXPECT_EQ(hover->enters, 0);
    RectTransform& rect = *button->GetComponent<RectTransform>();
    // The button now covers x 300 to 500, so the resting pointer is inside it without having
    // moved.
    rect.SetAnchoredPosition({300, 100});
    engine.Step();
    EXPECT_EQ(hover->enters, 1) << "moved under the pointer";
    button->GetGameObject().SetActive(false); // a hidden object hears nothing, but is no longer hovered
    engine.Step();
    EXPECT_EQ(system.GetPointerData(0)->PointerEnter.Get(), &field) << "hidden";
    button->GetGameObject().SetActive(true);
    engine.Step();
    EXPECT_EQ(hover->enters, 2) << "shown again";
    // Unlike hiding, this leaves the button active, so it can hear the exit. That makes the count
    // one: the earlier hiding raised none.
    button->GetComponent<Image>()->SetRaycastTarget(false);
    engine.Step();
    EXPECT_EQ(hover->exits, 1) << "no longer a target";
    EXPECT_EQ(system.GetPointerData(0)->PointerEnter.Get(), &field);
}

TEST_F(RestingPointer, AHeldTouchThatDoesNotMoveStillClicksWhereItIsReleased) {
    InputScript input = InputScript::Parse(R"([{"frame": 0, "press": [200, 150]},
                                                {"frame": 8, "release": [200, 150]}])");
    int clicks = 0;
    button->onClick.AddListener([&clicks] { ++clicks; });
    input.Install(engine);
    // The extra frames take the run past the release at frame 8. In the frames between, the touch
    // rests, and the press must keep its target for the release to count as a click.
    engine.RunFrames(input.LastFrame() + 2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(hover->enters, 1);
}

} // namespace
