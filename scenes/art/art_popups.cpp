// Popup sprites: dark-violet panels with a lighter rim and a paper inset, a gold title ribbon, chunky
// buttons with a lip, and white or gold glyphs with the common outline, all from the palette.
#include "scenes/art/art_popups.h"

#include "scenes/art/art_kit.h"
#include "scenes/art/palette.h"

#include "platform/render/painter.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Popup artwork is painted from palette colours and registered under the ids the given theme
// names. PaintPopups walks the theme: panels by size, then the title ribbon, the button faces and
// the square icons, each passed to AddSprite with a callback into one of the helpers. Panels,
// ribbon and buttons stretch to the size they receive, though rims and insets stay fixed in
// pixels. Glyphs take a centre and a size and express their points as fractions of it, which lets
// one glyph be reused inside another.
constexpr int PopupIconSize = 128;
constexpr Vector2 PopupIconCentre{64.0f, 64.0f};

void PanelArt(Painter& p, float w, float h) {
    // Short panels get a smaller corner so the rounding does not eat their sides: 100 high gives
    // 30, and from 160 up it stays at 48.
    const float corner = std::min(48.0f, h * 0.3f);
    Art::Panel(p, {6.0f, 12.0f}, {w - 12.0f, h - 16.0f}, corner, Palette::Outline, 4.0f);
    // The layers are offset to form the edges. The light rim ends 6 pixels above the dark base,
    // which shows as a lip, and the inset leaves 8 pixels of rim all round.
    p.FillRoundedRect({6.0f, 6.0f}, {w - 12.0f, h - 16.0f}, corner, Palette::PanelLight);
    p.FillRoundedRect({14.0f, 14.0f}, {w - 28.0f, h - 32.0f}, corner * 0.8f, Palette::Panel);
    // A soft lighter band across the top, as if lit from above.
    p.FillRoundedRect({26.0f, 22.0f}, {w - 52.0f, std::min(60.0f, h * 0.25f)}, corner * 0.6f,
                      Palette::PanelLight.WithAlpha(0.35f));
    // Brass rivets in the corners.
    if (h > 200.0f) {
        // Low panels have no rivets. The bottom pair sits 46 from the lower edge, not 36, because
        // the panel's face already ends 10 pixels above it.
        for (Vector2 c : {Vector2{36.0f, 36.0f}, Vector2{w - 36.0f, 36.0f}, Vector2{36.0f, h - 46.0f},
                          Vector2{w - 36.0f, h - 46.0f}}) {
            Art::Disc(p, c, 8.0f, Palette::Brass, 2.0f);
            p.FillCircle(c - Vector2(2.0f, 2.0f), 3.0f, Palette::GoldLight);
        }
    }
}

void RibbonArt(Painter& p, float w, float h) {
    const float tail = h * 0.45f;
    // Folded tails behind the ribbon's ends.
    for (float side : {0.0f, 1.0f}) {
        const float x = side == 0.0f ? 0.0f : w;
        // The tails reach inwards to 1.4 tail widths while the ribbon starts at 1, so their inner
        // ends are hidden once the ribbon is painted over them. At h = 100 a tail is 63 long and
        // the ribbon covers the last 18.
        const float in = side == 0.0f ? tail * 1.4f : w - tail * 1.4f;
        // The fifth point is pulled inwards at 0.61 of the height, midway between 0.3 and 0.92,
        // and cuts the notch in the tail's outer end.
        const Vector2 points[] = {{x, h * 0.3f},
                                  {in, h * 0.3f},
                                  {in, h * 0.92f},
                                  {x, h * 0.92f},
                                  {side == 0.0f ? tail * 0.5f : w - tail * 0.5f, h * 0.61f}};
        Art::Shape(p, points, Palette::Brass, 3.0f);
    }
    Art::Panel(p, {tail, 4.0f}, {w - 2.0f * tail, h - 16.0f}, 18.0f, Palette::Brass, 4.0f);
    p.FillRoundedRect({tail + 6.0f, 8.0f}, {w - 2.0f * tail - 12.0f, h - 28.0f}, 14.0f, Palette::Gold);
    p.FillRoundedRect({tail + 14.0f, 12.0f}, {w - 2.0f * tail - 28.0f, (h - 28.0f) * 0.35f}, 10.0f,
                      Palette::GoldLight.WithAlpha(0.6f));
    // The caption is light on the ribbon, so a dark band keeps it readable.
    p.FillRoundedRect({tail + 20.0f, h * 0.3f}, {w - 2.0f * tail - 40.0f, h * 0.42f}, 12.0f,
                      Palette::PanelDark.WithAlpha(0.55f));
}

