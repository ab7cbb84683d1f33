// The software painter: coverage of filled shapes, outlines with holes, gradients, and registration.
#include "platform/render/pixel_painter.h"
#include "platform/render/sprites.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// Paints shapes in software and checks single pixels of the sprites that come out. Begin opens a
// canvas, the fill and outline calls paint on it, and End registers it in a Sprites store under an
// id. At reads one pixel back from that sprite: rows follow one another with four bytes a pixel,
// so the offset is (y * Width + x) * 4. It returns ints, which compare, subtract and print as
// plain numbers. The last test works on the store alone.
std::array<int, 4> At(const Sprite& sprite, int x, int y) {
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(sprite.Width) + static_cast<std::size_t>(x)) *
        4;
    return {sprite.Pixels[i], sprite.Pixels[i + 1], sprite.Pixels[i + 2], sprite.Pixels[i + 3]};
}

using Rgba = std::array<int, 4>;

TEST(PixelPainter, FilledShapesCoverTheirInsideOnly) {
    Sprites sprites;
    PixelPainter painter;
    painter.Begin(20, 10);
    painter.FillRect({0.0f, 0.0f}, {10.0f, 10.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
    // The circle spans x from 11 to 19, which leaves column 10 bare between it and the rectangle.
    painter.FillCircle({15.0f, 5.0f}, 4.0f, {0.0f, 0.0f, 1.0f, 1.0f});
    painter.End(sprites, "shapes", {10.0f, 10.0f});
    const Sprite& sprite = sprites.Get("shapes");
    EXPECT_EQ(sprite.Width, 20);
    EXPECT_EQ(sprite.Pivot, (Vector2{10.0f, 10.0f}));
    EXPECT_EQ(At(sprite, 5, 5), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(At(sprite, 15, 5), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(At(sprite, 19, 0)[3], 0); // corner outside the circle
    EXPECT_EQ(At(sprite, 10, 5)[3], 0); // between the two
}

TEST(PixelPainter, HalfCoveredPixelsAreHalfOpaque) {
    Sprites sprites;
    PixelPainter painter;
    painter.Begin(4, 4);
    painter.FillRect({0.0f, 0.0f}, {1.5f, 4.0f}, Color::White());
    painter.End(sprites, "edge", {});
    // The rectangle ends at 1.5, halfway through column 1, and 0.5 * 255 = 127.5 rounds up to 128.
    EXPECT_EQ(At(sprites.Get("edge"), 1, 2)[3], 128);
}

TEST(PixelPainter, OutlinesLeaveTheMiddleEmptyAndConcavePolygonsFillEvenOdd) {
    Sprites sprites;
    PixelPainter painter;
    painter.Begin(30, 30);
    painter.OutlineCircle({15.0f, 15.0f}, 10.0f, 4.0f, Color::Black());
    painter.End(sprites, "ring", {});
    const Sprite& ring = sprites.Get("ring");
    EXPECT_EQ(At(ring, 15, 15)[3], 0);
    // This pixel lies about 10.5 from the centre, well within the 4-wide stroke around radius 10.
    EXPECT_EQ(At(ring, 25, 15)[3], 255);

    // A painter can be used again after End; Begin starts a new canvas.
    painter.Begin(10, 10);
    // The third point pulls the right side in to the middle. Along the row at y = 5.5 the outline
    // is crossed at x = 0 and x = 5.5, so pixel 2 is inside and pixel 8 is not.
    const Vector2 notch[] = {{0.0f, 0.0f}, {10.0f, 0.0f}, {5.0f, 5.0f}, {10.0f, 10.0f}, {0.0f, 10.0f}};
    painter.FillPolygon(notch, Color::White());
    painter.End(sprites, "notch", {});
    const Sprite& polygon = sprites.Get("notch");
    EXPECT_EQ(At(polygon, 2, 5)[3], 255);
    EXPECT_EQ(At(polygon, 8, 5)[3], 0); // inside the notch
}

TEST(PixelPainter, GradientRunsBetweenItsEnds) {
    Sprites sprites;
    PixelPainter painter;
    painter.Begin(10, 2);
    const Vector2 box[] = {{0.0f, 0.0f}, {10.0f, 0.0f}, {10.0f, 2.0f}, {0.0f, 2.0f}};
    // The ends lie on the centres of the first and last columns, so those come out pure black and
    // pure white. Column 5 has its centre at 5.5, which is 5 / 9 of the way: 0.556 * 255 is about
    // 142.
    painter.FillGradient(box, {0.5f, 0.0f}, Color::Black(), {9.5f, 0.0f}, Color::White());
    painter.End(sprites, "ramp", {});
    const Sprite& sprite = sprites.Get("ramp");
    EXPECT_EQ(At(sprite, 0, 0), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(At(sprite, 9, 1), (Rgba{255, 255, 255, 255}));
    EXPECT_NEAR(At(sprite, 5, 0)[0], 142, 1);
}

TEST(PixelPainter, TranslucentColourBlendsOverWhatIsThere) {
    Sprites sprites;
    PixelPainter painter;
    painter.Begin(2, 2);
    painter.FillRect({0.0f, 0.0f}, {2.0f, 2.0f}, {0.0f, 0.0f, 1.0f, 1.0f});
    painter.FillRect({0.0f, 0.0f}, {2.0f, 2.0f}, {1.0f, 0.0f, 0.0f, 0.5f});
    painter.End(sprites, "mix", {});
    // Half red over opaque blue leaves half of each, 127.5 rounded to 128, while the alpha stays
    // full because the canvas below was already opaque.
    EXPECT_EQ(At(sprites.Get("mix"), 0, 0), (Rgba{128, 0, 128, 255}));
}

TEST(PixelPainter, WithoutPixelsOnlySizesAreRegistered) {
    Sprites sprites;
    // With false the painter accepts the same calls but registers sprites without pixel data, so
    // code that needs only sizes still works.
    PixelPainter painter(false);
    painter.Begin(64, 32);
    painter.FillCircle({1.0f, 1.0f}, 3.0f, Color::White());
    painter.End(sprites, "icon", {32.0f, 16.0f});
    EXPECT_FALSE(sprites.Get("icon").HasPixels());
    EXPECT_EQ(sprites.Get("icon").Height, 32);
}

TEST(PixelPainter, MisuseIsReported) {
    Sprites sprites;
    PixelPainter painter;
    // Painting and End both need an open canvas, and no Begin has run yet.
    EXPECT_THROW(painter.FillCircle({}, 1.0f, Color::White()), std::logic_error);
    EXPECT_THROW(painter.End(sprites, "x", {}), std::logic_error);
    EXPECT_THROW(painter.Begin(0, 4), std::invalid_argument);
    painter.Begin(4, 4);
    const Vector2 two[] = {{0.0f, 0.0f}, {1.0f, 1.0f}};
    // A polygon needs at least three points.
    EXPECT_THROW(painter.FillPolygon(two, Color::White()), std::invalid_argument);
}

// A shape only touches the pixels its outline reaches, and those alike wherever its canvas is: the painter
// walks only the shape's own span, so a clipped span would show here as a missing or changed pixel. (Edge
// crossings shifted by whole pixels round a hair differently, hence one step of slack.)
TEST(PixelPainter, AShapePaintsTheSamePixelsOnAnyCanvas) {
    struct Case {
        const char* name;
        std::vector<Vector2> points;
    };
    // Coordinates in quarters, so shifting them by whole pixels is exact.
    const std::vector<Case> cases{
        {"concave star",
         {{10.0f, 0.25f},
          {12.5f, 7.5f},
          {19.75f, 8.0f},
          {13.5f, 11.25f},
          {16.0f, 19.5f},
          {10.0f, 14.0f},
          {4.0f, 19.5f},
          {6.5f, 11.25f},
          {0.25f, 8.0f},
          {7.5f, 7.5f}}},
        {"sliver", {{0.5f, 0.5f}, {19.25f, 18.75f}, {18.75f, 19.25f}}},
        {"over the left edge", {{-6.25f, 2.0f}, {9.5f, 4.75f}, {3.0f, 17.5f}}},
    };
    // The 20 by 20 window lands at columns 24 to 43 and rows 16 to 35 of the 64 by 48 canvas,
    // which leaves room on all sides to catch stray pixels.
    const int shiftX = 24;
    const int shiftY = 16;
    for (const Case& c : cases) {
        Sprites sprites;
        PixelPainter painter;
        painter.Begin(20, 20);
        painter.FillPolygon(c.points, {0.2f, 0.6f, 0.9f, 0.8f});
        painter.End(sprites, "tight", {});
        std::vector<Vector2> shifted;
        for (const Vector2 point : c.points) {
            shifted.push_back(point + Vector2(static_cast<float>(shiftX), static_cast<float>(shiftY)));
        }
        painter.Begin(64, 48);
        painter.FillPolygon(shifted, {0.2f, 0.6f, 0.9f, 0.8f});
        painter.End(sprites, "wide", {});
        const Sprite& tight = sprites.Get("tight");
        const Sprite& wide = sprites.Get("wide");
        int painted = 0;
        for (int y = 0; y < wide.Height; ++y) {
            for (int x = 0; x < wide.Width; ++x) {
                const int tx = x - shiftX;
                const int ty = y - shiftY;
                const bool inTight = tx >= 0 && tx < 20 && ty >= 0 && ty < 20;
                if (inTight) {
                    const Rgba a = At(wide, x, y);
                    const Rgba b = At(tight, tx, ty);
                    for (std::size_t k = 0; k < 4; ++k) {
                        // ASSERT ends the test at the first mismatch instead of reporting
                        // thousands of pixels.
                        ASSERT_NEAR(a[k], b[k], 1) << c.name << " at " << tx << ", " << ty;
                    }
                    painted += At(tight, tx, ty)[3] > 0 ? 1 : 0;
                } else if (tx >= 0 || c.points[0].x >= 0.0f) {
                    // A shape reaching over the left edge rightly paints left of the window on the
                    // wide canvas, so those columns are not checked for it. The test looks at the
                    // first point alone, so a new case of that kind must list a point with
                    // negative x first.
                    ASSERT_EQ(At(wide, x, y)[3], 0) << c.name << " strays to " << x << ", " << y;
                }
            }
        }
        // Without this, two blank canvases would match and pass.
        EXPECT_GT(painted, 20) << c.name;
    }
}

TEST(Sprites, RepaintingReplacesAndCountsRevisions) {
    Sprites sprites;
    sprites.Add("a", 2, 2, {});
    // 4 * 2 pixels at four bytes each make the 32 bytes.
    sprites.Add("a", 4, 2, {1.0f, 1.0f}, std::vector<std::uint8_t>(32, 255));
    EXPECT_EQ(sprites.Count(), 1u);
    EXPECT_EQ(sprites.Get("a").Width, 4);
    // The first Add counts as revision 1 and the replacement as 2, which lets a holder of the old
    // picture notice the change.
    EXPECT_EQ(sprites.Get("a").Revision, 2u);
    EXPECT_EQ(sprites.Find("b"), nullptr);
    EXPECT_THROW(sprites.Get("b"), std::out_of_range);
    // A 2 by 2 sprite needs 16 bytes, so 3 are refused.
    EXPECT_THROW(sprites.Add("c", 2, 2, {}, std::vector<std::uint8_t>(3)), std::invalid_argument);
    EXPECT_THROW(sprites.Add("c", 0, 2, {}), std::invalid_argument);
}

} // namespace
