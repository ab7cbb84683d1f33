// Tutorial sprites, from the palette: the presenter wears the player's side's teal overalls and a gold hard
// hat, so she reads as one of the tower builders; the panels are the popups' paper on a dark rim.
#include "scenes/art/art_tutorial.h"

#include "scenes/art/art_kit.h"
#include "scenes/art/palette.h"

#include "platform/render/painter.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Her skin and hair: the only tones the field and the machines have no use for.
constexpr Color Skin = Color::FromRgba(0xf2c4a0ff);
constexpr Color SkinShade = Color::FromRgba(0xd99a78ff);
constexpr Color Hair = Color::FromRgba(0x7a3e24ff);
constexpr Color Cheek = Color::FromRgba(0xe8707066);

// Points of an arc around centre, from angle a0 to a1 in degrees (y down, so 180..360 is the upper half).
std::vector<Vector2> Arc(Vector2 centre, Vector2 radii, float a0, float a1, int steps = 24) {
    std::vector<Vector2> points;
    for (int i = 0; i <= steps; ++i) {
        const float a = (a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps)) *
                        std::numbers::pi_v<float> / 180.0f;
        points.push_back(centre + Vector2(std::cos(a) * radii.x, std::sin(a) * radii.y));
    }
    return points;
}

void Polyline(Painter& p, const std::vector<Vector2>& points, float width, Color color) {
    for (std::size_t i = 1; i < points.size(); ++i) {
        Art::Stroke(p, points[i - 1], points[i], width, color);
    }
}

// A limb: an outlined thick stroke ending in a round hand.
void Arm(Painter& p, Vector2 shoulder, Vector2 hand, Color sleeve) {
    Art::Stroke(p, shoulder, hand, 46.0f, Palette::Outline);
    Art::Stroke(p, shoulder, hand, 38.0f, sleeve);
    Art::Disc(p, hand, 24.0f, Skin, 3.0f);
}

void Wrench(Painter& p, Vector2 grip, Vector2 head) {
    Art::Stroke(p, grip, head, 22.0f, Palette::Outline);
    Art::Stroke(p, grip, head, 14.0f, Palette::SteelLight);
    Art::Disc(p, head, 22.0f, Palette::SteelLight, 3.0f);
    // The jaw's opening.
    p.FillCircle(head + (head - grip).Normalized() * 12.0f, 11.0f, Palette::SteelDark);
}

