// Interface sprites: the battle HUD's buttons and glyphs, enemy badges, level pictures and the loading
// screen. Buttons are round dark-violet panels with a lighter top lip; glyphs are white or gold with the
// common outline.
#include "scenes/art/art_hud.h"

#include "scenes/art/art_enemies.h"
#include "scenes/art/art_kit.h"
#include "scenes/art/palette.h"

#include "battle/enemies_database_settings.h"
#include "battle/enemy_levels_database_settings.h"

#include "platform/render/painter.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

// HUD icons are painted on a 96 by 96 canvas, and its centre, (48, 48), doubles as the pivot given
// to AddSprite, so both constants move together. SquareButton and the gold speed rim below use
// literal coordinates for this size and would not follow a change here.
constexpr int HudIconSize = 96;
constexpr Vector2 HudIconCentre{48.0f, 48.0f};

// Paint order builds the look: a dark disc 3 px lower stays visible as a lip under the face, which
// covers the rest. With centre 48 and radius 40 the outlined base ends at 48 + 3 + 40 + 3 = 94,
// just inside the 96 px canvas, so a much larger radius would be cut off.
void RoundButton(Painter& painter, Vector2 centre, float radius, Color face) {
    Art::Disc(painter, centre + Vector2(0.0f, 3.0f), radius, Palette::PanelDark, 3.0f);
    painter.FillCircle(centre, radius, face);
    // The highlight stays within the face: for radius 40 it is centred 18 px up with radii 28 and
    // 14, so it ends 32 px above the centre.
    painter.FillEllipse(centre - Vector2(0.0f, radius * 0.45f), {radius * 0.7f, radius * 0.35f},
                        Palette::White.WithAlpha(0.18f));
}

// A triangle pointing down and two discs for the lobes make the heart. Outlines go down first and
// plain fills after them, so the lines that cross the inside are painted over and the outer border
// remains.
void Heart(Painter& painter, Vector2 c, float s) {
    const Vector2 point[] = {c + Vector2(-s * 0.95f, -s * 0.05f), c + Vector2(s * 0.95f, -s * 0.05f),
                             c + Vector2(0.0f, s * 0.95f)};
    Art::Loop(painter, point, 6.0f, Palette::Outline);
    Art::Disc(painter, c + Vector2(-s * 0.48f, -s * 0.3f), s * 0.52f, Palette::Danger, 3.0f);
    Art::Disc(painter, c + Vector2(s * 0.48f, -s * 0.3f), s * 0.52f, Palette::Danger, 3.0f);
    painter.FillPolygon(point, Palette::Danger);
    // The lobes are filled a second time because the right disc's outline has cut across the left
    // disc's fill by now.
    painter.FillCircle(c + Vector2(-s * 0.48f, -s * 0.3f), s * 0.52f, Palette::Danger);
    painter.FillCircle(c + Vector2(s * 0.48f, -s * 0.3f), s * 0.52f, Palette::Danger);
    painter.FillCircle(c + Vector2(-s * 0.55f, -s * 0.42f), s * 0.18f, Palette::EnemyLight);
}

// The darker oval, 0.12 s lower, shows below the face as the coin's thickness. The ellipses above
// it nest from large to small, so their order cannot change.
void Coin(Painter& painter, Vector2 c, float s) {
    Art::Oval(painter, c + Vector2(0.0f, s * 0.12f), {s, s * 0.95f}, Palette::Brass, 3.0f);
    painter.FillEllipse(c, {s, s * 0.95f}, Palette::Gold);
    painter.FillEllipse(c, {s * 0.72f, s * 0.68f}, Palette::Brass);
    // The inner face is slightly smaller than the brass one and shifted up, so the groove between
    // them is uneven: 0.02 s at the top and 0.1 s at the bottom, as if lit from above.
    painter.FillEllipse(c - Vector2(0.0f, s * 0.04f), {s * 0.66f, s * 0.62f}, Palette::Gold);
    // An embossed crown of three points reads as money without a currency letter.
    const Vector2 crown[] = {c + Vector2(-s * 0.36f, s * 0.26f), c + Vector2(-s * 0.42f, -s * 0.22f),
                             c + Vector2(-s * 0.16f, 0.0f),      c + Vector2(0.0f, -s * 0.34f),
                             c + Vector2(s * 0.16f, 0.0f),       c + Vector2(s * 0.42f, -s * 0.22f),
                             c + Vector2(s * 0.36f, s * 0.26f)};
    // The crown is stroked and not filled, so the gold face shows through it.
    Art::Loop(painter, crown, 3.0f, Palette::Brass);
    painter.FillCircle(c - Vector2(s * 0.5f, s * 0.5f), s * 0.14f, Palette::GoldLight);
}

