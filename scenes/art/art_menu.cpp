// Main-menu sprites: a dusk sky over the field with a skyline of watchtowers whose windows the background
// lights pick out, the tab bar's buttons and glyphs, the level panels' frames and lock, the settings
// switches, and each level's thumbnail drawn from its own roads, build tiles and decorations.
#include "scenes/art/art_menu.h"

#include "battle/enemy_level_database_settings.h"
#include "core/content_pack.h"
#include "scenes/art/art_kit.h"
#include "scenes/art/palette.h"
#include "scenes/main_menu_theme.h"

#include "platform/render/painter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace {

// The menu's pictures are painted in code and registered under the ids and sizes of a default
// MainMenuTheme. PaintMainMenu is the one entry point: for each sprite it hands AddSprite an id, a
// canvas size, a centre and a callback, and the callback runs one of the painting helpers above
// it. The helpers keep no state and work in the sprite's own pixels with y growing downwards, so
// later calls cover earlier ones and their order is the layering. Level thumbnails are the only
// pictures built from content data.
constexpr int MenuIconSize = 96;
constexpr Vector2 MenuIconCentre{48.0f, 48.0f};
constexpr int ThumbWidth = 256;
constexpr int ThumbHeight = 144;

// Painted back to front. The field starts at 0.7 of the height and goes on after the hills and
// towers, so it hides whatever hangs below that line.
void BackgroundArt(Painter& p, float w, float h) {
    const Vector2 sky[] = {{0.0f, 0.0f}, {w, 0.0f}, {w, h}, {0.0f, h}};
    // The gradient ends at 0.62 of the height, a little above the field's edge, so the lightening
    // is finished by the time the sky meets the ground.
    p.FillGradient(sky, {0.0f, 0.0f}, Palette::PanelDark, {0.0f, h * 0.62f}, Palette::AllyDark);
    // A few stars in the upper sky.
    for (int i = 0; i < 40; ++i) {
        const Vector2 c{Art::Scatter(i, 3) * w, Art::Scatter(i, 7) * h * 0.35f};
        p.FillCircle(c, 1.0f + Art::Scatter(i, 11) * 1.5f, Palette::GoldLight.WithAlpha(0.6f));
    }
    // Far hills, then the skyline of towers, then the near field.
    for (int i = 0; i < 7; ++i) {
        // Dividing by 6 rather than 7 puts the first hill's centre on the left edge and the last
        // on the right edge, so the range runs off both sides. The vertical size cycles through
        // 0.10, 0.14 and 0.18 of the height.
        const float x = w * static_cast<float>(i) / 6.0f;
        p.FillEllipse({x, h * 0.66f}, {w * 0.14f, h * (0.1f + 0.04f * static_cast<float>(i % 3))},
                      Palette::LeafDark);
    }
    for (int i = 0; i < 14; ++i) {
        // Centres run from 0.06 to about 0.94 of the width, which leaves equal margins. At 960
        // wide they stand 65 pixels apart and the caps are about 47 wide, so sky shows between
        // neighbours.
        const float cx = w * (0.06f + 0.0677f * static_cast<float>(i));
        const float top = h * (0.36f + 0.1f * Art::Scatter(i, 5));
        const float width = w * 0.035f;
        // The height is measured back from the field line, so each tower ends at 0.7 of the height
        // wherever its top falls.
        Art::Panel(p, {cx - width * 0.5f, top}, {width, h * 0.7f - top}, 3.0f, Palette::SteelDark, 2.0f);
        Art::Panel(p, {cx - width * 0.7f, top - 8.0f}, {width * 1.4f, 12.0f}, 3.0f, Palette::AllyDark, 2.0f);
        p.FillRect({cx - 3.0f, top + 14.0f}, {6.0f, 8.0f}, Palette::FireLight.WithAlpha(0.5f));
    }
    const Vector2 field[] = {{0.0f, h * 0.7f}, {w, h * 0.7f}, {w, h}, {0.0f, h}};
    p.FillGradient(field, {0.0f, h * 0.7f}, Palette::GrassDark, {0.0f, h}, Palette::LeafDark);
    // The road narrows towards the horizon to suggest distance: at 960 wide it is 480 pixels
    // across at the bottom and about 115 at the top.
    const Vector2 road[] = {{w * 0.44f, h * 0.7f}, {w * 0.56f, h * 0.7f}, {w * 0.75f, h}, {w * 0.25f, h}};
    p.FillPolygon(road, Palette::SandDark.WithAlpha(0.7f));
}

