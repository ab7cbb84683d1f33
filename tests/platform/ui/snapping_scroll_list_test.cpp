// The snapping scroll list through the real event system: scripted drags, flings, releases between panels,
// the wheel and arrow keys, animated and immediate moves, the rest notification and the panel effects.
#include "platform/engine/time.h"
#include "platform/input/input_script.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/snapping_scroll_list.h"
#include "ui_test_scene.h"

#include <string>
#include <vector>

namespace {

// Indices run from 0 to 4, which makes 4 * 240 = 960 the furthest position at rest.
constexpr int kPanels = 5;
// Panels 200 wide, 40 apart: one panel step is 240 canvas units (pixels on this 1280x720 canvas).
constexpr float kStep = 240.0f;
// The list is centred on the screen; the panel in the centre sits at x 640.
constexpr float kCentreX = 640.0f;

// Builds a list of button panels and records which panels were chosen and which were clicked. The
// axis is a constructor argument so that the vertical tests share the setup and the scripted
// input.
class ScrollListTest : public UiTestScene {
protected:
    explicit ScrollListTest(RectAxis axis = RectAxis::Horizontal) {
        GameObject& root = MakeCanvas("Canvas").GetGameObject();
        list = &Make<SnappingScrollList>(root, "List", {140, 160, 1000, 400});
        list->SetAxis(axis);
        list->SetSpacing(40);
        RectTransform& content = RectTransform::Require(list->GetGameObject().CreateChild("Content"));
        for (int i = 0; i < kPanels; ++i) {
            // Panels measure 200 along the axis they scroll on, whichever it is, so a step is 240
            // in both directions.
            const Vector2 size = axis == RectAxis::Horizontal ? Vector2{200, 300} : Vector2{300, 200};
            Button& button =
                Make<Button>(content.GetGameObject(), "Panel" + std::to_string(i), {{0, 0}, size});
            // The index is captured by value, as the loop variable is gone by the time a click
            // arrives.
            button.onClick.AddListener([this, i] { clicked.push_back(i); });
            panels.push_back(&button);
        }
        // The panels are already in the content when the list receives it.
        list->SetContent(content);
        list->onPanelChosen.AddListener([this](int index) { chosen.push_back(index); });
    }
    // The time scale is shared by the whole process and one test sets it to zero. Restoring it
    // here also covers a test that stops at a failed assertion.
    ~ScrollListTest() override { Time::SetTimeScale(1.0f); }

    // The default of 90 extra frames leaves time for the list to come to rest after the last
    // input.
    void Play(const std::string& script, int settleFrames = 90) {
        InputScript input = InputScript::Parse(script);
        input.Install(engine);
        engine.RunFrames(input.LastFrame() + settleFrames);
        ASSERT_TRUE(input.Finished());
    }
    // Press at from, move there to to over moveFrames frames, hold still for holdFrames, release.
    static std::string SlowDrag(Vector2 from, Vector2 to, int moveFrames = 30, int holdFrames = 15) {
        auto point = [](Vector2 p) { return "[" + std::to_string(p.x) + ", " + std::to_string(p.y) + "]"; };
        std::string script = R"([{"frame": 0, "press": )" + point(from) + "}";
        for (int i = 1; i <= moveFrames; ++i) {
            // The last step has a fraction of exactly 1 and so lands on the end point, where the
            // pointer stays until the release. With the defaults that is from frame 30 to frame
            // 45, long enough for its speed to die away.
            const Vector2 at =
                Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(moveFrames));
            script += R"(, {"frame": )" + std::to_string(i) + R"(, "move": )" + point(at) + "}";
        }
        return script + R"(, {"frame": )" + std::to_string(moveFrames + holdFrames) + R"(, "release": )" +
               point(to) + "}]";
    }
    // Asks for the screen rectangle, so the answer is up to date even when no frame has run since
    // the last move.
    float PanelCentreX(int index) const {
        return panels[index]->GetComponent<RectTransform>()->ScreenRect().Center().x;
    }
    float PanelScale(int index) const { return panels[index]->GetTransform().LocalScale().x; }