// Panel takes a top-left corner, so each bar is moved back by half its length and half its
// thickness to centre the stack on c. For s = 40 the bars are 40 by 6.4 px and 14.4 px apart.
void Bars(Painter& painter, Vector2 c, float s) {
    for (int i = -1; i <= 1; ++i) {
        const Vector2 at = c + Vector2(-s * 0.5f, static_cast<float>(i) * s * 0.36f - s * 0.08f);
        Art::Panel(painter, at, {s, s * 0.16f}, s * 0.08f, Palette::White);
    }
}

// Two triangles overlap in a band 0.24 s high around c, which gives the bolt its kink.
void Bolt(Painter& painter, Vector2 c, float s) {
    const Vector2 upper[] = {c + Vector2(s * 0.2f, -s), c + Vector2(-s * 0.5f, s * 0.12f),
                             c + Vector2(s * 0.08f, s * 0.12f)};
    const Vector2 lower[] = {c + Vector2(-s * 0.08f, -s * 0.12f), c + Vector2(s * 0.5f, -s * 0.12f),
                             c + Vector2(-s * 0.2f, s)};
    // One walk round both triangles gives a single border. Outlining each triangle by itself would
    // leave lines across the middle, where they overlap.
    const Vector2 outline[] = {upper[0], upper[1], c + Vector2(-s * 0.04f, s * 0.12f),
                               lower[2], lower[1], c + Vector2(s * 0.04f, -s * 0.12f)};
    Art::Loop(painter, outline, 5.0f, Palette::Outline);
    painter.FillPolygon(upper, Palette::Gold);
    painter.FillPolygon(lower, Palette::Gold);
}

// The 6 px line is centred on the edge and the fill hides its inner half, so 3 px show. The glyph
// reaches further right (0.65 s) than left (0.45 s), which matters when it is placed beside
// another.
void PlayGlyph(Painter& painter, Vector2 c, float s) {
    const Vector2 points[] = {c + Vector2(-s * 0.45f, -s * 0.6f), c + Vector2(s * 0.65f, 0.0f),
                              c + Vector2(-s * 0.45f, s * 0.6f)};
    Art::Loop(painter, points, 6.0f, Palette::Outline);
    painter.FillPolygon(points, Palette::White);
}

void PauseGlyph(Painter& painter, Vector2 c, float s) {
    // These are the bars' left edges. With a width of 0.28 s they cover -0.42 to -0.14 and 0.14 to
    // 0.42, so the pair is symmetric about c with a gap as wide as a bar.
    for (float x : {-0.42f, 0.14f}) {
        Art::Panel(painter, c + Vector2(x * s, -s * 0.6f), {s * 0.28f, s * 1.2f}, s * 0.08f, Palette::White,
                   3.0f);
    }
}

// Two arrowheads run from -0.5 s to 0.05 s and from 0.1 s to 0.65 s. The outline is 5 px at any
// scale, so at the small size used on the aura badge the second one's border overlaps the first
// one's tip.
void FastGlyph(Painter& painter, Vector2 c, float s) {
    for (float x : {-0.5f, 0.1f}) {
        const Vector2 points[] = {c + Vector2(x * s, -s * 0.5f), c + Vector2((x + 0.55f) * s, 0.0f),
                                  c + Vector2(x * s, s * 0.5f)};
        Art::Loop(painter, points, 5.0f, Palette::Outline);
        painter.FillPolygon(points, Palette::Gold);
    }
    // The spark extends the glyph to a full s right of and above c, so leave that much room when
    // choosing a scale.
    Art::Glow(painter, c + Vector2(s * 0.7f, -s * 0.7f), s * 0.3f, Palette::GoldLight);
}

void WaveGlyph(Painter& painter, Vector2 c, float s) {
    // A pennant on a pole: the next wave's banner.
    Art::Stroke(painter, c + Vector2(-s * 0.4f, -s * 0.8f), c + Vector2(-s * 0.4f, s * 0.8f), 7.0f,
                Palette::Outline);
    // The pole is stroked twice along the same line: 3.5 px of paper over 7 px of outline leaves a
    // border of 1.75 px on each side.
    Art::Stroke(painter, c + Vector2(-s * 0.4f, -s * 0.8f), c + Vector2(-s * 0.4f, s * 0.8f), 3.5f,
                Palette::Paper);
    // The flag starts 0.04 s right of the pole's axis. At the scales used here, 28 and 34, that is
    // under 1.4 px and still within the pole's width, so no gap opens between them.
    const Vector2 flag[] = {c + Vector2(-s * 0.36f, -s * 0.78f), c + Vector2(s * 0.7f, -s * 0.4f),
                            c + Vector2(-s * 0.36f, -s * 0.02f)};
    Art::Shape(painter, flag, Palette::Danger, 3.0f);
    painter.FillCircle(c + Vector2(-s * 0.4f, -s * 0.84f), s * 0.1f, Palette::Gold);
}