void TabArt(Painter& p, float w, float h, bool on) {
    // The selected state is only a gold rim and an underline. Its middle stays unpainted, so
    // whatever is drawn beneath it shows through.
    if (on) {
        p.OutlineRoundedRect({4.0f, 4.0f}, {w - 8.0f, h - 8.0f}, 26.0f, 6.0f, Palette::Gold);
        p.FillRoundedRect({14.0f, h - 18.0f}, {w - 28.0f, 8.0f}, 4.0f, Palette::GoldLight);
        return;
    }
    Art::Panel(p, {4.0f, 4.0f}, {w - 8.0f, h - 8.0f}, 26.0f, Palette::PanelDark, 3.0f);
    p.FillRoundedRect({14.0f, 10.0f}, {w - 28.0f, h * 0.3f}, 18.0f, Palette::Panel.WithAlpha(0.6f));
}

void FlagGlyph(Painter& p) {
    Art::Stroke(p, {30.0f, 14.0f}, {30.0f, 84.0f}, 6.0f, Palette::StoneLight);
    const Vector2 flag[] = {{33.0f, 16.0f}, {76.0f, 26.0f}, {33.0f, 46.0f}};
    Art::Shape(p, flag, Palette::Enemy, 3.0f);
    Art::Oval(p, {48.0f, 84.0f}, {30.0f, 8.0f}, Palette::Grass, 2.0f);
}

void FlaskGlyph(Painter& p) {
    const Vector2 flask[] = {{40.0f, 12.0f}, {56.0f, 12.0f}, {56.0f, 38.0f},
                             {80.0f, 82.0f}, {16.0f, 82.0f}, {40.0f, 38.0f}};
    Art::Shape(p, flask, Palette::Paper, 3.0f);
    const Vector2 liquid[] = {{28.0f, 60.0f}, {68.0f, 60.0f}, {78.0f, 80.0f}, {18.0f, 80.0f}};
    p.FillPolygon(liquid, Palette::Poison);
    p.FillCircle({42.0f, 70.0f}, 4.0f, Palette::White);
}

void BookGlyph(Painter& p) {
    Art::Panel(p, {14.0f, 18.0f}, {68.0f, 62.0f}, 6.0f, Palette::Ally, 3.0f);
    Art::Panel(p, {20.0f, 22.0f}, {27.0f, 54.0f}, 3.0f, Palette::Paper, 2.0f);
    Art::Panel(p, {49.0f, 22.0f}, {27.0f, 54.0f}, 3.0f, Palette::Paper, 2.0f);
    for (int i = 0; i < 4; ++i) {
        const float y = 32.0f + 10.0f * static_cast<float>(i);
        p.Line({24.0f, y}, {43.0f, y}, 2.0f, Palette::Stone);
        p.Line({53.0f, y}, {72.0f, y}, 2.0f, Palette::Stone);
    }
}

// Sizes are fractions of r, so the gear scales as a whole. At r = 36 the teeth reach 36 and their
// valleys about 26, just outside the inner disc at 22.
void GearGlyph(Painter& p, Vector2 c, float r) {
    Art::Star(p, c, r, r * 0.72f, 8, Palette::StoneLight, 3.0f);
    Art::Disc(p, c, r * 0.62f, Palette::Stone, 3.0f);
    Art::Disc(p, c, r * 0.26f, Palette::PanelDark, 2.0f);
}

void GiftGlyph(Painter& p) {
    Art::Panel(p, {18.0f, 40.0f}, {60.0f, 42.0f}, 4.0f, Palette::Enemy, 3.0f);
    Art::Panel(p, {14.0f, 28.0f}, {68.0f, 16.0f}, 4.0f, Palette::EnemyLight, 3.0f);
    // The upright band goes on after the box and the lid so that it crosses both; its centre, x =
    // 48, is also where the two bow loops meet.
    p.FillRect({43.0f, 28.0f}, {10.0f, 54.0f}, Palette::Gold);
    Art::Oval(p, {38.0f, 22.0f}, {10.0f, 7.0f}, Palette::Gold, 2.0f);
    Art::Oval(p, {58.0f, 22.0f}, {10.0f, 7.0f}, Palette::Gold, 2.0f);
}

// Three outlines from wide to narrow, each leaving part of the one before it visible. In the
// reverse order the wide dark one would bury the others. The middle is left clear for the panel
// and picture below.
void FrameArt(Painter& p, float w, float h, Color rim, Color light) {
    p.OutlineRoundedRect({3.0f, 3.0f}, {w - 6.0f, h - 6.0f}, 22.0f, 14.0f, Palette::Outline);
    p.OutlineRoundedRect({6.0f, 6.0f}, {w - 12.0f, h - 12.0f}, 20.0f, 8.0f, rim);
    p.OutlineRoundedRect({8.0f, 8.0f}, {w - 16.0f, h - 16.0f}, 18.0f, 2.0f, light);
}