void Presenter(Painter& p, float w, float h) {
    const float cx = w * 0.5f;
    // Body: teal overalls over a light shirt, widening to the bottom edge where the panel hides her legs.
    const Vector2 body[] = {{cx - 120.0f, h},     {cx - 104.0f, 420.0f}, {cx - 60.0f, 380.0f},
                            {cx + 60.0f, 380.0f}, {cx + 104.0f, 420.0f}, {cx + 120.0f, h}};
    Art::Shape(p, body, Palette::StoneLight, 4.0f);
    const Vector2 overalls[] = {
        {cx - 112.0f, h}, {cx - 92.0f, 470.0f}, {cx + 92.0f, 470.0f}, {cx + 112.0f, h}};
    Art::Shape(p, overalls, Palette::Ally, 3.0f);
    p.FillRect({cx - 86.0f, 478.0f}, {172.0f, 18.0f}, Palette::AllyLight.WithAlpha(0.6f));
    // Straps and their brass buttons.
    Art::Stroke(p, {cx - 70.0f, 472.0f}, {cx - 54.0f, 390.0f}, 20.0f, Palette::AllyDark);
    Art::Stroke(p, {cx + 70.0f, 472.0f}, {cx + 54.0f, 390.0f}, 20.0f, Palette::AllyDark);
    Art::Disc(p, {cx - 66.0f, 478.0f}, 9.0f, Palette::Brass, 2.0f);
    Art::Disc(p, {cx + 66.0f, 478.0f}, 9.0f, Palette::Brass, 2.0f);
    // Bib pocket with a pencil.
    Art::Panel(p, {cx - 40.0f, 510.0f}, {80.0f, 62.0f}, 8.0f, Palette::AllyDark, 2.0f);
    Art::Stroke(p, {cx + 14.0f, 500.0f}, {cx + 22.0f, 530.0f}, 9.0f, Palette::Fire);

    // Left arm down with the wrench, right arm raised in a wave.
    Wrench(p, {cx - 150.0f, 560.0f}, {cx - 182.0f, 470.0f});
    Arm(p, {cx - 98.0f, 420.0f}, {cx - 150.0f, 560.0f}, Palette::StoneLight);
    Arm(p, {cx + 98.0f, 420.0f}, {cx + 136.0f, 262.0f}, Palette::StoneLight);

    // Neck and head.
    p.FillRect({cx - 26.0f, 330.0f}, {52.0f, 60.0f}, SkinShade);
    // Hair behind the face, falling in two locks to the shoulders beside the chin.
    Art::Oval(p, {cx, 246.0f}, {110.0f, 96.0f}, Hair, 4.0f);
    for (float side : {-1.0f, 1.0f}) {
        Art::Panel(p, {cx + side * 92.0f - 22.0f, 240.0f}, {44.0f, 150.0f}, 20.0f, Hair, 4.0f);
    }
    Art::Disc(p, {cx, 272.0f}, 92.0f, Skin, 4.0f);
    // Ears.
    Art::Disc(p, {cx - 92.0f, 282.0f}, 16.0f, Skin, 3.0f);
    Art::Disc(p, {cx + 92.0f, 282.0f}, 16.0f, Skin, 3.0f);
    // Fringe under the hat.
    const Vector2 fringe[] = {
        {cx - 84.0f, 226.0f}, {cx + 84.0f, 226.0f}, {cx + 40.0f, 250.0f}, {cx - 60.0f, 252.0f}};
    p.FillPolygon(fringe, Hair);
    // Eyes with a spark, brows, cheeks and a wide smile.
    for (float side : {-1.0f, 1.0f}) {
        const Vector2 eye{cx + side * 36.0f, 280.0f};
        p.FillEllipse(eye, {12.0f, 16.0f}, Palette::Outline);
        p.FillCircle(eye + Vector2(-4.0f, -6.0f), 5.0f, Palette::White);
        Art::Stroke(p, eye + Vector2(-14.0f, -30.0f), eye + Vector2(14.0f, -34.0f), 7.0f, Hair);
        p.FillCircle({cx + side * 58.0f, 312.0f}, 15.0f, Cheek);
    }
    const std::vector<Vector2> smile = Arc({cx, 304.0f}, {34.0f, 24.0f}, 20.0f, 160.0f, 16);
    p.FillPolygon(smile, Palette::EnemyDark);
    Polyline(p, smile, 5.0f, Palette::Outline);
    p.FillEllipse({cx, 322.0f}, {16.0f, 6.0f}, Palette::EnemyLight);

    // The hard hat: a gold dome with a ridge, a brim, and the builders' gear badge.
    const std::vector<Vector2> dome = Arc({cx, 232.0f}, {104.0f, 100.0f}, 180.0f, 360.0f);
    Art::Shape(p, dome, Palette::Gold, 4.0f);
    p.FillPolygon(Arc({cx - 20.0f, 222.0f}, {60.0f, 70.0f}, 200.0f, 300.0f, 12),
                  Palette::GoldLight.WithAlpha(0.7f));
    Art::Stroke(p, {cx, 134.0f}, {cx, 228.0f}, 16.0f, Palette::Brass);
    Art::Panel(p, {cx - 124.0f, 222.0f}, {248.0f, 26.0f}, 12.0f, Palette::Brass, 3.0f);
    Art::Star(p, {cx + 52.0f, 190.0f}, 22.0f, 15.0f, 8, Palette::AllyDark, 2.0f);
    p.FillCircle({cx + 52.0f, 190.0f}, 7.0f, Palette::Gold);
}

// The speech panel: paper on a dark rim, a tail towards the presenter on its left.
void Speech(Painter& p, float w, float h) {
    const Vector2 tail[] = {{4.0f, h * 0.62f}, {70.0f, h * 0.40f}, {70.0f, h * 0.78f}};
    Art::Shape(p, tail, Palette::Paper, 4.0f);
    Art::Panel(p, {44.0f, 8.0f}, {w - 52.0f, h - 20.0f}, 40.0f, Palette::Outline, 4.0f);
    p.FillRoundedRect({50.0f, 10.0f}, {w - 64.0f, h - 30.0f}, 36.0f, Palette::Paper);
    p.FillPolygon(tail, Palette::Paper);
}