// The badge is layered from back to front: armour ring, movement-type face, soft ground light,
// then the enemy's own model. Types other than Air and Water keep the grass face.
void Badge(Painter& painter, const EnemyKind& kind) {
    Color back = Palette::Grass;
    if (kind.Parameters.Type == EnemyType::Air) {
        back = Palette::WaterLight;
    } else if (kind.Parameters.Type == EnemyType::Water) {
        back = Palette::Water;
    }
    // The comparison is strict, so equal armour values, including two zeros, give the steel ring.
    const bool shielded = kind.Parameters.EnergyArmorPercent > kind.Parameters.BallisticArmorPercent;
    // The disc has radius 44 and the face painted over it 37, so 7 px of this colour remain as the
    // ring. InfoPalette is read at painting time, so a sprite already made keeps the colour it was
    // painted with.
    Art::Disc(painter, HudIconCentre, 44.0f, shielded ? InfoPalette::Current().Shielded : Palette::Steel, 2.0f);
    painter.FillCircle(HudIconCentre, 37.0f, back);
    painter.FillEllipse(HudIconCentre + Vector2(0.0f, 16.0f), {30.0f, 14.0f},
                        Palette::White.WithAlpha(0.15f));
    // Bigger kinds fill more of the badge, so kinds sharing a look still tell apart.
    const float scale = std::clamp(0.7f + (kind.Scale - 0.7f) * 0.3f, 0.7f, 0.92f);
    // A kind with Scale 1.0 is drawn at 0.7 + 0.3 * 0.3 = 0.79, and from about 1.43 upwards the
    // 0.92 limit applies. Screen y grows downwards, so the lift moves a flyer's anchor down, in
    // proportion to that drawn scale.
    const float lift = kind.Parameters.Type == EnemyType::Air ? 0.55f * Palette::PixelsPerUnit * scale : 0.0f;
    Art::PaintEnemyModel(painter, kind.Look, 6, 0, HudIconCentre + Vector2(0.0f, 16.0f + lift), scale);
}

// The level's index is the one source of variety: its remainders by 3 and by 4 pick the hills, the
// road's colour and its bend, so the pictures repeat after 12 levels. Positions are fractions of
// the width and height.
void LevelPicture(Painter& painter, int index, int width, int height) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const Vector2 sky[] = {{0.0f, 0.0f}, {w, 0.0f}, {w, h}, {0.0f, h}};
    // The gradient ends at half height, where the horizon lies. The lower half of the sky is
    // hidden by the grass later.
    painter.FillGradient(sky, {0.0f, 0.0f}, Palette::Ally, {0.0f, h * 0.5f}, Palette::WaterLight);
    // Rolling hills whose shape shifts level by level.
    for (int i = 0; i < 5; ++i) {
        // The row of hills slides right by an eighth of the width for each step of index % 3. At
        // remainder 2 the centres run from 0.25 w to 1.25 w, so the last hill falls outside the
        // picture.
        const float x = w * (static_cast<float>(i) + 0.5f * static_cast<float>(index % 3)) / 4.0f;
        painter.FillEllipse({x, h * 0.5f},
                            {w * 0.22f, h * (0.14f + 0.04f * static_cast<float>((i + index) % 3))},
                            i % 2 ? Palette::GrassDark : Palette::GrassLight);
    }
    // The hills are full ellipses centred on the horizon, and this rectangle hides their lower
    // halves. It has to come after them and before the road.
    painter.FillRect({0.0f, h * 0.5f}, {w, h * 0.5f}, Palette::Grass);
    // The bend moves the road's far end and leaves its near end in place: the far left corner goes
    // from 0.35 w at remainder 0 to 0.71 w at remainder 3.
    const float bend = static_cast<float>(index % 4) * 0.12f;
    const Vector2 road[] = {
        {w * 0.05f, h}, {w * (0.35f + bend), h * 0.55f}, {w * (0.45f + bend), h * 0.55f}, {w * 0.4f, h}};
    // Indices 2, 5, 8 and so on, that is every third level, get a water road.
    painter.FillPolygon(road, index % 3 == 2 ? Palette::Water : Palette::Sand);
    Art::Disc(painter, {w * 0.82f, h * 0.2f}, h * 0.1f, Palette::GoldLight, 0.0f);
    Art::Panel(painter, {w * 0.68f, h * 0.36f}, {w * 0.08f, h * 0.3f}, 2.0f, Palette::Stone);
    // The cap is 0.02 w wider than the shaft on each side and is painted second, so it covers the
    // shaft's top edge.
    Art::Panel(painter, {w * 0.66f, h * 0.32f}, {w * 0.12f, h * 0.07f}, 2.0f, Palette::Ally);
}