// The gap between base and face makes the lip: the base runs to h - 4 but the face only to h - 12.
// All three colours are passed in, so one shape serves every button.
void ButtonArt(Painter& p, float w, float h, Color dark, Color face, Color light) {
    const float corner = h * 0.32f;
    Art::Panel(p, {4.0f, 10.0f}, {w - 8.0f, h - 14.0f}, corner, dark, 3.0f);
    p.FillRoundedRect({4.0f, 4.0f}, {w - 8.0f, h - 16.0f}, corner, face);
    p.FillRoundedRect({16.0f, 10.0f}, {w - 32.0f, (h - 16.0f) * 0.34f}, corner * 0.6f,
                      light.WithAlpha(0.55f));
}

void PlayGlyph(Painter& p, Vector2 c, float s) {
    const Vector2 points[] = {c + Vector2(-s * 0.45f, -s * 0.6f), c + Vector2(s * 0.65f, 0.0f),
                              c + Vector2(-s * 0.45f, s * 0.6f)};
    // The outline goes first and the fill covers its inner half, so the white keeps its full size.
    // The 7 pixels do not scale with s, so the outline looks heavier on the small copy in AdGlyph.
    Art::Loop(p, points, 7.0f, Palette::Outline);
    p.FillPolygon(points, Palette::White);
}

// An arc of strokes with an arrow head at its end, for restart.
void RestartGlyph(Painter& p, Vector2 c, float r) {
    std::vector<Vector2> arc;
    constexpr float pi = std::numbers::pi_v<float>;
    for (int i = 0; i <= 24; ++i) {
        // The angle starts at 63 degrees and sweeps 288, ending at 351, which leaves a gap of 72.
        // With y growing downwards, a rising angle turns clockwise. The 24 steps are 12 degrees
        // each, fine enough to look round.
        const float a = pi * 0.35f + (pi * 1.6f) * static_cast<float>(i) / 24.0f;
        arc.push_back(c + Vector2(std::cos(a) * r, std::sin(a) * r));
    }
    // Dark for the whole arc first, then white; mixing the two would leave dark notches at the
    // joints.
    for (std::size_t i = 1; i < arc.size(); ++i) {
        Art::Stroke(p, arc[i - 1], arc[i], r * 0.42f, Palette::Outline);
    }
    for (std::size_t i = 1; i < arc.size(); ++i) {
        Art::Stroke(p, arc[i - 1], arc[i], r * 0.26f, Palette::White);
    }
    const Vector2 end = arc.back();
    // Has to equal the angle of the last arc point, or the arrow head would no longer line up with
    // the stroke.
    const float a = pi * 0.35f + pi * 1.6f;
    // The derivative of the circle at the end point, so it points the way the arc is travelling;
    // out points away from the centre. The head spans half a radius to either side and its tip
    // lies 0.55 of a radius ahead.
    const Vector2 along(-std::sin(a), std::cos(a));
    const Vector2 out(std::cos(a), std::sin(a));
    const Vector2 head[] = {end + out * (r * 0.5f), end + along * (r * 0.55f), end - out * (r * 0.5f)};
    Art::Shape(p, head, Palette::White, 3.0f);
}

// A door with an arrow leaving it, for leaving the battle.
void ExitGlyph(Painter& p, Vector2 c, float s) {
    Art::Panel(p, c + Vector2(-s * 0.85f, -s * 0.8f), {s * 0.9f, s * 1.6f}, 6.0f, Palette::Bark, 3.0f);
    p.FillRoundedRect(c + Vector2(-s * 0.72f, -s * 0.66f), {s * 0.64f, s * 1.32f}, 4.0f, Palette::BarkDark);
    p.FillCircle(c + Vector2(-s * 0.2f, 0.0f), s * 0.07f, Palette::Gold);
    // The shaft starts at -0.05 s, while the door reaches to 0.05 s, so the arrow overlaps the
    // door frame and seems to come out of it.
    const Vector2 arrow[] = {c + Vector2(-s * 0.05f, -s * 0.16f), c + Vector2(s * 0.45f, -s * 0.16f),
                             c + Vector2(s * 0.45f, -s * 0.42f),  c + Vector2(s * 0.9f, 0.0f),
                             c + Vector2(s * 0.45f, s * 0.42f),   c + Vector2(s * 0.45f, s * 0.16f),
                             c + Vector2(-s * 0.05f, s * 0.16f)};
    Art::Shape(p, arrow, Palette::White, 3.0f);
}

