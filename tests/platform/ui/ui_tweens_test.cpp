// Interface tween shortcuts: they move their property, die with a kill of their component, and a tween whose
// component is gone sets nothing.
#include "platform/tween/tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_tweens.h"
#include "ui_test_scene.h"

namespace {

// Starts tweens on interface components, moves time by hand and compares the values they leave.
// Tweens are kept behind static functions and outlive a single test, so the destructor kills them
// all while the scene still exists. Each test advances by zero before any real time passes.
class UiTweens : public UiTestScene {
protected:
    ~UiTweens() override { Tweens::KillAll(); }
    static void Advance(float seconds) { Tweens::Update(seconds, seconds); }

    GameObject& canvas = MakeCanvas("Canvas").GetGameObject();
};

TEST_F(UiTweens, ShortcutsMoveTheirPropertyOverTheDuration) {
    CanvasGroup& group = canvas.AddComponent<CanvasGroup>();
    Image& image = MakeImage(canvas, "Image", {0, 0, 100, 100});
    image.SetColor(Color(1, 0, 0, 1));
    RectTransform& rect = *image.GetRectTransform();
    DoFade(group, 0.0f, 1.0f);
    DoFade(image, 0.5f, 1.0f);
    DoAnchorPos(rect, {100, 50}, 1.0f);
    DoSizeDelta(rect, {300, 100}, 1.0f);
    DoFillAmount(image, 0.0f, 1.0f);
    Advance(0.0f);
    Advance(0.5f);
    EXPECT_NEAR(group.Alpha(), 0.5f, 1e-4f);
    // Halfway from 1 to 0.5. The size below likewise stands at 200, midway between 100 and 300.
    EXPECT_NEAR(image.GetColor().a, 0.75f, 1e-4f);
    EXPECT_EQ(image.GetColor().r, 1.0f) << "a fade keeps the colour";
    EXPECT_NEAR(rect.AnchoredPosition().x, 50.0f, 1e-3f);
    EXPECT_NEAR(rect.SizeDelta().x, 200.0f, 1e-3f);
    EXPECT_NEAR(image.FillAmount(), 0.5f, 1e-4f);
    // The total of 1.1 seconds passes the duration, so the end values must be exact, without
    // overshoot.
    Advance(0.6f);
    EXPECT_EQ(group.Alpha(), 0.0f);
    EXPECT_EQ(rect.ScreenRect(), Rect(100, 50, 300, 100)) << "the element is where the tween left it";
}

TEST_F(UiTweens, KillingTheComponentsTweensStopsOnlyThose) {
    Image& a = MakeImage(canvas, "A", {0, 0, 10, 10});
    Image& b = MakeImage(canvas, "B", {0, 0, 10, 10});
    DoColor(a, Color::Black(), 1.0f);
    DoColor(b, Color::Black(), 1.0f);
    Advance(0.0f);
    Advance(0.5f);
    // Tweens are found by the address of their component, and the result is the number stopped.
    EXPECT_EQ(Tweens::Kill(&a), 1);
    Advance(0.5f);
    // A stays where half a second left it, while B runs on to black.
    EXPECT_NEAR(a.GetColor().r, 0.5f, 1e-4f);
    EXPECT_EQ(b.GetColor(), Color::Black());
}

TEST_F(UiTweens, ATweenOutlivingItsComponentSetsNothing) {
    GameObject& panel = MakeImage(canvas, "Panel", {0, 0, 10, 10}).GetGameObject();
    DoFade(panel.AddComponent<CanvasGroup>(), 0.0f, 1.0f);
    Advance(0.0f);
    GameObject::Destroy(panel);
    // The step completes the destruction, so the tween's next update finds its component gone.
    engine.Step();
    Advance(2.0f); // without the guard this writes through the freed group (the asan preset catches it)
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

} // namespace