void LockArt(Painter& p) {
    // The shackle is a full ring; the body painted next starts at y = 52 and covers its lower
    // half, which leaves an arch.
    Art::Ring(p, {64.0f, 50.0f}, {26.0f, 30.0f}, 9.0f, Palette::StoneLight);
    Art::Panel(p, {26.0f, 52.0f}, {76.0f, 60.0f}, 10.0f, Palette::Brass, 3.0f);
    p.FillRoundedRect({32.0f, 56.0f}, {64.0f, 14.0f}, 6.0f, Palette::GoldLight.WithAlpha(0.5f));
    Art::Disc(p, {64.0f, 78.0f}, 7.0f, Palette::Outline, 0.0f);
    p.FillRect({61.0f, 80.0f}, {6.0f, 18.0f}, Palette::Outline);
}

void SwitchArt(Painter& p, float w, float h, bool on) {
    const float r = h * 0.5f;
    Art::Panel(p, {3.0f, 3.0f}, {w - 6.0f, h - 6.0f}, r, on ? Palette::PoisonDark : Palette::StoneDark, 3.0f);
    p.FillRoundedRect({10.0f, 8.0f}, {w - 20.0f, h * 0.3f}, r * 0.5f,
                      (on ? Palette::Poison : Palette::Stone).WithAlpha(0.55f));
    // The knob's centre sits half a height from either end, and its radius is 9 less than that
    // half. A 120 by 60 switch has it at x = 30 when off and x = 90 when on, with radius 21.
    const float knob = on ? w - r : r;
    Art::Disc(p, {knob, r}, r - 9.0f, Palette::Paper, 3.0f);
}

// The face is set higher than the dark base, and the strip left uncovered below it is the lip. At
// h = 100 the base spans y = 10 to 96 and the face 4 to 88, so 8 pixels of lip show. ButtonArt in
// the popup sprites uses the same numbers, so restyling one alone makes the two kinds of button
// differ.
void MenuButtonArt(Painter& p, float w, float h, Color dark, Color face, Color light) {
    const float corner = h * 0.32f;
    Art::Panel(p, {4.0f, 10.0f}, {w - 8.0f, h - 14.0f}, corner, dark, 3.0f);
    p.FillRoundedRect({4.0f, 4.0f}, {w - 8.0f, h - 16.0f}, corner, face);
    p.FillRoundedRect({16.0f, 10.0f}, {w - 32.0f, (h - 16.0f) * 0.34f}, corner * 0.6f,
                      light.WithAlpha(0.55f));
}

// The field as the battle's camera sees it, shrunk into the thumbnail: roads (or canals), build tiles and the
// trees and rocks, each projected through the 2:1 view.
Vector2 Project(Vector2 field) {
    return {field.x - field.y, -(field.x + field.y) * 0.5f};
}

