// Image fill and aspect, text settings, and the draw list a renderer walks.
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "ui_test_scene.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using Graphics = UiTestScene;

// One bar takes the values in turn, so a setter that merely ignored a bad value would fail: after
// 0.25, setting -0.5 must read 0 and not 0.25. NaN needs its own case because every ordered
// comparison with it is false, and it reads as 0.
TEST_F(Graphics, FillAmountIsClampedToZeroToOne) {
    Image& bar = MakeImage(MakeCanvas("Canvas").GetGameObject(), "Bar", {0, 0, 200, 20});
    struct Case {
        float set, read;
    };
    for (const Case& c : {Case{0.25f, 0.25f}, Case{-0.5f, 0.0f}, Case{1.5f, 1.0f}, Case{1.0f, 1.0f},
                          Case{std::numeric_limits<float>::quiet_NaN(), 0.0f},
                          Case{std::numeric_limits<float>::infinity(), 1.0f}}) {
        bar.SetFillAmount(c.set);
        EXPECT_EQ(bar.FillAmount(), c.read) << c.set;
    }
}

// A quarter of the 200 by 20 rectangle is 50 wide or 5 high. Origin 0 keeps the left part,
// starting at x = -100; origin 1 keeps the right part, starting at 100 - 50 = 50.
TEST_F(Graphics, FilledRectShowsThePartFromTheOrigin) {
    Image& bar = MakeImage(MakeCanvas("Canvas").GetGameObject(), "Bar", {0, 0, 200, 20});
    const Rect whole(-100, -10, 200, 20);
    bar.SetFillAmount(0.25f);
    EXPECT_EQ(bar.FilledRect(whole), whole) << "only filled images cut";
    bar.SetType(ImageType::Filled);
    EXPECT_EQ(bar.FilledRect(whole), Rect(-100, -10, 50, 20));
    bar.SetFillOrigin(1);
    EXPECT_EQ(bar.FilledRect(whole), Rect(50, -10, 50, 20));
    // Origin 1 stays valid for this method and now means the top: 10 - 5 = 5.
    bar.SetFillMethod(FillMethod::Vertical);
    EXPECT_EQ(bar.FilledRect(whole), Rect(-100, 5, 200, 5));
    // The allowed origins depend on the current method. Vertical has only 0 and 1, while 3 is
    // accepted below because the method was changed first.
    EXPECT_THROW(bar.SetFillOrigin(2), std::invalid_argument);
    bar.SetFillMethod(FillMethod::Radial360);
    bar.SetFillOrigin(3);
    EXPECT_EQ(bar.FilledRect(whole), whole) << "a radial wedge is the renderer's to cut";
    bar.SetFillMethod(FillMethod::Horizontal);
    EXPECT_EQ(bar.FillOrigin(), 0) << "an origin the method does not have resets";
}

// The scale is the smaller of the two ratios. A 64 by 64 sprite in 200 by 100 grows by 100 / 64 to
// 100 by 100, and the spare width of 100 is split by the pivot: 0.5 gives x = 50, 0 gives x = 0. A
// 400 by 100 sprite is limited by width instead and becomes 200 by 50.
TEST_F(Graphics, PreserveAspectFitsTheSpriteByThePivot) {
    Image& icon = MakeImage(MakeCanvas("Canvas").GetGameObject(), "Icon", {0, 0, 200, 100});
    const Rect box(0, 0, 200, 100);
    EXPECT_EQ(icon.SpriteRect(box, {64, 64}), box);
    icon.SetPreserveAspect(true);
    icon.GetRectTransform()->SetPivot({0.5f, 0.5f});
    EXPECT_EQ(icon.SpriteRect(box, {64, 64}), Rect(50, 0, 100, 100));
    icon.GetRectTransform()->SetPivot({0, 0});
    EXPECT_EQ(icon.SpriteRect(box, {64, 64}), Rect(0, 0, 100, 100));
    EXPECT_EQ(icon.SpriteRect(box, {400, 100}), Rect(0, 0, 200, 50));
}

// A font size below 1 is raised to 1, while a minimum above the maximum is refused with an
// exception. The caption has characters of several bytes and must come back unchanged.
TEST_F(Graphics, TextKeepsSaneSizes) {
    Text& text = Make<Text>(MakeCanvas("Canvas").GetGameObject(), "Caption", {0, 0, 200, 40});
    text.SetText("Волна 3 — ★");
    text.SetFontSize(0);
    EXPECT_EQ(text.FontSize(), 1);
    text.SetResizeTextSizes(12, 30);
    EXPECT_EQ(text.ResizeTextMaxSize(), 30);
    EXPECT_THROW(text.SetResizeTextSizes(20, 10), std::invalid_argument);
    EXPECT_EQ(text.GetText(), "Волна 3 — ★");
}

// The popup is filled first, yet its order of 100 puts Dim last. Within the Hud, a parent comes
// before its child and earlier siblings before later ones; the disabled image is left out. Dim's
// alpha is its own 0.5 times the group's 0.5, which gives 0.25.
TEST_F(Graphics, DrawListIsBackToFrontWithGroupAlphaMultipliedIn) {
    Canvas& hud = MakeCanvas("Hud", 0);
    Canvas& popup = MakeCanvas("Popup", 100);
    Image& dim = MakeImage(popup.GetGameObject(), "Dim", {0, 0, 1280, 720});
    dim.SetColor(Color(0, 0, 0, 0.5f));
    popup.GetGameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    Image& back = MakeImage(hud.GetGameObject(), "Back", {0, 0, 1280, 100});
    MakeImage(back.GetGameObject(), "Icon", {10, 10, 80, 80});
    Image& hidden = MakeImage(hud.GetGameObject(), "Hidden", {0, 0, 10, 10});
    hidden.SetEnabled(false);
    MakeImage(hud.GetGameObject(), "Money", {1000, 10, 200, 80}).GetTransform().SetLocalScale({2, 2, 1});

    std::vector<CanvasDrawItem> items;
    Canvas::CollectDrawList(items);
    std::vector<std::string> names;
    for (const CanvasDrawItem& item : items) {
        names.push_back(item.Target->GetGameObject().Name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Back", "Icon", "Money", "Dim"}));
    EXPECT_FLOAT_EQ(items[3].EffectiveColor.a, 0.25f);
    EXPECT_EQ(items[3].Layer, &popup);
    EXPECT_FLOAT_EQ(dim.EffectiveColor().a, 0.25f);
    // The renderer maps the local rectangle through LocalToScreen; the bounce scale is in it.
    const CanvasDrawItem& money = items[2];
    // The 200 by 80 rectangle at scale 2 covers 400 by 160 on the screen, growing from its
    // lower-left corner at (1000, 10) to (1400, 170).
    EXPECT_EQ(money.LocalToScreen.Apply(money.LocalRect.Min()), Vector2(1000, 10));
    EXPECT_EQ(money.LocalToScreen.Apply(money.LocalRect.Max()), Vector2(1400, 170));
}

} // namespace