    EventSystem& system = MakeEventSystem();
    SnappingScrollList* list = nullptr;
    std::vector<Button*> panels;
    std::vector<int> chosen;
    std::vector<int> clicked;
};

class VerticalScrollListTest : public ScrollListTest {
protected:
    VerticalScrollListTest() : ScrollListTest(RectAxis::Vertical) {}
};

TEST_F(ScrollListTest, LaysThePanelsOutAStepApartAndReportsTheFirstRestOnce) {
    engine.RunFrames(5);
    EXPECT_EQ(list->PanelCount(), kPanels);
    EXPECT_EQ(list->CurrentIndex(), 0);
    EXPECT_FLOAT_EQ(PanelCentreX(0), kCentreX);
    // Two steps from the centre is 640 + 480 = 1120.
    EXPECT_FLOAT_EQ(PanelCentreX(2), kCentreX + 2 * kStep);
    EXPECT_EQ(chosen, std::vector<int>{0}) << "the list is at rest from its first frame, and says so once";
}

TEST_F(ScrollListTest, ReleasedBetweenPanelsItSettlesOnTheNearestAndReportsItOnce) {
    struct Case {
        const char* name;
        int dragPixels;
        int expected;
    };
    // Half a step is 120 pixels. The drag threshold takes about 10 off each drag, leaving 90, 130
    // and 410: below half a step, above it, and 1.7 steps, which rounds to 2.
    for (const Case& c : {Case{"short of half a panel", 100, 0}, Case{"past half a panel", 140, 1},
                          Case{"most of two panels", 420, 2}}) {
        SCOPED_TRACE(c.name);
        // The jump raises its own notification on a following frame. The two frames let it out
        // before the record is cleared, so that only the drag's result is counted.
        list->JumpToPanel(0);
        engine.RunFrames(2);
        chosen.clear();
        // The pointer holds still before it lets go: nothing to coast on.
        Play(SlowDrag({900, 300}, {900.0f - static_cast<float>(c.dragPixels), 300}));
        EXPECT_EQ(list->CurrentIndex(), c.expected);
        EXPECT_FALSE(list->IsMoving());
        EXPECT_FLOAT_EQ(list->ScrollPosition(), c.expected * kStep) << "at rest exactly on the panel";
        EXPECT_EQ(chosen, std::vector<int>{c.expected});
        // The press at (900, 300) lands on panel 1, which covers x 780 to 980, so a click could
        // have been raised.
        EXPECT_TRUE(clicked.empty()) << "a drag is no click on the panel under it";
    }
}

TEST_F(ScrollListTest, AFlingCoastsPastTheNextPanelAndAFlingPastTheEndStopsOnTheLast) {
    // By distance alone the 200 pixels would settle on panel 1, as they are less than one step of
    // 240. Reaching panel 2 or further takes the speed left at the release.
    Play(R"([{"frame": 0, "drag": [[900, 300], [700, 300]], "frames": 4}])");
    EXPECT_GE(list->CurrentIndex(), 2) << "200 pixels in four frames carries on beyond the first neighbour";
    EXPECT_FALSE(list->IsMoving());
    EXPECT_EQ(chosen.size(), 2u) << "the start and this rest, nothing while coasting";
    // 600 pixels in three frames would carry well past the end from where the list now rests, so
    // the position must stop at 960.
    Play(R"([{"frame": 0, "drag": [[1100, 300], [500, 300]], "frames": 3}])");
    EXPECT_EQ(list->CurrentIndex(), kPanels - 1);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), (kPanels - 1) * kStep);
}

TEST_F(ScrollListTest, DraggedBeyondTheFirstPanelItGivesHalfWayAndComesBack) {
    InputScript input = InputScript::Parse(SlowDrag({600, 300}, {800, 300}, 20, 10));
    input.Install(engine);
    // The script releases at frame 30, so after 25 frames the pointer is still held at the end of
    // its path. Half of 190 is 95, which lies between the two bounds.
    engine.RunFrames(25);
    EXPECT_LT(list->ScrollPosition(), -50.0f);
    EXPECT_GT(list->ScrollPosition(), -110.0f)
        << "the pointer moved 190 past the threshold; the list half that";
    engine.RunFrames(90);
    EXPECT_EQ(list->CurrentIndex(), 0);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 0.0f);
}

