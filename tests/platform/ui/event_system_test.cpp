// Pointer events through a real step loop: clicks, presses that move off, drags past the threshold, hover,
// selection, bubbling, canvas groups and world raycasters below the interface.
#include "platform/input/input_script.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/pointer_raycaster.h"
#include "ui_test_scene.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Journal = std::vector<std::string>;

// Writes every interface event it hears as "object.Event".
class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IUpdateSelectedHandler {
public:
    // The journal is held by reference, and one journal is often shared by several recorders, so
    // the order of its entries is the order of events across objects. It must stay alive for as
    // long as events can still reach this component.
    explicit Recorder(Journal& journal) : _journal(journal) {}
    void OnPointerEnter(PointerEventData&) override { Write("Enter"); }
    void OnPointerExit(PointerEventData&) override { Write("Exit"); }
    void OnPointerDown(PointerEventData&) override { Write("Down"); }
    void OnPointerUp(PointerEventData&) override { Write("Up"); }
    void OnPointerClick(PointerEventData&) override { Write("Click"); }
    void OnUpdateSelected(BaseEventData&) override { Write("UpdateSelected"); }

private:
    // Names the object this component sits on, not the one the pointer hit. An event that bubbles
    // up from a child is therefore written under the handler's name.
    void Write(const char* event) { _journal.push_back(GetGameObject().Name() + "." + event); }
    Journal& _journal;
};

// Counts the three drag calls and keeps where the drag began and how far it went. It has no press
// or click handlers, so it can sit on a parent without taking those events from the buttons below
// it.
class Dragger : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    void OnBeginDrag(PointerEventData& data) override {
        ++begins;
        // This is the pointer's position when the drag begins, which is already past the threshold
        // and so differs from the point of the press.
        beganAt = data.Position;
    }
    void OnDrag(PointerEventData& data) override {
        ++drags;
        // The per-call deltas are summed, so a skipped or doubled OnDrag shows up as a wrong total
        // distance.
        moved += data.Delta;
    }
    void OnEndDrag(PointerEventData&) override { ++ends; }
    int begins = 0, drags = 0, ends = 0;
    Vector2 beganAt, moved;
};

// The battle field's stand-in: everything outside the interface is one field object.
class FieldRaycaster : public IPointerRaycaster {
public:
    explicit FieldRaycaster(GameObject& field) : _field(field) {}
    void Raycast(Vector2 point, std::vector<RaycastResult>& results) override {
        // Appends a hit for any point, without a bounds test and without clearing what the list
        // already holds.
        results.push_back({ObjectRef<GameObject>(_field), point, 0, this});
    }

private:
    GameObject& _field;
};

// Two buttons on one canvas, with room between them: A covers x 100 to 300 and B covers x 400 to
// 600, both at y 100 to 200. In the scripts (200, 150) is therefore over A, (500, 150) is over B,
// and (1000, 600) is over neither.
class PointerEvents : public UiTestScene {
protected:
    // The member initializers have run by now, so the event system exists before the canvas and
    // its buttons are made. root, a and b are filled here and hold for the whole test.
    PointerEvents() {
        Canvas& canvas = MakeCanvas("Canvas");
        root = &canvas.GetGameObject();
        a = &Make<Button>(*root, "A", {100, 100, 200, 100});
        b = &Make<Button>(*root, "B", {400, 100, 200, 100});
        a->onClick.AddListener([this] { ++clicksA; });
        b->onClick.AddListener([this] { ++clicksB; });
    }
    // Runs one input script to its end. Frame numbers count from the start of each script, so a
    // test can call this several times and begin at frame 0 again. Counters and selection carry
    // over between calls. The ASSERT inside only leaves this helper; the test that called it goes
    // on.
    void Play(const std::string& script) {
        InputScript input = InputScript::Parse(script);
        input.Install(engine);
        // A script whose last event is at frame 6 runs 8 frames, 0 to 7, so one more frame passes
        // after the last event for its effects to settle.
        engine.RunFrames(input.LastFrame() + 2);
        ASSERT_TRUE(input.Finished());
    }