// The scene is painted from far to near: sky, sun, hills, ground, road, towers, enemies and a dim
// strip at the bottom. Later shapes cover earlier ones, so a new element has to be added at its
// own depth.
void LoadingPicture(Painter& painter, float w, float h) {
    const Vector2 sky[] = {{0.0f, 0.0f}, {w, 0.0f}, {w, h}, {0.0f, h}};
    painter.FillGradient(sky, {0.0f, 0.0f}, Palette::AllyDark, {0.0f, h * 0.6f}, Palette::WaterLight);
    Art::Disc(painter, {w * 0.78f, h * 0.2f}, h * 0.09f, Palette::GoldLight, 0.0f);
    for (int i = 0; i < 6; ++i) {
        const float x = w * static_cast<float>(i) / 5.0f;
        // Centres are 0.2 w apart and each hill is 0.32 w wide, so neighbours overlap and no sky
        // shows between them at the horizon. Their heights repeat as 0.1, 0.15 and 0.2 h.
        painter.FillEllipse({x, h * 0.62f}, {w * 0.16f, h * (0.1f + 0.05f * static_cast<float>(i % 3))},
                            Palette::LeafDark);
    }
    painter.FillRect({0.0f, h * 0.62f}, {w, h * 0.38f}, Palette::GrassDark);
    // The road narrows from 0.4 w at the bottom to 0.06 w at the horizon, which gives the view its
    // depth.
    const Vector2 road[] = {{w * 0.3f, h}, {w * 0.47f, h * 0.62f}, {w * 0.53f, h * 0.62f}, {w * 0.7f, h}};
    painter.FillPolygon(road, Palette::SandDark);
    // Two watchtowers flank the road.
    for (float x : {0.2f, 0.8f}) {
        // The base is the middle of the tower's foot. Panel wants a top-left corner, so half the
        // width and the full height are subtracted; the cap then covers the shaft's top 0.02 h.
        const Vector2 base{w * x, h * 0.86f};
        Art::Panel(painter, base - Vector2(w * 0.035f, h * 0.34f), {w * 0.07f, h * 0.34f}, 4.0f,
                   Palette::Stone, 3.0f);
        Art::Panel(painter, base - Vector2(w * 0.05f, h * 0.4f), {w * 0.1f, h * 0.08f}, 4.0f, Palette::Ally,
                   3.0f);
        Art::Glow(painter, base - Vector2(0.0f, h * 0.45f), h * 0.05f, Palette::Gold);
    }
    // The enemy comes up the road between them.
    Art::PaintEnemyModel(painter, "ground_energy", 5, 1, {w * 0.52f, h * 0.7f}, 1.4f);
    // This enemy stands lower in the picture, hence nearer, so it is larger and painted after the
    // one further up the road.
    Art::PaintEnemyModel(painter, "ground_ballistic", 5, 0, {w * 0.48f, h * 0.84f}, 2.4f);
    Art::PaintEnemyModel(painter, "air_ballistic", 6, 0, {w * 0.32f, h * 0.62f}, 1.6f);
    // The half-transparent strip comes last so that it darkens whatever reaches the bottom edge.
    painter.FillRect({0.0f, h * 0.92f}, {w, h * 0.08f}, Palette::PanelDark.WithAlpha(0.5f));
}

// The tower menu's small buttons: a rounded square face with a glyph.
void SquareButton(Painter& painter, Color face, Color lip) {
    // The base ends at y = 93 and the face at 86, so 7 px show below as the button's thickness.
    // With its 3 px outline the base touches the canvas edge at 96 and cannot move lower.
    Art::Panel(painter, {6.0f, 9.0f}, {84.0f, 84.0f}, 18.0f, Palette::PanelDark, 3.0f);
    painter.FillRoundedRect({6.0f, 6.0f}, {84.0f, 80.0f}, 18.0f, face);
    painter.FillRoundedRect({14.0f, 10.0f}, {68.0f, 20.0f}, 10.0f, lip);
}

void Cross(Painter& painter, Vector2 c, float s) {
    // Both dark strokes are laid before either white one. Finishing one arm at a time would draw
    // the second arm's outline across the first arm's white. The widths 13 and 7 leave a 3 px
    // border.
    for (const float turn : {1.0f, -1.0f}) {
        Art::Stroke(painter, c + Vector2(-s, -s * turn), c + Vector2(s, s * turn), 13.0f, Palette::Outline);
    }
    for (const float turn : {1.0f, -1.0f}) {
        Art::Stroke(painter, c + Vector2(-s, -s * turn), c + Vector2(s, s * turn), 7.0f, Palette::White);
    }
}