void NextGlyph(Painter& p, Vector2 c, float s) {
    // The first triangle's tip, at -0.55 + 0.6 = 0.05, touches the base of the second. The second
    // is painted later, so its outline separates the two.
    for (float x : {-0.55f, 0.05f}) {
        const Vector2 points[] = {c + Vector2(x * s, -s * 0.6f), c + Vector2((x + 0.6f) * s, 0.0f),
                                  c + Vector2(x * s, s * 0.6f)};
        Art::Loop(p, points, 6.0f, Palette::Outline);
        p.FillPolygon(points, Palette::White);
    }
}

void BoltGlyph(Painter& p, Vector2 c, float s) {
    // The last three points are the first three turned half a circle about c, which keeps the bolt
    // balanced on its centre.
    const Vector2 bolt[] = {c + Vector2(s * 0.2f, -s),          c + Vector2(-s * 0.55f, s * 0.15f),
                            c + Vector2(-s * 0.02f, s * 0.15f), c + Vector2(-s * 0.2f, s),
                            c + Vector2(s * 0.55f, -s * 0.15f), c + Vector2(s * 0.02f, -s * 0.15f)};
    Art::Shape(p, bolt, Palette::Gold, 5.0f);
}

void TrophyGlyph(Painter& p, Vector2 c, float s) {
    // Built so that each part hides a join: the stem overlaps the foot, and the cup, painted after
    // stem and handles, covers the stem's top and the inner side of both rings.
    Art::Panel(p, c + Vector2(-s * 0.5f, s * 0.62f), {s, s * 0.3f}, 6.0f, Palette::Brass, 3.0f);
    Art::Panel(p, c + Vector2(-s * 0.12f, s * 0.3f), {s * 0.24f, s * 0.36f}, 2.0f, Palette::Brass, 3.0f);
    Art::Ring(p, c + Vector2(-s * 0.62f, -s * 0.32f), {s * 0.26f, s * 0.3f}, s * 0.1f, Palette::Brass);
    Art::Ring(p, c + Vector2(s * 0.62f, -s * 0.32f), {s * 0.26f, s * 0.3f}, s * 0.1f, Palette::Brass);
    const Vector2 cup[] = {c + Vector2(-s * 0.62f, -s * 0.78f), c + Vector2(s * 0.62f, -s * 0.78f),
                           c + Vector2(s * 0.42f, s * 0.12f), c + Vector2(0.0f, s * 0.36f),
                           c + Vector2(-s * 0.42f, s * 0.12f)};
    Art::Shape(p, cup, Palette::Gold, 4.0f);
    p.FillEllipse(c + Vector2(-s * 0.25f, -s * 0.45f), {s * 0.1f, s * 0.22f}, Palette::GoldLight);
}

// A screen with a play mark: watching an advert.
void AdGlyph(Painter& p, Vector2 c, float s) {
    Art::Panel(p, c + Vector2(-s, -s * 0.7f), {s * 2.0f, s * 1.4f}, 10.0f, Palette::SteelDark, 4.0f);
    p.FillRoundedRect(c + Vector2(-s * 0.84f, -s * 0.56f), {s * 1.68f, s * 1.12f}, 6.0f, Palette::Water);
    PlayGlyph(p, c, s * 0.5f);
}

void StarArt(Painter& p, bool full) {
    if (full) {
        Art::Glow(p, PopupIconCentre, 52.0f, Palette::GoldLight.WithAlpha(0.5f));
        // The empty star below has the same centre and radii, so swapping one for the other does
        // not make it jump or change size.
        Art::Star(p, PopupIconCentre + Vector2(0.0f, 4.0f), 58.0f, 27.0f, 5, Palette::Gold, 4.0f);
        Art::Star(p, PopupIconCentre + Vector2(-4.0f, -2.0f), 30.0f, 14.0f, 5, Palette::GoldLight, 0.0f);
    } else {
        Art::Star(p, PopupIconCentre + Vector2(0.0f, 4.0f), 58.0f, 27.0f, 5, Palette::PanelDark, 4.0f);
        Art::Star(p, PopupIconCentre + Vector2(0.0f, 6.0f), 44.0f, 20.0f, 5, Palette::Outline.WithAlpha(0.5f),
                  0.0f);
    }
}