    EventSystem& system = MakeEventSystem();
    GameObject* root = nullptr;
    Button* a = nullptr;
    Button* b = nullptr;
    int clicksA = 0;
    int clicksB = 0;
};

// Press and release are about two pixels apart, both inside A, so the small slip does not turn the
// click into a drag. The second script goes on with the same counter, which is why 2 is expected
// and not 1.
TEST_F(PointerEvents, ScriptedPressAndReleaseOverAButtonClicksItOnce) {
    Play(R"([{"frame": 3, "press": [200, 150]}, {"frame": 6, "release": [202, 151]}])");
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 0);
    Play(R"([{"frame": 0, "tap": [200, 150]}])");
    EXPECT_EQ(clicksA, 2) << "a tap fed in one frame still clicks once";
}

// x = 300 is A's right edge and already outside it, and 500 is inside B. A click needs the press
// and the release on the same button, so neither counter moves.
TEST_F(PointerEvents, PressOnOneButtonReleasedOnAnotherClicksNeither) {
    Play(R"([{"frame": 0, "press": [200, 150]}, {"frame": 2, "move": [300, 150]},
             {"frame": 3, "move": [500, 150]}, {"frame": 4, "release": [500, 150]}])");
    EXPECT_EQ(clicksA, 0);
    EXPECT_EQ(clicksB, 0);
    // The release happens over B, yet it has to be delivered to A, or A would stay drawn as
    // pressed.
    EXPECT_FALSE(a->IsPressed()) << "the button that took the press hears the release";
}

// With a threshold of 10, a move from 200 to 209 is 9 pixels and still a click. In the second
// script 215 is 15 pixels away, which ends the chance of a click for the rest of that press,
// though the release is back at 200. No Dragger is attached here, so losing the click does not
// depend on something taking the drag.
TEST_F(PointerEvents, ReleaseBackOverThePressedButtonClicksWithinTheThreshold) {
    system.SetPixelDragThreshold(10);
    Play(
        R"([{"frame": 0, "press": [200, 150]}, {"frame": 1, "move": [209, 150]}, {"frame": 2, "release": [209, 150]}])");
    EXPECT_EQ(clicksA, 1);
    Play(R"([{"frame": 0, "press": [200, 150]}, {"frame": 1, "move": [215, 150]},
             {"frame": 2, "move": [200, 150]}, {"frame": 3, "release": [200, 150]}])");
    EXPECT_EQ(clicksA, 1) << "once past the threshold it is a drag, even back at the start";
}

// The Dragger sits on the canvas object, above the pressed button, so the drag has to find its
// handler up the hierarchy. The 60 pixels are spread over 6 frames, 10 each: 210, 220 and so on to
// 260.
TEST_F(PointerEvents, DragPastTheThresholdDragsTheParentAndLetsGoOfTheButton) {
    Dragger& list = root->AddComponent<Dragger>();
    Play(R"([{"frame": 0, "drag": [[200, 150], [260, 150]], "frames": 6}])");
    EXPECT_EQ(list.begins, 1);
    EXPECT_EQ(list.beganAt, Vector2(210, 150)) << "begins on the frame the threshold is reached";
    // The move that starts the drag also counts as a drag step: all six moves reach OnDrag, and
    // their deltas add up to the full 60 pixels, including the 10 that crossed the threshold.
    EXPECT_EQ(list.drags, 6);
    EXPECT_EQ(list.moved, Vector2(60, 0));
    EXPECT_EQ(list.ends, 1);
    EXPECT_EQ(clicksA, 0);
    EXPECT_FALSE(a->IsPressed());
}