TEST_F(ScrollListTest, WheelOverTheListAndArrowKeysMoveOnePanel) {
    // The pointer is put over the list first, because the wheel goes to what is under it.
    Play(R"([{"frame": 0, "move": [640, 300]}, {"frame": 1, "wheel": -1}])");
    EXPECT_EQ(list->CurrentIndex(), 1) << "scrolling towards the user moves on";
    // The second press comes two frames later, while the list is still on its way to panel 2.
    // Counted from that target it leads to 3; counted from the nearest panel it could fall short.
    Play(R"([{"frame": 0, "key": "RightArrow"}, {"frame": 2, "key": "RightArrow"}])");
    EXPECT_EQ(list->CurrentIndex(), 3) << "a second press while moving goes one further than the target";
    Play(R"([{"frame": 0, "key": "LeftArrow"}, {"frame": 1, "wheel": 1}])");
    EXPECT_EQ(list->CurrentIndex(), 1);
    // The list covers y 160 to 560, so a pointer at y 650 is above it.
    Play(R"([{"frame": 0, "move": [640, 650]}, {"frame": 1, "wheel": -1}])");
    EXPECT_EQ(list->CurrentIndex(), 1) << "the wheel elsewhere on the screen leaves the list alone";
    list->SetKeyboardEnabled(false);
    Play(R"([{"frame": 0, "key": "RightArrow"}])");
    EXPECT_EQ(list->CurrentIndex(), 1);
    // Panel 2 was passed twice and is not in the record, since only rests are reported. The wheel
    // outside the list and the disabled key add nothing either.
    EXPECT_EQ(chosen, (std::vector<int>{0, 1, 3, 1}));
}

TEST_F(ScrollListTest, GoToAnimatesJumpIsImmediateAndBothClampTheIndex) {
    // Lets the first rest be reported before the record is cleared.
    engine.RunFrames(2);
    chosen.clear();
    list->GoToPanel(3);
    // Three frames are too few to arrive, so the position is between the panels while the target
    // is already the final one.
    engine.RunFrames(3);
    EXPECT_TRUE(list->IsMoving());
    EXPECT_GT(list->ScrollPosition(), 0.0f);
    EXPECT_LT(list->ScrollPosition(), 3 * kStep);
    EXPECT_EQ(list->TargetIndex(), 3);
    engine.RunFrames(90);
    EXPECT_EQ(list->CurrentIndex(), 3);
    EXPECT_EQ(chosen, std::vector<int>{3});

    // An index past the end is brought down to 4, and the -4 further on is brought up to 0.
    list->JumpToPanel(99);
    EXPECT_EQ(list->CurrentIndex(), kPanels - 1);
    EXPECT_FLOAT_EQ(PanelCentreX(kPanels - 1), kCentreX) << "placed before the next frame";
    EXPECT_EQ(chosen, std::vector<int>{3}) << "the notification waits for the next frame";
    engine.RunFrames(5);
    EXPECT_EQ(chosen, (std::vector<int>{3, kPanels - 1}));
    list->GoToPanel(-4);
    engine.RunFrames(120);
    EXPECT_EQ(list->CurrentIndex(), 0);
}

TEST_F(ScrollListTest, HiddenInTheMiddleOfADragItIsAtRestOnAPanelWhenShownAgain) {
    InputScript input = InputScript::Parse(SlowDrag({900, 300}, {700, 300}, 20, 30));
    input.Install(engine);
    // The drag is still moving at this point. Its release is due at frame 50 and falls in the 40
    // hidden frames, so the list has to end the drag without it.
    engine.RunFrames(15);
    ASSERT_TRUE(list->IsMoving());
    list->GetGameObject().SetActive(false);
    engine.RunFrames(40);
    list->GetGameObject().SetActive(true);
    // Checked before another frame runs: the list must already be at rest when it is shown,
    // exactly on a multiple of the step.
    EXPECT_FALSE(list->IsMoving());
    EXPECT_FLOAT_EQ(list->ScrollPosition(), static_cast<float>(list->CurrentIndex()) * kStep);
    engine.RunFrames(2);
    EXPECT_EQ(chosen.back(), list->CurrentIndex());
}

