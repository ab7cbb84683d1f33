// Tower sprites: a stone plinth per kind and tier, and the turret turned to each sector, idle and firing.
// Tiers read from the trim: blue-teal first, brass second, gold and an extra barrel or fin third.
#include "scenes/art/art_towers.h"

#include "scenes/art/art_kit.h"
#include "scenes/art/palette.h"

#include "platform/render/painter.h"
#include "platform/render/sprites.h"
#include "towers/tower_groups_database.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using Art::Model;
using Art::Ramp;

using Art::Pi;
// Towers are modelled at the field's scale and drawn larger, so a plinth fills most of its two-unit tile.
constexpr float TowerScale = 1.6f;
// Plinth and turret sprites share this canvas and pivot, so a turret laid over its plinth at the
// same spot lines up without any offset.
constexpr int TowerWidth = 200;
constexpr int TowerHeight = 184;
// Centred across but below the middle, 124 of 184 down, because the model rises from this point
// and needs more room above it than below.
constexpr Vector2 TowerPivot{100.0f, 124.0f};
// Height of the plinth's top. PaintBase ends its upper step here and the turret builders start
// from it, so changing it moves both together.
constexpr float Deck = 0.26f;

const Ramp StoneRamp{Palette::StoneDark, Palette::Stone, Palette::StoneLight};
const Ramp AllyRamp{Palette::AllyDark, Palette::Ally, Palette::AllyLight};
using Art::Metal;
const Ramp DarkMetal{Palette::Outline, Palette::SteelDark, Palette::Steel};
const Ramp BrassRamp{Palette::BarkDark, Palette::SandDark, Palette::Brass};
const Ramp GoldRamp{Palette::Brass, Palette::Gold, Palette::GoldLight};
const Ramp LaserRamp{Palette::FireDark, Palette::Laser, Palette::LaserCore};
const Ramp PoisonRamp{Palette::PoisonDark, Palette::Poison, Palette::GoldLight};
const Ramp RocketRamp{Palette::FireDark, Palette::Danger, Palette::EnemyLight};

// Tiers below 2 fall through to the teal ramp and those above 3 stay gold, so no tier is out of
// range here.
const Ramp& Trim(int tier) {
    return tier >= 3 ? GoldRamp : tier == 2 ? BrassRamp : AllyRamp;
}

void Flash(Model& m, Vector3 at, float size) {
    m.Light(at, size * 1.4f, Palette::Fire);
}

// One barrel per tier, side by side. Like the other builders it models the turret facing +x and
// leaves turning to the view.
void MachineGun(Model& m, int tier, bool firing) {
    m.Cylinder({0.0f, 0.0f}, 0.2f, Deck, Deck + 0.06f, DarkMetal, 10);
    m.Box({-0.02f, 0.0f}, {0.42f, 0.36f}, Deck + 0.06f, Deck + 0.26f, AllyRamp);
    m.Box({-0.08f, 0.0f}, {0.18f, 0.2f}, Deck + 0.26f, Deck + 0.31f, Trim(tier));
    const float spread = 0.09f;
    for (int i = 0; i < tier; ++i) {
        // Centres the row on the axis: tier 2 gives -0.045 and 0.045, tier 3 gives -0.09, 0 and
        // 0.09.
        const float y = (static_cast<float>(i) - static_cast<float>(tier - 1) * 0.5f) * spread;
        // The firing barrel is shorter, which reads as recoil. Its rear stays at x 0.19 since the
        // box centre moves by half the length, so the muzzle goes from 0.61 back to 0.55 and the
        // flash sits just beyond it at 0.60.
        const float length = firing ? 0.36f : 0.42f;
        m.Box({0.19f + length * 0.5f, y}, {length, 0.06f}, Deck + 0.13f, Deck + 0.19f, Metal);
        if (firing) {
            Flash(m, {0.24f + length, y, Deck + 0.16f}, 0.12f);
        }
    }
}