// Left spans x 100 to 200 and Right spans 300 to 400, both children of Panel. Going from one to
// the other leaves Panel hovered, so it gets no Exit and no second Enter. It hears Exit only when
// the pointer leaves for (1000, 600). On the way in and on the way out, the child is told before
// its parent.
TEST_F(PointerEvents, HoverEntersAndExitsDownToTheSharedParent) {
    Journal journal;
    GameObject& panel = MakeImage(*root, "Panel", {0, 0, 700, 300}).GetGameObject();
    panel.AddComponent<Recorder>(journal);
    MakeImage(panel, "Left", {100, 100, 100, 100}).GetGameObject().AddComponent<Recorder>(journal);
    MakeImage(panel, "Right", {300, 100, 100, 100}).GetGameObject().AddComponent<Recorder>(journal);
    Play(
        R"([{"frame": 0, "move": [150, 150]}, {"frame": 1, "move": [350, 150]}, {"frame": 2, "move": [1000, 600]}])");
    EXPECT_EQ(journal,
              (Journal{"Left.Enter", "Panel.Enter", "Left.Exit", "Right.Enter", "Right.Exit", "Panel.Exit"}));
}

// Picture lies at 710 to 810 by 310 to 410 on the screen, so (750, 350) hits it and not the bare
// card. It has no handler of its own, and each event goes up to Card exactly once.
TEST_F(PointerEvents, EventsBubbleToTheFirstHandlerAbove) {
    Journal journal;
    GameObject& card = MakeImage(*root, "Card", {700, 300, 300, 300}).GetGameObject();
    card.AddComponent<Recorder>(journal);
    MakeImage(card, "Picture", {10, 10, 100, 100});
    Play(R"([{"frame": 0, "tap": [750, 350]}])");
    EXPECT_EQ(journal, (Journal{"Card.Enter", "Card.Down", "Card.Up", "Card.Click"}));
}

TEST_F(PointerEvents, PressSelectsAndAPressElsewhereDeselects) {
    Journal journal;
    // The recorder shares the object with the Button, and both hear the events sent to that
    // object.
    a->GetGameObject().AddComponent<Recorder>(journal);
    Play(R"([{"frame": 0, "tap": [200, 150]}])");
    EXPECT_EQ(system.CurrentSelectedGameObject(), &a->GetGameObject());
    EXPECT_TRUE(a->IsSelected());
    // The tap is at frame 0, so Play runs two frames, and the selected object must hear the update
    // in both.
    EXPECT_GE(std::count(journal.begin(), journal.end(), "A.UpdateSelected"), 2);
    Play(R"([{"frame": 0, "tap": [1000, 600]}])");
    EXPECT_EQ(system.CurrentSelectedGameObject(), nullptr);
    EXPECT_FALSE(a->IsSelected());
}

// Two ways to switch a button off: its own flag, then a canvas group above it. The raycaster would
// report the field for any point, so an empty journal shows that the button still takes the press
// and nothing falls through.
TEST_F(PointerEvents, NonInteractableButtonsAndGroupsDoNotClickButStillBlock) {
    Journal journal;
    GameObject& fieldObject = scene.CreateGameObject("Field");
    fieldObject.AddComponent<Recorder>(journal);
    FieldRaycaster raycaster(fieldObject);
    // The registry is static and reaches beyond this test, while the raycaster is a local. It has
    // to be unregistered before it goes out of scope.
    PointerRaycasters::Register(raycaster);

    a->SetInteractable(false);
    Play(R"([{"frame": 0, "tap": [200, 150]}])");
    EXPECT_EQ(clicksA, 0);
    EXPECT_EQ(a->CurrentSelectionState(), SelectionState::Disabled);

    a->SetInteractable(true);
    // A's own flag is on again at this point, so only the group on the parent can be what stops
    // the second tap.
    root->AddComponent<CanvasGroup>().SetInteractable(false);
    Play(R"([{"frame": 0, "tap": [200, 150]}])");
    EXPECT_EQ(clicksA, 0);
    EXPECT_FALSE(a->IsInteractable());
    EXPECT_TRUE(journal.empty()) << "the button still covers the field";
    PointerRaycasters::Unregister(raycaster);
}