TEST_F(ScrollListTest, ItScrollsAndSettlesWhileTheGameIsPaused) {
    // Scaled time stands still from here on, so the list can only settle if it moves by unscaled
    // time.
    Time::SetTimeScale(0.0f);
    Play(SlowDrag({900, 300}, {700, 300}));
    EXPECT_EQ(list->CurrentIndex(), 1);
    EXPECT_FALSE(list->IsMoving());
}

TEST_F(ScrollListTest, ATapOnASidePanelClicksItAndCanBringItToTheCentre) {
    // Added next to the listener from the fixture, so the tap is both recorded and answered with a
    // move.
    panels[1]->onClick.AddListener([this] { list->GoToPanel(1); });
    engine.RunFrames(2);
    // Panel 1 rests one step to the right of the centre, at x 640 + 240 = 880.
    Play(R"([{"frame": 0, "tap": [880, 300]}])");
    EXPECT_EQ(clicked, std::vector<int>{1});
    EXPECT_EQ(list->CurrentIndex(), 1);
    EXPECT_FLOAT_EQ(PanelCentreX(1), kCentreX);
}

TEST_F(ScrollListTest, TransitionEffectsScaleAndFadeThePanelsByDistanceFromTheCentre) {
    list->ApplyTransitionEffects();
    EXPECT_FLOAT_EQ(PanelScale(1), 1.0f) << "no effects asked for: the panels are left alone";
    EXPECT_EQ(panels[1]->GetGameObject().GetComponent<CanvasGroup>(), nullptr);

    // The scale and alpha a panel has one step from the centre; the centred one keeps 1 for both.
    list->SetTransitionEffects(0.8f, 0.5f);
    list->JumpToPanel(2);
    list->ApplyTransitionEffects();
    EXPECT_FLOAT_EQ(PanelScale(2), 1.0f);
    EXPECT_FLOAT_EQ(PanelScale(1), 0.8f);
    // Panel 4 is two steps away from panel 2 and has the same scale as panel 1 at one step, so the
    // distance is capped at one.
    EXPECT_FLOAT_EQ(PanelScale(4), 0.8f) << "no smaller beyond one panel away";
    EXPECT_FLOAT_EQ(panels[3]->GetGameObject().GetComponent<CanvasGroup>()->Alpha(), 0.5f);
    EXPECT_FLOAT_EQ(panels[2]->GetGameObject().GetComponent<CanvasGroup>()->Alpha(), 1.0f);

    list->GoToPanel(3);
    engine.RunFrames(4);
    // After four frames panel 3 is less than one step from the centre but not there yet, so its
    // scale lies strictly between 0.8 and 1.
    EXPECT_GT(PanelScale(3), 0.8f) << "applied every frame while the list moves";
    EXPECT_LT(PanelScale(3), 1.0f);
}

TEST_F(VerticalScrollListTest, DraggingUpShowsThePanelsBelow) {
    // Screen y grows upwards, so this drag goes up by 160. Less the threshold of about 10 it is
    // still over half a step, which settles on panel 1.
    Play(SlowDrag({640, 300}, {640, 460}));
    EXPECT_EQ(list->CurrentIndex(), 1);
    const float centreY = panels[1]->GetComponent<RectTransform>()->ScreenRect().Center().y;
    // The list covers y 160 to 560, so the chosen panel rests at its middle, 360.
    EXPECT_FLOAT_EQ(centreY, 360.0f);
    Play(R"([{"frame": 0, "key": "DownArrow"}])");
    EXPECT_EQ(list->CurrentIndex(), 2);
}

} // namespace