void Shotgun(Model& m, int tier, bool firing) {
    m.Cylinder({0.0f, 0.0f}, 0.26f, Deck, Deck + 0.2f, AllyRamp, 12);
    m.Cylinder({-0.04f, 0.0f}, 0.14f, Deck + 0.2f, Deck + 0.26f, Trim(tier), 10);
    // A fan of stubby wide barrels.
    for (int i = 0; i < tier; ++i) {
        // Barrels are 0.35 radians, about 20 degrees, apart and symmetric about +x: tier 3 gives
        // -0.35, 0 and 0.35.
        const float a = (static_cast<float>(i) - static_cast<float>(tier - 1) * 0.5f) * 0.35f;
        const Vector2 dir{std::cos(a), std::sin(a)};
        const Vector2 side{-dir.y, dir.x};
        const Vector2 from = dir * 0.16f;
        const Vector2 to = dir * (firing ? 0.42f : 0.48f);
        // The corners run round the outline in order, and the barrel flares from a half-width of
        // 0.06 to 0.07 at the muzzle.
        m.Prism({from - side * 0.06f, to - side * 0.07f, to + side * 0.07f, from + side * 0.06f},
                Deck + 0.07f, Deck + 0.17f, Metal);
        if (firing) {
            Flash(m, {to.x + dir.x * 0.08f, to.y + dir.y * 0.08f, Deck + 0.12f}, 0.16f);
        }
    }
}

void LaserGun(Model& m, int tier, bool firing) {
    m.Cylinder({0.0f, 0.0f}, 0.2f, Deck, Deck + 0.24f, AllyRamp, 12);
    for (int i = 1; i < tier; ++i) {
        // Side plates mark the tier: none at tier 1, one at +0.2 for tier 2, and a second at -0.2
        // for tier 3.
        const float y = i == 1 ? 0.2f : -0.2f;
        m.Box({-0.04f, y}, {0.3f, 0.06f}, Deck + 0.06f, Deck + 0.3f, Trim(tier));
    }
    m.Box({0.22f, 0.0f}, {0.3f, 0.12f}, Deck + 0.14f, Deck + 0.24f, Metal);
    m.Cylinder({0.0f, 0.0f}, 0.12f, Deck + 0.24f, Deck + 0.3f, Trim(tier), 10);
    m.Sphere({0.4f, 0.0f, Deck + 0.19f}, 0.07f, LaserRamp);
    if (firing) {
        m.Light({0.44f, 0.0f, Deck + 0.19f}, 0.16f, Palette::Laser);
    }
}

void RocketLauncher(Model& m, int tier, bool firing) {
    m.Cylinder({0.0f, 0.0f}, 0.18f, Deck, Deck + 0.1f, DarkMetal, 10);
    const int columns = tier;
    // A column takes 0.16 and the walls 0.03 a side, so the pod is 0.22, 0.38 or 0.54 wide for
    // tiers 1 to 3.
    const float width = 0.16f * static_cast<float>(columns) + 0.06f;
    m.Box({0.0f, 0.0f}, {0.44f, width}, Deck + 0.1f, Deck + 0.36f, AllyRamp);
    m.Box({-0.12f, 0.0f}, {0.14f, width + 0.04f}, Deck + 0.14f, Deck + 0.32f, Trim(tier));
    // Rocket noses peek out of the pod; the firing frame shows the first one gone and its smoke.
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < 2; ++r) {
            if (firing && c == 0 && r == 1) {
                // The glow takes the place of the skipped nose, the upper one in the first column,
                // so its y and height must follow the formulas below for c = 0 and r = 1.
                m.Light({0.3f, -width * 0.5f + 0.11f, Deck + 0.29f}, 0.12f, Palette::Fire);
                continue;
            }
            // The 0.11 is the 0.03 wall plus half a column. At tier 3 the columns land on -0.16, 0
            // and 0.16.
            const float y = -width * 0.5f + 0.11f + 0.16f * static_cast<float>(c);
            m.Sphere({0.23f, y, Deck + 0.17f + 0.12f * static_cast<float>(r)}, 0.045f, RocketRamp);
        }
    }
}