// The field reports a hit at every point, even under A, so the first tap shows that the interface
// wins. Only the second tap, at (900, 500) where no button is, reaches the field. There is no
// Field.Exit because the pointer never moves away from it.
TEST_F(PointerEvents, WorldRaycastersTakePressesWhereNoInterfaceIs) {
    Journal journal;
    GameObject& field = scene.CreateGameObject("Field");
    field.AddComponent<Recorder>(journal);
    FieldRaycaster raycaster(field);
    PointerRaycasters::Register(raycaster);
    Play(R"([{"frame": 0, "tap": [200, 150]}, {"frame": 3, "tap": [900, 500]}])");
    PointerRaycasters::Unregister(raycaster);
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(journal, (Journal{"Field.Enter", "Field.Down", "Field.Up", "Field.Click"}));
    EXPECT_FALSE(system.IsPointerOverGameObject(0)) << "field objects are not interface";
}

TEST_F(PointerEvents, HigherPriorityRaycastersAreAskedFirst) {
    // Gives a raycaster a chosen priority. In the initializer the outer name is the member and the
    // inner one is the parameter.
    struct Ranked : FieldRaycaster {
        Ranked(GameObject& object, int priority) : FieldRaycaster(object), priority(priority) {}
        int RaycastPriority() const override { return priority; }
        int priority;
    };
    Ranked ground(scene.CreateGameObject("Ground"), 0);
    Ranked towers(scene.CreateGameObject("Towers"), 10);
    PointerRaycasters::Register(ground);
    PointerRaycasters::Register(towers);
    // A duplicate registration on purpose: the list must still hold two entries, and one
    // Unregister must be enough to remove the ground.
    PointerRaycasters::Register(ground);
    std::vector<RaycastResult> hits;
    EXPECT_TRUE(PointerRaycasters::RaycastFirst({5, 5}, hits));
    // Both raycasters would report a hit, so a single result means the search stopped at the first
    // one that answered.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].Object->Name(), "Towers");
    EXPECT_EQ(PointerRaycasters::All().size(), 2u);
    PointerRaycasters::Unregister(towers);
    // FieldRaycaster only appends, so the old Towers entry is dropped first and hits[0] can only
    // come from this call.
    hits.clear();
    PointerRaycasters::RaycastFirst({5, 5}, hits);
    EXPECT_EQ(hits[0].Object->Name(), "Ground");
    PointerRaycasters::Unregister(ground);
    EXPECT_FALSE(PointerRaycasters::RaycastFirst({5, 5}, hits));
}

// The fingers go down as A, B and come up as B, A, so each release must be matched with the press
// of its own pointer. A canceled touch frees the button like a release, but the count stays at 1.
TEST_F(PointerEvents, TwoFingersClickTwoButtonsAndACanceledTouchClicksNothing) {
    Play(R"([{"frame": 0, "press": [200, 150]}, {"frame": 0, "press": [500, 150], "pointer": 1},
             {"frame": 2, "release": [500, 150], "pointer": 1}, {"frame": 3, "release": [200, 150]}])");
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 1);
    Play(R"([{"frame": 0, "press": [200, 150]}, {"frame": 2, "cancel": [200, 150]}])");
    EXPECT_EQ(clicksA, 1);
    EXPECT_FALSE(a->IsPressed());
}

// Press() calls the listeners directly, with no pointer or frame involved. The first call runs the
// fixture's listener and the added one, and the second only the fixture's. RemoveAllListeners
// drops the fixture's as well, so the third changes nothing.
TEST_F(PointerEvents, ListenersComeAndGo) {
    const auto id = a->onClick.AddListener([this] { clicksB += 10; });
    a->Press();
    a->onClick.RemoveListener(id);
    a->Press();
    EXPECT_EQ(clicksA, 2);
    EXPECT_EQ(clicksB, 10);
    a->onClick.RemoveAllListeners();
    a->Press();
    EXPECT_EQ(clicksA, 2);
}

} // namespace
