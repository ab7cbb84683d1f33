// Rectangles from anchors, pivot, position and size: against the screen, nested, scaled by the canvas.
#include "platform/engine/math/mathf.h"
#include "ui_test_scene.h"

#include <array>
#include <cmath>

namespace {

using RectTransforms = UiTestScene;

// Each row is checked by the same sum: the size is the anchor span times the 1280x720 screen plus
// the size delta, the pivot point is the anchor minimum plus the pivot's share of the span plus
// the position, and the lower-left corner is that point minus pivot times size. For "middle half,
// moved" the size is 640x360 and the corner (320 + 5, 180 - 5), which is (325, 175).
TEST_F(RectTransforms, PlacementTableOnAPixelCanvas) {
    struct Case {
        const char* note;
        Vector2 anchorMin, anchorMax, pivot, position, size;
        Rect screen;
    };
    const Case cases[] = {
        {"centred point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {590, 335, 100, 50}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        {"top-right corner inset", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 100}, {1070, 610, 200, 100}},
        {"pivot at right bottom",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {1, 0},
         {0, 0},
         {100, 100},
         {540, 360, 100, 100}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 1260, 680}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {0, 640, 1280, 80}},
        {"middle half, moved", {0.25f, 0.25f}, {0.75f, 0.75f}, {0, 0}, {5, -5}, {0, 0}, {325, 175, 640, 360}},
    };
    Canvas& canvas = MakeCanvas("Canvas");
    for (const Case& c : cases) {
        RectTransform& rect = MakeRect(canvas.GetGameObject(), c.note, {});
        // Anchors, pivot, position and size are all set for each row, so the result does not rest
        // on the empty rectangle given to MakeRect. Elements of earlier rows stay on the canvas as
        // siblings and must not affect later ones.
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetAnchoredPosition(c.position);
        rect.SetSizeDelta(c.size);
        ExpectRect(rect.ScreenRect(), c.screen, c.note);
        // The Transform follows: its world position is the pivot's screen point.
        const Vector2 pivotOnScreen(c.screen.x + c.screen.width * c.pivot.x,
                                    c.screen.y + c.screen.height * c.pivot.y);
        // For the inset corner the pivot is (1, 1), so the Transform must stand at (1070 + 200,
        // 610 + 100), which is (1270, 710), not at the rectangle's lower-left corner.
        EXPECT_NEAR(rect.GetTransform().Position().x, pivotOnScreen.x, 1e-3f) << c.note;
        EXPECT_NEAR(rect.GetTransform().Position().y, pivotOnScreen.y, 1e-3f) << c.note;
    }
}

TEST_F(RectTransforms, NestedElementsFollowTheirParentsRectangle) {
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& panel = MakeRect(canvas.GetGameObject(), "Panel", {100, 100, 400, 200});
    RectTransform& rightHalf = MakeRect(panel.GetGameObject(), "RightHalf", {});
    // Only the anchors give this element its size: half of the panel's 400 units and its whole
    // height of 200, starting at x 100 + 200.
    rightHalf.SetAnchors({0.5f, 0}, {1, 1});
    rightHalf.SetSizeDelta({0, 0});
    RectTransform& icon = MakeRect(rightHalf.GetGameObject(), "Icon", {10, 10, 20, 20});
    ExpectRect(rightHalf.ScreenRect(), {300, 100, 200, 200}, "right half");
    ExpectRect(icon.ScreenRect(), {310, 110, 20, 20}, "icon");

    // Resizing the parent moves what hangs from it, with no frame step in between.
    panel.SetSizeDelta({600, 200});
    // The panel keeps its left edge at 100 while it grows to 600, so its midline moves to 400 and
    // the right half becomes 300 wide. The icon keeps its distance of 10 from that corner and its
    // own size.
    ExpectRect(rightHalf.ScreenRect(), {400, 100, 300, 200}, "right half after resize");
    ExpectRect(icon.ScreenRect(), {410, 110, 20, 20}, "icon after resize");
}

TEST_F(RectTransforms, CanvasScalesFromTheReferenceResolution) {
    Canvas& canvas = MakeCanvas("Canvas");
    canvas.SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    canvas.SetReferenceResolution({1920, 1080});
    RectTransform& rect = MakeRect(canvas.GetGameObject(), "Box", {300, 150, 600, 300});
    RectTransform& full = MakeRect(canvas.GetGameObject(), "Full", {});
    full.StretchToParent();

    // 1280 / 1920 and 720 / 1080 are both 2/3, so the width and height match cannot matter on this
    // screen.
    EXPECT_NEAR(canvas.ScaleFactor(), 2.0f / 3.0f, 1e-5f);
    // GetRect is measured in canvas units from the pivot, so a centred pivot puts the lower-left
    // corner at minus half the reference resolution.
    ExpectRect(canvas.GetComponent<RectTransform>()->GetRect(), {-960, -540, 1920, 1080}, "canvas units");
    ExpectRect(rect.ScreenRect(), {200, 100, 400, 200}, "1280x720");
    ExpectRect(full.ScreenRect(), {0, 0, 1280, 720}, "full screen");

    // A 5:4 screen: match width, height, or halfway in log space.
    Screen::SetSize(1280, 1024);
    struct Match {
        float match, scale;
    };
    // Halfway in log space is the geometric mean of the two ratios: about 0.667 and 0.948 give
    // 0.795, where a plain average would give 0.807.
    for (const Match& m : {Match{0.0f, 1280.0f / 1920.0f}, Match{1.0f, 1024.0f / 1080.0f},
                           Match{0.5f, std::sqrt((1280.0f / 1920.0f) * (1024.0f / 1080.0f))}}) {
        canvas.SetMatchWidthOrHeight(m.match);
        EXPECT_NEAR(canvas.ScaleFactor(), m.scale, 1e-5f) << m.match;
        ExpectRect(full.ScreenRect(), {0, 0, 1280, 1024}, "a stretched element still covers the screen");
    }
    // The scale divides the screen size by the reference size, so a zero width has no usable ratio
    // and is refused with an exception.
    EXPECT_THROW(canvas.SetReferenceResolution({0, 1080}), std::invalid_argument);
}

TEST_F(RectTransforms, TransformScaleShrinksAboutThePivotAndHitsFollow) {
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& button = MakeRect(canvas.GetGameObject(), "Button", {100, 100, 200, 100});
    button.SetPivot({0.5f, 0.5f});
    // With the pivot moved to the middle, the position must name the middle too: (100 + 200 / 2,
    // 100 + 100 / 2) keeps the button on its first rectangle.
    button.SetAnchoredPosition({200, 150});
    button.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    const std::array<Vector2, 4> corners = button.GetWorldCorners();
    // The corners run lower-left, upper-left, upper-right, lower-right. Half of 200x100 about
    // (200, 150) reaches 50 sideways and 25 up and down.
    EXPECT_EQ(corners[0], Vector2(150, 125));
    EXPECT_EQ(corners[1], Vector2(150, 175));
    EXPECT_EQ(corners[2], Vector2(250, 175));
    EXPECT_EQ(corners[3], Vector2(250, 125));
    EXPECT_TRUE(button.ContainsScreenPoint({160, 130}));
    // This point lies in the unscaled rectangle but outside the shrunken one, so it tells whether
    // hit testing takes the scale into account.
    EXPECT_FALSE(button.ContainsScreenPoint({110, 110}));
    // A zero scale cannot be inverted, so there is no local point to return, not even for the
    // pivot itself.
    button.GetTransform().SetLocalScale({0, 0, 1});
    EXPECT_FALSE(button.ScreenPointToLocalPoint({200, 150}));
    EXPECT_FALSE(button.ContainsScreenPoint({200, 150}));
}

TEST_F(RectTransforms, SizesAndOffsetsKeepTheAnchors) {
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& bar = MakeRect(canvas.GetGameObject(), "Bar", {});
    bar.SetAnchors({0.25f, 0}, {0.75f, 0});
    bar.SetPivot({0.5f, 0});
    bar.SetSizeDelta({0, 40});
    // The anchors span 640 of the 1280 pixels, so a width of 800 is stored as a size delta of 160;
    // the height is left as it was.
    bar.SetSizeWithCurrentAnchors(RectAxis::Horizontal, 800);
    EXPECT_EQ(bar.SizeDelta(), Vector2(160, 40));
    ExpectRect(bar.ScreenRect(), {240, 0, 800, 40}, "800 wide");

    // The offset counts from the lower-left anchor at (320, 0), which puts the corner at (280,
    // 10). The other corner stays at (1040, 40), leaving 760x30.
    bar.SetOffsetMin({-40, 10});
    ExpectRect(bar.ScreenRect(), {280, 10, 760, 30}, "lower-left corner moved, upper-right kept");
    // This offset counts from the upper-right anchor at (960, 0), so the corner goes to (960, 50)
    // and the width becomes 960 - 280 = 680.
    bar.SetOffsetMax({0, 50});
    ExpectRect(bar.ScreenRect(), {280, 10, 680, 40}, "upper-right corner moved, lower-left kept");
    EXPECT_EQ(bar.OffsetMin(), Vector2(-40, 10));
    EXPECT_EQ(bar.OffsetMax(), Vector2(0, 50));
}

TEST_F(RectTransforms, ACanvasUnderAMovedParentStillCoversTheScreen) {
    GameObject& holder = scene.CreateGameObject("Holder");
    holder.GetTransform().SetLocalPosition({500, -300, 0});
    holder.GetTransform().SetLocalScale({2, 2, 1});
    GameObject& canvasObject = holder.CreateChild("Canvas");
    // The canvas is added by hand because it has to be a child of the holder. Its rectangle must
    // come from the screen: the holder's shift and doubling would otherwise show in the stretched
    // element.
    canvasObject.AddComponent<Canvas>();
    RectTransform& full = MakeRect(canvasObject, "Full", {});
    full.StretchToParent();
    ExpectRect(full.ScreenRect(), {0, 0, 1280, 720}, "overlay canvas");
}

} // namespace