void AreaPylon(Model& m, int tier, bool firing) {
    m.Cylinder({0.0f, 0.0f}, 0.2f, Deck, Deck + 0.12f, AllyRamp, 12);
    m.Cylinder({0.0f, 0.0f}, 0.1f, Deck + 0.12f, Deck + 0.5f, Metal, 10);
    // Fins, one more per tier, turn with the facing.
    const int fins = tier + 1;
    for (int i = 0; i < fins; ++i) {
        // Fins are spread evenly from +x: two at 0 and 180 degrees for tier 1, four at 90-degree
        // steps for tier 3. That symmetry makes the tier 3 shape repeat every second sector.
        const float a = 2.0f * Pi * static_cast<float>(i) / static_cast<float>(fins);
        const Vector2 dir{std::cos(a), std::sin(a)};
        const Vector2 side{-dir.y, dir.x};
        m.Prism({dir * 0.08f - side * 0.025f, dir * 0.24f - side * 0.025f, dir * 0.24f + side * 0.025f,
                 dir * 0.08f + side * 0.025f},
                Deck + 0.12f, Deck + 0.36f, Trim(tier));
    }
    // The orb's underside is at Deck + 0.52, so it hovers just above the mast, which ends at Deck
    // + 0.5.
    const float orb = Deck + 0.64f;
    m.Sphere({0.0f, 0.0f, orb}, 0.12f, PoisonRamp);
    // The orb glows when idle too; firing only makes the light wider and stronger.
    m.Light({0.0f, 0.0f, orb}, firing ? 0.3f : 0.18f, Palette::Poison.WithAlpha(firing ? 0.9f : 0.6f));
}

struct Kind {
    std::string_view Name;
    // Adds the turret to the model for a tier and a firing flag.
    void (*Build)(Model&, int, bool);
};

// In the order of TowerKind, so a content kind indexes it.
constexpr Kind Kinds[] = {{"machine_gun", MachineGun},
                          {"shotgun", Shotgun},
                          {"laser", LaserGun},
                          {"rocket", RocketLauncher},
                          {"area", AreaPylon}};

// The picture depends on the tier alone and is never turned, so the kinds have identical plinths
// under their own ids.
void PaintBase(Painter& painter, int tier) {
    Model m;
    // The shadow is added here and by none of the turret builders, so stacking the two sprites
    // does not darken the ground twice.
    m.Shadow({0.0f, 0.0f}, {92.0f, 48.0f});
    m.Cylinder({0.0f, 0.0f}, 0.56f, 0.0f, 0.16f, StoneRamp, 8);
    m.Cylinder({0.0f, 0.0f}, 0.46f, 0.16f, Deck, Trim(tier), 8);
    for (int i = 0; i < 4; ++i) {
        // Rivets sit at 45, 135, 225 and 315 degrees, inside the edge of the upper step.
        const float a = Pi * 0.25f + Pi * 0.5f * static_cast<float>(i);
        m.Sphere({std::cos(a) * 0.4f, std::sin(a) * 0.4f, Deck + 0.01f}, 0.035f, Metal);
    }
    m.Draw(painter, Art::IsoView(TowerPivot, Palette::PixelsPerUnit * TowerScale, 0.0f));
}

// A look's tier is its trailing digit; named variants (minigun, twin...) are third-tier.
int LookTier(const std::string& look) {
    // An empty look yields a character outside '1' to '3' and so counts as third-tier, as does a
    // name ending in any other character.
    const char last = look.empty() ? '\0' : look.back();
    return last >= '1' && last <= '3' ? last - '0' : Art::TowerTiers;
}

} // namespace