// Works in two passes: first it measures the projected roads and tiles to find one scale and
// centre, then it draws everything through place. Decorations are left out of the measuring, so a
// far-off tree cannot shrink the roads, but it may land outside the picture.
void LevelThumbnail(Painter& p, const EnemyLevelDatabaseSettings& level, float w, float h) {
    std::vector<Vector2> points;
    for (const RoadSettings& road : level.Roads) {
        for (Vector2 c : road.Checkpoints) {
            points.push_back(Project(c));
        }
    }
    for (const BuildTileSettings& tile : level.Tiles) {
        points.push_back(Project({tile.X, tile.Y}));
    }
    const Vector2 ground[] = {{0.0f, 0.0f}, {w, 0.0f}, {w, h}, {0.0f, h}};
    p.FillGradient(ground, {0.0f, 0.0f}, Palette::GrassLight, {0.0f, h}, Palette::GrassDark);
    // Without roads and tiles there are no bounds to fit, so the thumbnail stays plain ground,
    // even if the level has decorations.
    if (points.empty()) {
        return;
    }
    Vector2 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    // Uses lowest() because min() is the smallest positive float, which would be wrong here:
    // projected y is negative wherever x + y is positive.
    Vector2 high{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (Vector2 point : points) {
        low = {std::min(low.x, point.x), std::min(low.y, point.y)};
        high = {std::max(high.x, point.x), std::max(high.y, point.y)};
    }
    // The margin leaves room for what is drawn around a point; the base disc, the largest of
    // these, has a radius of at most 11.
    const float margin = 14.0f;
    // The smaller ratio wins, so both axes fit without distortion. A 256 by 144 thumbnail has 228
    // by 116 to fill; a projected span of 20 by 8 gives 11.4 and 14.5, so the scale is 11.4. The
    // floor of 1 avoids dividing by zero when all points share a line or a spot.
    const float scale = std::min((w - 2.0f * margin) / std::max(high.x - low.x, 1.0f),
                                 (h - 2.0f * margin) / std::max(high.y - low.y, 1.0f));
    const Vector2 centre = (low + high) * 0.5f;
    const auto place = [&](Vector2 field) {
        const Vector2 s = Project(field);
        return Vector2{w * 0.5f + (s.x - centre.x) * scale, h * 0.5f + (s.y - centre.y) * scale};
    };
    for (const DecorationSettings& decoration : level.Decorations) {
        const Vector2 c = place(decoration.Position);
        // The match is a case-sensitive search anywhere in the kind; everything else counts as
        // greenery.
        const bool rock = decoration.Kind.find("rock") != std::string::npos;
        p.FillCircle(c, 3.0f + 2.0f * decoration.Scale, rock ? Palette::Stone : Palette::LeafDark);
    }
    // The clamp keeps roads visible on a large map and stops them from swallowing a small one. At
    // a scale of 11.4 the raw width of 10.26 is cut to 10.
    const float roadWidth = std::clamp(scale * 0.9f, 3.0f, 10.0f);
    for (const RoadSettings& road : level.Roads) {
        const Color edge = road.IsWater ? Palette::WaterDeep : Palette::SandDark;
        const Color face = road.IsWater ? Palette::Water : Palette::Sand;
        // All edges of a road come before its faces, so joints stay open and 1.5 pixels of border
        // remain on each side. Starting at 1 means a road with fewer than two checkpoints draws no
        // line.
        for (std::size_t i = 1; i < road.Checkpoints.size(); ++i) {
            p.Line(place(road.Checkpoints[i - 1]), place(road.Checkpoints[i]), roadWidth + 3.0f, edge);
        }
        for (std::size_t i = 1; i < road.Checkpoints.size(); ++i) {
            p.Line(place(road.Checkpoints[i - 1]), place(road.Checkpoints[i]), roadWidth, face);
        }
        if (!road.Checkpoints.empty()) {
            // The base at the road's end.
            Art::Disc(p, place(road.Checkpoints.back()), roadWidth * 0.9f + 2.0f, Palette::Ally, 2.0f);
        }
    }
    const float tile = std::clamp(scale * 0.5f, 3.0f, 8.0f);
    for (const BuildTileSettings& settings : level.Tiles) {
        const Vector2 c = place({settings.X, settings.Y});
        // Twice as wide as it is high, to match the 2:1 projection. Tiles come last so that roads
        // cannot hide them.
        const Vector2 diamond[] = {
            {c.x, c.y - tile * 0.5f}, {c.x + tile, c.y}, {c.x, c.y + tile * 0.5f}, {c.x - tile, c.y}};
        Art::Shape(p, diamond, settings.IsMovable ? Palette::AllyLight : Palette::StoneLight, 1.5f);
    }
}

} // namespace