void SpinnerArt(Painter& p) {
    constexpr float pi = std::numbers::pi_v<float>;
    for (int i = 0; i < 8; ++i) {
        const float a = 2.0f * pi * static_cast<float>(i) / 8.0f;
        const Vector2 at = PopupIconCentre + Vector2(std::cos(a), std::sin(a)) * 42.0f;
        // Dots grow and turn more solid clockwise, from radius 9 at 0.3 opacity to 14.6 at 0.93,
        // which reads as a tail behind a leading dot. At 42 from the centre the largest still ends
        // inside the 64 pixels available.
        Art::Disc(p, at, 9.0f + static_cast<float>(i) * 0.8f, Palette::White.WithAlpha(0.3f + 0.09f * i),
                  2.0f);
    }
}

} // namespace

namespace Art {

void PaintPopups(Painter& painter, Sprites& sprites, const PopupTheme& theme) {
    for (Vector2 size : {theme.GameMenuPanel, theme.LoseMenuPanel, theme.WinMenuPanel, theme.NoticePanel,
                         theme.BonusMenuPanel}) {
        const int w = static_cast<int>(size.x);
        const int h = static_cast<int>(size.y);
        // The id is derived from the size, so a popup finds its panel by asking PanelSprite for
        // the same size, and menus of equal size share one picture.
        AddSprite(painter, sprites, PopupLayout::PanelSprite(size), w, h, {size.x * 0.5f, size.y * 0.5f},
                  [size](Painter& p) { PanelArt(p, size.x, size.y); });
    }
    const Vector2 title = theme.TitleSize;
    AddSprite(painter, sprites, theme.TitleSprite, static_cast<int>(title.x), static_cast<int>(title.y),
              title * 0.5f, [title](Painter& p) { RibbonArt(p, title.x, title.y); });
    const Vector2 button = theme.ButtonSize;
    // Covers the buttons of the common size. The inner callback copies the colours and the size,
    // so it does not depend on this call's parameters staying alive.
    auto face = [&](const std::string& id, Color dark, Color mid, Color light) {
        AddSprite(painter, sprites, id, static_cast<int>(button.x), static_cast<int>(button.y), button * 0.5f,
                  [=](Painter& p) { ButtonArt(p, button.x, button.y, dark, mid, light); });
    };
    face(theme.ButtonSprite, Palette::AllyDark, Palette::Ally, Palette::AllyLight);
    face(theme.GreenButtonSprite, Palette::LeafDark, Palette::Leaf, Palette::GrassLight);
    face(theme.RedButtonSprite, Palette::EnemyDark, Palette::Enemy, Palette::EnemyLight);
    // The advert button has a size of its own, so it cannot go through face.
    const Vector2 wide = theme.AdButtonSize;
    AddSprite(painter, sprites, theme.AdButtonSprite, static_cast<int>(wide.x), static_cast<int>(wide.y),
              wide * 0.5f, [wide](Painter& p) {
                  ButtonArt(p, wide.x, wide.y, Palette::Brass, Palette::Gold, Palette::GoldLight);
              });
    // The paint parameter is auto because each lambda below has a distinct type.
    auto icon = [&](const std::string& id, auto paint) {
        AddSprite(painter, sprites, id, PopupIconSize, PopupIconSize, PopupIconCentre, paint);
    };
    icon(theme.ContinueIco, [](Painter& p) { PlayGlyph(p, PopupIconCentre, 48.0f); });
    icon(theme.RestartIco, [](Painter& p) { RestartGlyph(p, PopupIconCentre, 40.0f); });
    icon(theme.ExitIco, [](Painter& p) { ExitGlyph(p, PopupIconCentre, 50.0f); });
    icon(theme.NextIco, [](Painter& p) { NextGlyph(p, PopupIconCentre, 48.0f); });
    icon(theme.EnergyIco, [](Painter& p) {
        // The dark disc, radius 54, gives the gold bolt a backing; the bolt's tips reach only
        // about 41 from the centre.
        Art::Disc(p, PopupIconCentre, 54.0f, Palette::PanelDark, 4.0f);
        BoltGlyph(p, PopupIconCentre, 40.0f);
    });
    icon(theme.ScoresIco, [](Painter& p) { TrophyGlyph(p, PopupIconCentre, 50.0f); });
    icon(theme.AdIco, [](Painter& p) { AdGlyph(p, PopupIconCentre, 50.0f); });
    icon(theme.StarEmpty, [](Painter& p) { StarArt(p, false); });
    icon(theme.StarFull, [](Painter& p) { StarArt(p, true); });
    icon(theme.LoadingSprite, [](Painter& p) { SpinnerArt(p); });
}

} // namespace Art