namespace Art {

std::vector<std::string> TowerKinds() {
    std::vector<std::string> names;
    for (const Kind& kind : Kinds) {
        names.emplace_back(kind.Name);
    }
    return names;
}

std::string TowerSpriteId(const std::string& kind, int tier, int sector, int frame) {
    return "tower/" + kind + "/t" + std::to_string(tier) + "/s" + std::to_string(sector) + "/f" +
           std::to_string(frame);
}

std::string TowerBaseId(const std::string& kind, int tier) {
    return "tower/" + kind + "/t" + std::to_string(tier) + "/base";
}

void RegisterTowerLooks(Sprites& sprites, const TowerGroupsDatabase& towers) {
    for (const TowerTemplateSettings& settings : towers.TemplateSettings) {
        // The kind is used as an index without a range check, so a new TowerKind value needs its
        // entry in Kinds at the same position.
        const std::string kind(Kinds[static_cast<std::size_t>(settings.Kind)].Name);
        const int tier = LookTier(settings.Look);
        // The alias comes first and the painted id second. A look gets 17 aliases: this one and 8
        // sectors times 2 frames.
        sprites.AddAlias("tower/" + settings.Look + "/base", TowerBaseId(kind, tier));
        for (int sector = 0; sector < TowerSectors; ++sector) {
            for (int frame = 0; frame < TowerFrames; ++frame) {
                sprites.AddAlias("tower/" + settings.Look + "/s" + std::to_string(sector) + "/f" +
                                     std::to_string(frame),
                                 TowerSpriteId(kind, tier, sector, frame));
            }
        }
    }
}

void PaintTowerIcons(Painter& painter, Sprites& sprites, const TowerGroupsDatabase& towers) {
    constexpr Vector2 centre{48.0f, 48.0f};
    for (const auto& parameters : towers.Templates()) {
        const auto settings =
            std::find_if(towers.TemplateSettings.begin(), towers.TemplateSettings.end(),
                         [&](const TowerTemplateSettings& s) { return s.Tower == parameters->HashCode; });
        // Towers without an icon name or without matching template settings get no icon.
        if (parameters->Ico.empty() || settings == towers.TemplateSettings.end()) {
            continue;
        }
        const Kind& kind = Kinds[static_cast<std::size_t>(settings->Kind)];
        const int tier = LookTier(settings->Look);
        AddSprite(painter, sprites, parameters->Ico, 96, 96, centre, [&](Painter& p) {
            // The smaller circle drawn next leaves a 7-pixel ring of this disc showing, so the
            // badge's rim carries the tier colour.
            Art::Disc(p, centre, 44.0f, Trim(tier).Mid, 2.0f);
            p.FillCircle(centre, 37.0f, Palette::PanelLight);
            // The origin is 14 pixels below the badge's centre because the model builds upwards
            // from it.
            const IsoView view(centre + Vector2(0.0f, 14.0f), Palette::PixelsPerUnit * 0.7f, 300.0f);
            Model base;
            // Only the trimmed step is modelled, stretched down to the ground, and it still ends
            // at Deck so the turret fits on it.
            base.Cylinder({0.0f, 0.0f}, 0.46f, 0.0f, Deck, Trim(tier), 8);
            base.Draw(p, view);
            // A separate model drawn second, so the turret paints over the plinth.
            Model turret;
            kind.Build(turret, tier, false);
            turret.Draw(p, view);
        });
    }
}

// Queues 17 sprites per kind and tier, a plinth and 16 turrets, which makes 255 for the five
// kinds.
void PaintTowers(Painter& painter, Sprites& sprites) {
    for (const Kind& kind : Kinds) {
        const std::string name(kind.Name);
        for (int tier = 1; tier <= TowerTiers; ++tier) {
            AddWorldSpriteLater(painter, sprites, TowerBaseId(name, tier), TowerWidth, TowerHeight,
                                TowerPivot, [tier](Painter& p) { PaintBase(p, tier); });
            for (int sector = 0; sector < TowerSectors; ++sector) {
                for (int frame = 0; frame < TowerFrames; ++frame) {
                    // Loop values are captured by copy because the painting may run after the
                    // loops have moved on. The kind can be a reference since it points into the
                    // constant table.
                    AddWorldSpriteLater(painter, sprites, TowerSpriteId(name, tier, sector, frame),
                                        TowerWidth, TowerHeight, TowerPivot,
                                        [&kind, tier, sector, frame](Painter& p) {
                                            Model m;
                                            kind.Build(m, tier, frame == 1);
                                            // Eight sectors of 45 degrees make the full turn, so
                                            // sector 3 is turned by 135.
                                            m.Draw(p, IsoView(TowerPivot, Palette::PixelsPerUnit * TowerScale,
                                                              static_cast<float>(sector) * 45.0f));
                                        });
                }
            }
        }
    }
}

} // namespace Art