namespace Art {

void PaintMainMenu(Painter& painter, Sprites& sprites, const ContentPack& content) {
    // The ids and sizes are the theme's defaults, so a customised theme elsewhere has no effect on
    // what is painted here.
    const MainMenuTheme menu;
    AddSprite(painter, sprites, menu.Background, 960, 540, {480.0f, 270.0f},
              [](Painter& p) { BackgroundArt(p, 960.0f, 540.0f); });
    AddSprite(painter, sprites, menu.Light, MenuIconSize, MenuIconSize, MenuIconCentre,
              [](Painter& p) { Glow(p, MenuIconCentre, 44.0f, Palette::FireLight); });
    const Vector2 tab = menu.TabSize;
    for (bool on : {false, true}) {
        // Canvas sizes are cut to whole pixels, while the centre and the drawing keep the theme's
        // float size, so whole-number sizes in the theme fit exactly.
        AddSprite(painter, sprites, on ? menu.TabOn : menu.Tab, static_cast<int>(tab.x),
                  static_cast<int>(tab.y), tab * 0.5f,
                  [tab, on](Painter& p) { TabArt(p, tab.x, tab.y, on); });
    }
    // Matched to TabIcons by position: reordering the theme's icons means reordering this list,
    // and the theme may name at most five. The gear needs a lambda because it also takes a centre
    // and a radius.
    const std::function<void(Painter&)> glyphs[] = {
        FlagGlyph, FlaskGlyph, BookGlyph, [](Painter& p) { GearGlyph(p, MenuIconCentre, 36.0f); }, GiftGlyph};
    for (std::size_t i = 0; i < menu.TabIcons.size(); ++i) {
        AddSprite(painter, sprites, menu.TabIcons[i], MenuIconSize, MenuIconSize, MenuIconCentre, glyphs[i]);
    }
    AddSprite(painter, sprites, menu.LevelIco, MenuIconSize, MenuIconSize, MenuIconCentre, [](Painter& p) {
        Art::Star(p, MenuIconCentre, 42.0f, 18.0f, 5, Palette::Gold, 3.0f);
        Art::Star(p, MenuIconCentre - Vector2(0.0f, 2.0f), 24.0f, 10.0f, 5, Palette::GoldLight, 0.0f);
    });
    const Vector2 panel = menu.LevelPanel;
    const struct {
        // Refers to the string inside menu, which outlives this table.
        const std::string& Id;
        Color Rim;
        Color Light;
    } frames[] = {{menu.FrameClosed, Palette::Stone, Palette::StoneLight},
                  {menu.FrameOpened, Palette::Ally, Palette::AllyLight},
                  {menu.FramePassed, Palette::Gold, Palette::GoldLight}};
    AddSprite(
        painter, sprites, menu.LevelPanelSprite, static_cast<int>(panel.x), static_cast<int>(panel.y),
        panel * 0.5f, [panel](Painter& p) {
            p.FillRoundedRect({4.0f, 4.0f}, {panel.x - 8.0f, panel.y - 8.0f}, 22.0f, Palette::PanelDark);
        });
    for (const auto& frame : frames) {
        AddSprite(painter, sprites, frame.Id, static_cast<int>(panel.x), static_cast<int>(panel.y),
                  panel * 0.5f, [panel, rim = frame.Rim, light = frame.Light](Painter& p) {
                      FrameArt(p, panel.x, panel.y, rim, light);
                  });
    }
    AddSprite(painter, sprites, menu.Lock, 128, 128, {64.0f, 64.0f}, LockArt);
    const Vector2 knob = menu.Switch;
    for (bool on : {false, true}) {
        AddSprite(painter, sprites, on ? menu.SwitchOn : menu.SwitchOff, static_cast<int>(knob.x),
                  static_cast<int>(knob.y), knob * 0.5f,
                  [knob, on](Painter& p) { SwitchArt(p, knob.x, knob.y, on); });
    }
    const int slider = static_cast<int>(menu.SliderKnob);
    AddSprite(painter, sprites, menu.SliderKnobSprite, slider, slider,
              Vector2(menu.SliderKnob * 0.5f, menu.SliderKnob * 0.5f),
              [r = menu.SliderKnob * 0.5f](Painter& p) {
                  Art::Disc(p, {r, r}, r - 3.0f, Palette::Paper, 3.0f);
              });
    const Vector2 button = menu.MenuButton;
    AddSprite(painter, sprites, menu.MenuButtonSprite, static_cast<int>(button.x), static_cast<int>(button.y),
              button * 0.5f, [button](Painter& p) {
                  MenuButtonArt(p, button.x, button.y, Palette::AllyDark, Palette::Ally, Palette::AllyLight);
              });
    const Vector2 play = menu.PlayButton;
    AddSprite(painter, sprites, menu.GreyButtonSprite, static_cast<int>(play.x), static_cast<int>(play.y),
              play * 0.5f, [play](Painter& p) {
                  MenuButtonArt(p, play.x, play.y, Palette::StoneDark, Palette::Stone, Palette::StoneLight);
              });
    // Each level's picture, replacing the generic one painted with the other content pictures.
    for (const EnemyLevelDatabaseSettings& level : content.Campaign.Levels) {
        // A level that names no background gets no thumbnail.
        if (!level.Background.empty()) {
            // Must run after the generic content pictures, or those would take the place of the
            // thumbnail. The level is captured by reference, which is sound because it is an
            // element of content and not a copy made by the loop.
            AddSprite(painter, sprites, level.Background, ThumbWidth, ThumbHeight,
                      {ThumbWidth * 0.5f, ThumbHeight * 0.5f}, [&level](Painter& p) {
                          LevelThumbnail(p, level, static_cast<float>(ThumbWidth),
                                         static_cast<float>(ThumbHeight));
                      });
        }
    }
}

} // namespace Art
