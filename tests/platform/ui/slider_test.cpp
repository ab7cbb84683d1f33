// The slider through the real event system: a press jumps to the pointer, a drag follows it past either end
// and clamps, the settled value is raised once at the release, and a slider that is not interactable or is
// hidden mid-drag moves and settles nothing.
#include "platform/input/input_script.h"
#include "platform/ui/slider.h"
#include "ui_test_scene.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// A slider 400 wide from x 200 on a 1280x720 canvas: the value is (x - 200) / 400.
constexpr float Left = 200.0f;
// With Left this gives the scale used by X: a value of 0.75 is at 200 + 300 = 500.
constexpr float Width = 400.0f;
// Half the height of the slider, which covers y 300 to 340.
constexpr float Middle = 320.0f;

class SliderTest : public UiTestScene {
protected:
    SliderTest() {
        GameObject& root = MakeCanvas("Canvas").GetGameObject();
        slider = &Make<Slider>(root, "Volume", {Left, 300, Width, 40});
        fill = &MakeImage(slider->GetGameObject(), "Fill", {0, 15, Width, 10});
        // Only a filled image shows its fill amount, which is how the tests see the value drawn.
        fill->SetType(ImageType::Filled);
        handle = &MakeRect(slider->GetGameObject(), "Handle", {0, 0, 40, 40});
        slider->SetFill(fill);
        slider->SetHandle(handle);
        // Both events are recorded in order, so a test can check how often each was raised as well
        // as the values.
        slider->onValueChanged.AddListener([this](float value) { changes.push_back(value); });
        slider->onValueSettled.AddListener([this](float value) { settled.push_back(value); });
    }

    // Runs a few frames beyond the last scripted one, so that the release is handled before the
    // checks. A failed assertion here leaves only this function, not the test that called it.
    void Play(const std::string& script) {
        InputScript input = InputScript::Parse(script);
        input.Install(engine);
        engine.RunFrames(input.LastFrame() + 5);
        ASSERT_TRUE(input.Finished());
    }
    static float X(float value) { return Left + value * Width; }
    static std::string Point(float x) {
        return "[" + std::to_string(x) + ", " + std::to_string(Middle) + "]";
    }
    // Press at value from, move in steps to x, release there.
    static std::string Drag(float from, float toX) {
        // The start is a slider value but the end is a screen x, so a caller can go past the ends:
        // X(1) + 300 is 900. The press is on frame 1 and the ten moves on frames 2 to 11, the last
        // exactly at the end point.
        std::string script = R"([{"frame": 1, "press": )" + Point(X(from)) + "}";
        for (int i = 1; i <= 10; ++i) {
            const float x = X(from) + (toX - X(from)) * static_cast<float>(i) / 10.0f;
            script += R"(, {"frame": )" + std::to_string(1 + i) + R"(, "move": )" + Point(x) + "}";
        }
        return script + R"(, {"frame": 13, "release": )" + Point(toX) + "}]";
    }

    EventSystem& system = MakeEventSystem();
    Slider* slider = nullptr;
    Image* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> changes;
    std::vector<float> settled;
};

TEST_F(SliderTest, ATapJumpsToThePointerAndSettlesThereOnce) {
    Play(R"([{"frame": 1, "press": )" + Point(X(0.75f)) + R"(}, {"frame": 2, "release": )" + Point(X(0.75f)) +
         "}]");
    EXPECT_FLOAT_EQ(slider->Value(), 0.75f);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.75f);
    // The handle is moved by its anchors, so its anchor equals the value whatever the slider's
    // width.
    EXPECT_FLOAT_EQ(handle->AnchorMin().x, 0.75f);
    // The press makes the only change; the release at the same point settles the value without
    // raising a second change.
    EXPECT_EQ(changes, std::vector<float>{0.75f});
    EXPECT_EQ(settled, std::vector<float>{0.75f});
}

TEST_F(SliderTest, ADragFollowsThePointerAndClampsPastEitherEnd) {
    // Set silently, so that the recorded changes come from the drag alone.
    slider->SetValueWithoutNotify(0.5f);
    Play(Drag(0.5f, X(0.2f)));
    EXPECT_NEAR(slider->Value(), 0.2f, 1e-4f);
    ASSERT_GE(changes.size(), 5u) << "the value follows the drag frame by frame";
    EXPECT_EQ(settled.size(), 1u) << "settled once, at the release";
    EXPECT_NEAR(settled.back(), 0.2f, 1e-4f);

    Play(Drag(0.2f, X(1.0f) + 300.0f));
    EXPECT_EQ(slider->Value(), 1.0f) << "dragged past the right end";
    Play(Drag(0.95f, X(0.0f) - 300.0f));
    EXPECT_EQ(slider->Value(), 0.0f) << "dragged past the left end";
    // One entry for each of the three drags. The first is compared with itself because it is only
    // close to 0.2; the ends are exact because they are clamped.
    EXPECT_EQ(settled, (std::vector<float>{settled.front(), 1.0f, 0.0f}));
}

TEST_F(SliderTest, ValuesOutsideTheRangeAreClampedAndANumberIsRequired) {
    // NaN compares false with both limits, so a plain clamp would let it through. It comes after
    // 0.25, so the zero expected for it cannot be left over from the step before.
    for (auto [given, expected] : {std::pair{-0.5f, 0.0f}, std::pair{1.5f, 1.0f}, std::pair{0.25f, 0.25f},
                                   std::pair{std::numeric_limits<float>::quiet_NaN(), 0.0f}}) {
        slider->SetValue(given);
        EXPECT_EQ(slider->Value(), expected) << given;
        EXPECT_EQ(fill->FillAmount(), expected) << given;
    }
}

TEST_F(SliderTest, ASliderThatIsNotInteractableIgnoresThePointer) {
    slider->SetValueWithoutNotify(0.5f);
    slider->SetInteractable(false);
    Play(Drag(0.5f, X(0.9f)));
    EXPECT_EQ(slider->Value(), 0.5f);
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(settled.empty());
}

TEST_F(SliderTest, HiddenMidDragItSettlesNothingWhenItComesBack) {
    slider->SetValueWithoutNotify(0.5f);
    // The script ends without a release, so the handle is still held when the slider is hidden.
    Play(R"([{"frame": 1, "press": )" + Point(X(0.5f)) + R"(}, {"frame": 2, "move": )" + Point(X(0.6f)) +
         "}]");
    slider->GetGameObject().SetActive(false);
    engine.RunFrames(2);
    slider->GetGameObject().SetActive(true);
    // The release arrives after the slider is back. Hiding has ended the drag, so there is nothing
    // left for it to settle.
    Play(R"([{"frame": 1, "release": )" + Point(X(0.6f)) + "}]");
    EXPECT_TRUE(settled.empty());
}

} // namespace