// An arrow pointing down: the tower goes back one stage.
void DownArrow(Painter& painter, Vector2 c, float s) {
    // The points go once round the arrow for the outline. The fill below picks them by index, so
    // changing their order means changing those indices too.
    const Vector2 arrow[] = {c + Vector2(-s * 0.3f, -s),       c + Vector2(s * 0.3f, -s),
                             c + Vector2(s * 0.3f, s * 0.05f), c + Vector2(s * 0.75f, s * 0.05f),
                             c + Vector2(0.0f, s * 0.85f),     c + Vector2(-s * 0.75f, s * 0.05f),
                             c + Vector2(-s * 0.3f, s * 0.05f)};
    Art::Loop(painter, arrow, 5.0f, Palette::Outline);
    // The fill is a rectangle for the stem and a triangle for the head, which meet at 0.05 s below
    // the centre.
    const Vector2 stem[] = {arrow[0], arrow[1], arrow[2], arrow[6]};
    const Vector2 head[] = {arrow[3], arrow[4], arrow[5]};
    painter.FillPolygon(stem, Palette::GoldLight);
    painter.FillPolygon(head, Palette::GoldLight);
}

// One statistic's icon: a small disc in the statistic's colour with its glyph.
void StatIcon(Painter& painter, std::string_view name) {
    const Vector2 c = HudIconCentre;
    const auto disc = [&](Color face) { Art::Disc(painter, c, 40.0f, face, 3.0f); };
    // The names are compared one by one, and a name with no branch paints nothing, leaving an
    // empty sprite. A name added to StatIcoNames therefore needs a branch here as well.
    if (name == "damage_ballistic") {
        disc(Palette::Steel);
        Art::Panel(painter, c - Vector2(9.0f, 22.0f), {18.0f, 40.0f}, 9.0f, Palette::Brass, 2.5f);
        // The square-cornered band covers the rounded lower end of the brass body, so just the top
        // stays round, like a cartridge.
        painter.FillRect(c + Vector2(-9.0f, 10.0f), {18.0f, 8.0f}, Palette::Gold);
    } else if (name == "damage_energy") {
        disc(Palette::Shield);
        Bolt(painter, c, 26.0f);
    } else if (name == "damage_universal") {
        disc(Palette::Enemy);
        Art::Star(painter, c, 28.0f, 12.0f, 5, Palette::GoldLight, 2.5f);
    } else if (name == "speed" || name == "enemy_speed") {
        // The tower's and the enemy's version of a statistic share one glyph and differ in the
        // disc's colour. The radius and armour pairs below work the same way.
        disc(name == "speed" ? Palette::Brass : Palette::EnemyDark);
        FastGlyph(painter, c + Vector2(2.0f, 0.0f), 30.0f);
    } else if (name == "radius" || name == "aura_radius") {
        disc(name == "radius" ? Palette::Ally : Palette::PoisonDark);
        Art::Ring(painter, c, {26.0f, 26.0f}, 5.0f, Palette::White);
        painter.FillCircle(c, 7.0f, Palette::White);
    } else if (name == "slow_damage") {
        disc(Palette::WaterDeep);
        for (int i = 0; i < 3; ++i) {
            // Each stroke runs through the centre in both directions, so three of them make a
            // six-armed flake. The 60 degree steps are taken on the field, so on screen the arms
            // are equally long but not evenly spread.
            const Vector2 d = Art::ScreenDirection(60.0f * static_cast<float>(i)) * 26.0f;
            Art::Stroke(painter, c - d, c + d, 6.0f, Palette::Foam);
        }
    } else if (name == "enemy_ballistic_armor" || name == "enemy_energy_armor") {
        disc(name == "enemy_ballistic_armor" ? Palette::SteelDark : Palette::ShieldDark);
        const Vector2 shield[] = {c + Vector2(-22.0f, -24.0f), c + Vector2(22.0f, -24.0f),
                                  c + Vector2(22.0f, 2.0f), c + Vector2(0.0f, 28.0f),
                                  c + Vector2(-22.0f, 2.0f)};
        Art::Shape(painter, shield,
                   name == "enemy_ballistic_armor" ? Palette::SteelLight : Palette::ShieldGlow, 2.5f);
    } else if (name == "price") {
        // The coin is round and outlined itself, so it takes the place of the disc.
        Coin(painter, c, 34.0f);
    } else if (name == "enemy_type_ground") {
        disc(Palette::Grass);
        painter.FillRect(c + Vector2(-26.0f, 8.0f), {52.0f, 10.0f}, Palette::SandDark);
        Art::Panel(painter, c + Vector2(-18.0f, -16.0f), {36.0f, 24.0f}, 6.0f, Palette::Enemy, 2.5f);
    } else if (name == "enemy_type_air") {
        disc(Palette::WaterLight);
        const Vector2 wing[] = {c + Vector2(-30.0f, 4.0f), c + Vector2(0.0f, -22.0f),
                                c + Vector2(30.0f, 4.0f), c + Vector2(0.0f, -4.0f)};
        Art::Shape(painter, wing, Palette::White, 2.5f);
    }
}

} // namespace