// The small panel: paper with her badge (the gold hat on teal) at the left.
void MiniPanel(Painter& p, float w, float h) {
    Art::Panel(p, {6.0f, 6.0f}, {w - 12.0f, h - 14.0f}, 28.0f, Palette::Outline, 4.0f);
    p.FillRoundedRect({10.0f, 8.0f}, {w - 20.0f, h - 20.0f}, 24.0f, Palette::Paper);
    const Vector2 badge{60.0f, h * 0.5f - 4.0f};
    Art::Disc(p, badge, 42.0f, Palette::Ally, 3.0f);
    Art::Disc(p, badge + Vector2(0.0f, 10.0f), 22.0f, Skin, 2.0f);
    Art::Shape(p, Arc(badge + Vector2(0.0f, 2.0f), {30.0f, 28.0f}, 180.0f, 360.0f, 12), Palette::Gold, 2.0f);
    Art::Panel(p, badge + Vector2(-34.0f, 0.0f), {68.0f, 9.0f}, 4.0f, Palette::Brass, 2.0f);
}

void Flash(Painter& p, float size) {
    const Vector2 c{size * 0.5f, size * 0.5f};
    p.FillEllipse(c, {size * 0.5f, size * 0.5f}, Palette::White.WithAlpha(0.15f));
    p.FillEllipse(c, {size * 0.38f, size * 0.38f}, Palette::White.WithAlpha(0.3f));
    p.FillEllipse(c, {size * 0.24f, size * 0.24f}, Palette::White.WithAlpha(0.55f));
}

void CircleArt(Painter& p, float size, float width, Color color) {
    const Vector2 c{size * 0.5f, size * 0.5f};
    const float r = size * 0.5f - 4.0f;
    Art::Ring(p, c, {r, r}, width + 6.0f, Palette::Outline.WithAlpha(0.6f));
    Art::Ring(p, c, {r - 3.0f, r - 3.0f}, width, color);
}

} // namespace

namespace Art {

void PaintTutorial(Painter& painter, Sprites& sprites, const TutorialTheme& theme) {
    const int presenterW = static_cast<int>(theme.PresenterSize.x);
    const int presenterH = static_cast<int>(theme.PresenterSize.y);
    AddSprite(painter, sprites, theme.PresenterSprite, presenterW, presenterH,
              {theme.PresenterSize.x * 0.5f, theme.PresenterSize.y * 0.5f},
              [&](Painter& p) { Presenter(p, theme.PresenterSize.x, theme.PresenterSize.y); });
    AddSprite(painter, sprites, theme.SpeechSprite, static_cast<int>(theme.SpeechSize.x),
              static_cast<int>(theme.SpeechSize.y), theme.SpeechSize * 0.5f,
              [&](Painter& p) { Speech(p, theme.SpeechSize.x, theme.SpeechSize.y); });
    AddSprite(painter, sprites, theme.MiniPanelSprite, static_cast<int>(theme.MiniPanelSize.x),
              static_cast<int>(theme.MiniPanelSize.y), theme.MiniPanelSize * 0.5f,
              [&](Painter& p) { MiniPanel(p, theme.MiniPanelSize.x, theme.MiniPanelSize.y); });
    AddSprite(painter, sprites, theme.FlashSprite, 256, 256, {128.0f, 128.0f},
              [](Painter& p) { Flash(p, 256.0f); });
    const int circle = static_cast<int>(theme.CircleSize);
    AddSprite(painter, sprites, theme.CircleSprite, circle, circle,
              {theme.CircleSize * 0.5f, theme.CircleSize * 0.5f},
              [&](Painter& p) { CircleArt(p, theme.CircleSize, 14.0f, Palette::Gold); });
    const int big = static_cast<int>(theme.CircleBigSize);
    AddSprite(painter, sprites, theme.CircleBigSprite, big, big,
              {theme.CircleBigSize * 0.5f, theme.CircleBigSize * 0.5f},
              [&](Painter& p) { CircleArt(p, theme.CircleBigSize, 8.0f, Palette::GoldLight); });
}

} // namespace Art