namespace Art {

// A round badge in the aura's colour, about half a field unit wide so a row of them fits over a tower.
constexpr int AuraBadgeSize = 32;
// The badge's 13 px disc and 2 px outline need 15 of the 16 px available on each side, so there is
// almost no room to grow.
constexpr Vector2 AuraBadgeCentre{16.0f, 16.0f};

void AuraBadge(Painter& painter, Color face) {
    Art::Disc(painter, AuraBadgeCentre, 13.0f, face, 2.0f);
    painter.FillEllipse(AuraBadgeCentre - Vector2(0.0f, 6.0f), {8.0f, 4.0f}, Palette::White.WithAlpha(0.25f));
}

void PaintAuraIcons(Painter& painter, Sprites& sprites) {
    constexpr Vector2 c = AuraBadgeCentre;
    // Aura badges go through AddWorldSprite, which rescales them to the world sprites' density,
    // while the HUD icons further down use AddSprite at their painted size. The coordinates below
    // are therefore on the 32 px canvas before scaling.
    auto badge = [&](const char* id, auto paint) {
        AddWorldSprite(painter, sprites, id, AuraBadgeSize, AuraBadgeSize, c, paint);
    };
    // More damage: an arrow pointing up.
    badge(Art::DamageAuraIco, [](Painter& p) {
        AuraBadge(p, Palette::Enemy);
        // The points are absolute positions on the badge, not offsets from its centre.
        const Vector2 arrow[] = {{16.0f, 6.0f},  {24.0f, 16.0f}, {19.0f, 16.0f}, {19.0f, 25.0f},
                                 {13.0f, 25.0f}, {13.0f, 16.0f}, {8.0f, 16.0f}};
        Art::Shape(p, arrow, Palette::White, 1.5f);
    });
    // Faster fire: two chevrons.
    badge(Art::SpeedAuraIco, [](Painter& p) {
        AuraBadge(p, Palette::Brass);
        // At scale 11 the glyph and its spark end at x = 17 + 11 = 28, just within the disc's
        // right edge at 29.
        FastGlyph(p, {17.0f, 16.0f}, 11.0f);
    });
    // Longer reach: a ring round a dot.
    badge(Art::RadiusAuraIco, [c](Painter& p) {
        AuraBadge(p, Palette::PoisonDark);
        Art::Ring(p, c, {7.5f, 7.5f}, 2.0f, Palette::White);
        p.FillCircle(c, 2.5f, Palette::White);
    });
    // Through armour: a shield.
    badge(Art::ArmorAuraIco, [](Painter& p) {
        AuraBadge(p, Palette::Shield);
        const Vector2 shield[] = {{9.0f, 8.0f}, {23.0f, 8.0f}, {23.0f, 16.0f}, {16.0f, 25.0f}, {9.0f, 16.0f}};
        Art::Shape(p, shield, Palette::Rivet, 1.5f);
        Art::Stroke(p, {16.0f, 10.0f}, {16.0f, 22.0f}, 2.0f, Palette::Steel);
    });
}

void PaintHud(Painter& painter, Sprites& sprites, const BattleHudTheme& hud,
              const LoadingScreenTheme& loading) {
    // The aura badges have fixed ids, while the sprites below take theirs from the two themes, so
    // renaming one in a theme needs no change here.
    PaintAuraIcons(painter, sprites);
    // AddSprite calls the paint function before it returns, so nothing captured by the functions
    // below has to outlive its call.
    auto icon = [&](const std::string& id, auto paint) {
        AddSprite(painter, sprites, id, HudIconSize, HudIconSize, HudIconCentre, paint);
    };
    icon(hud.LivesIcoSprite, [](Painter& p) { Heart(p, HudIconCentre, 34.0f); });
    icon(hud.MoneyIcoSprite, [](Painter& p) { Coin(p, HudIconCentre, 34.0f); });
    icon(hud.MenuSprite, [](Painter& p) {
        RoundButton(p, HudIconCentre, 40.0f, Palette::Panel);
        Bars(p, HudIconCentre, 40.0f);
    });
    icon(hud.BonusMenuSprite, [](Painter& p) {
        RoundButton(p, HudIconCentre, 40.0f, Palette::Ally);
        Bolt(p, HudIconCentre, 28.0f);
    });
    icon(hud.ButtonSprite, [](Painter& p) {
        // This has the same build as SquareButton, with rounder corners and a deeper highlight.
        Art::Panel(p, {6.0f, 9.0f}, {84.0f, 84.0f}, 20.0f, Palette::PanelDark, 3.0f);
        p.FillRoundedRect({6.0f, 6.0f}, {84.0f, 80.0f}, 20.0f, Palette::Panel);
        p.FillRoundedRect({14.0f, 10.0f}, {68.0f, 22.0f}, 11.0f, Palette::PanelLight);
    });
    icon(hud.PlaySprite, [](Painter& p) { PlayGlyph(p, HudIconCentre, 36.0f); });
    icon(hud.PauseSprite, [](Painter& p) { PauseGlyph(p, HudIconCentre, 36.0f); });
    // Double speed on: a lit gold rim round the button, leaving its middle clear for the "x2" label.
    icon(hud.AcsOnSprite, [](Painter& p) {
        // The rim is a square with its corners cut by 13 px. Its 9 px line, centred 5 px from the
        // edge, stays half a pixel inside the canvas, and the 5 px gold line over it leaves 2 px
        // of outline on each side.
        const Vector2 rim[] = {{18.0f, 5.0f},  {78.0f, 5.0f},  {91.0f, 18.0f}, {91.0f, 78.0f},
                               {78.0f, 91.0f}, {18.0f, 91.0f}, {5.0f, 78.0f},  {5.0f, 18.0f}};
        Art::Loop(p, rim, 9.0f, Palette::Outline);
        Art::Loop(p, rim, 5.0f, Palette::Gold);
        for (const Vector2 corner : {Vector2{16.0f, 16.0f}, Vector2{80.0f, 16.0f}}) {
            p.FillCircle(corner, 4.0f, Palette::GoldLight);
        }
    });
    // The start button is as wide as the theme lays it out: banner left, a go arrow right.
    AddSprite(painter, sprites, hud.StartWaveSprite, 256, 120, {128.0f, 60.0f}, [](Painter& p) {
        Art::Panel(p, {6.0f, 10.0f}, {244.0f, 104.0f}, 30.0f, Palette::EnemyDark, 3.0f);
        p.FillRoundedRect({6.0f, 6.0f}, {244.0f, 100.0f}, 30.0f, Palette::Enemy);
        p.FillRoundedRect({20.0f, 12.0f}, {216.0f, 28.0f}, 14.0f, Palette::EnemyLight.WithAlpha(0.5f));
        WaveGlyph(p, {78.0f, 58.0f}, 34.0f);
        // The two arrows overlap by 3 px, and the second is painted over the first one's tip, so
        // they read as one double arrow.
        PlayGlyph(p, {170.0f, 58.0f}, 30.0f);
        PlayGlyph(p, {200.0f, 58.0f}, 30.0f);
    });
    icon(hud.WaveForceSprite, [](Painter& p) {
        RoundButton(p, HudIconCentre, 40.0f, Palette::EnemyDark);
        WaveGlyph(p, HudIconCentre, 28.0f);
    });
    // Armed: the same banner on a gold face, so the second press reads as the one that calls.
    icon(hud.WaveForceConfirmSprite, [](Painter& p) {
        RoundButton(p, HudIconCentre, 40.0f, Palette::Brass);
        // Ring measures its width inwards from the radius, so the bright rim lies on the outer 4
        // px of the face and the button keeps its size.
        Art::Ring(p, HudIconCentre, {40.0f, 40.0f}, 4.0f, Palette::GoldLight);
        WaveGlyph(p, HudIconCentre, 28.0f);
    });
    // Filled by amount over the early-call button: a translucent gold face with a bright rim.
    icon(hud.WaveForceFillSprite, [](Painter& p) {
        // The radius and centre match RoundButton's face, so this sprite lines up with the button
        // it is laid over. It has no outline or lip, which would be doubled there.
        p.FillCircle(HudIconCentre, 40.0f, Palette::Gold.WithAlpha(0.45f));
        Art::Ring(p, HudIconCentre, {40.0f, 40.0f}, 4.0f, Palette::GoldLight);
    });
    // The tower menu: a dark panel with a gold rim, lighter tower buttons, and the corner buttons.
    AddSprite(painter, sprites, hud.TowerMenuSprite, 360, 200, {180.0f, 100.0f}, [](Painter& p) {
        // The panel starts at 3 and its outline adds 3 px all round, so it fills the 360 by 200
        // canvas exactly.
        Art::Panel(p, {3.0f, 3.0f}, {354.0f, 194.0f}, 22.0f, Palette::PanelDark.WithAlpha(0.94f), 3.0f);
        p.FillRoundedRect({8.0f, 8.0f}, {344.0f, 4.0f}, 2.0f, Palette::Gold);
    });
    AddSprite(painter, sprites, hud.TowerButtonSprite, 130, 176, {65.0f, 88.0f}, [](Painter& p) {
        Art::Panel(p, {4.0f, 6.0f}, {122.0f, 166.0f}, 16.0f, Palette::PanelDark, 2.5f);
        p.FillRoundedRect({4.0f, 4.0f}, {122.0f, 162.0f}, 16.0f, Palette::Panel);
        // The lighter window leaves 36 px of the face free above it and 36 px below.
        p.FillRoundedRect({12.0f, 40.0f}, {106.0f, 90.0f}, 12.0f, Palette::PanelLight.WithAlpha(0.6f));
    });
    icon(hud.SellSprite, [](Painter& p) {
        SquareButton(p, Palette::Brass, Palette::GoldLight.WithAlpha(0.4f));
        // The glyph sits 8 px above the centre, which leaves the lower part of the face clear.
        Coin(p, HudIconCentre - Vector2(0.0f, 8.0f), 24.0f);
    });
    icon(hud.DowngradeSprite, [](Painter& p) {
        SquareButton(p, Palette::Ally, Palette::AllyLight.WithAlpha(0.4f));
        DownArrow(p, HudIconCentre - Vector2(0.0f, 8.0f), 24.0f);
    });
    icon(hud.CloseSprite, [](Painter& p) {
        SquareButton(p, Palette::Enemy, Palette::EnemyLight.WithAlpha(0.4f));
        Cross(p, HudIconCentre, 18.0f);
    });
    AddSprite(painter, sprites, hud.LevelStarSprite, 32, 32, {16.0f, 16.0f}, [](Painter& p) {
        Art::Star(p, {16.0f, 16.0f}, 14.0f, 6.0f, 5, Palette::Gold, 2.0f);
    });
    // The two type sprites reuse the statistic drawings under ids of their own, so a change in
    // StatIcon shows in both places.
    icon(hud.AirTypeSprite, [](Painter& p) { StatIcon(p, "enemy_type_air"); });
    icon(hud.GroundTypeSprite, [](Painter& p) { StatIcon(p, "enemy_type_ground"); });
    for (const char* name : StatIcoNames) {
        icon(hud.StatIcoPrefix + name, [name](Painter& p) { StatIcon(p, name); });
    }
    // The size appears both in the canvas and in the call to LoadingPicture, and the pivot is half
    // of it; the three have to agree.
    AddSprite(painter, sprites, loading.PictureSprite, 960, 540, {480.0f, 270.0f},
              [](Painter& p) { LoadingPicture(p, 960.0f, 540.0f); });
    AddSprite(painter, sprites, loading.TipPanelSprite, 704, 96, {352.0f, 48.0f}, [](Painter& p) {
        Art::Panel(p, {4.0f, 4.0f}, {696.0f, 88.0f}, 24.0f, Palette::PanelDark.WithAlpha(0.88f), 3.0f);
        p.FillRoundedRect({12.0f, 10.0f}, {680.0f, 6.0f}, 3.0f, Palette::Gold);
    });
}

void PaintContentPictures(Painter& painter, Sprites& sprites, const EnemiesDatabaseSettings& enemies,
                          const EnemyLevelsDatabaseSettings& campaign) {
    // A kind without an icon id is skipped, so it gets no badge.
    for (const EnemyKind& kind : enemies.Enemies) {
        if (!kind.Parameters.Ico.empty()) {
            // Capturing the kind by reference works because AddSprite paints at once. With a
            // deferred call such as AddWorldSpriteLater, the settings would have to outlive the
            // painting.
            AddSprite(painter, sprites, kind.Parameters.Ico, HudIconSize, HudIconSize, HudIconCentre,
                      [&kind](Painter& p) { Badge(p, kind); });
        }
    }
    // The picture depends on the level's position in the list, and levels without a background
    // still count, so reordering the campaign changes what a given id looks like.
    for (std::size_t i = 0; i < campaign.Levels.size(); ++i) {
        const std::string& id = campaign.Levels[i].Background;
        if (!id.empty()) {
            AddSprite(painter, sprites, id, 256, 144, {128.0f, 72.0f},
                      [i](Painter& p) { LevelPicture(p, static_cast<int>(i), 256, 144); });
        }
    }
}

} // namespace Art
