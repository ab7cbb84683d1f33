// Battle templates built from content. Headless runs keep sprite ids only; the art paints them in a window.
#include "scenes/battle_templates.h"

#include "battle/effect_templates.h"
#include "battle/enemy_kind.h"
#include "battle/enemy_template.h"
#include "battle/hp_bar_template.h"
#include "core/content_pack.h"
#include "core/info_palette.h"
#include "scenes/area_tower_template.h"
#include "scenes/battle_views.h"
#include "scenes/effect_views.h"
#include "scenes/enemy_marker_view.h"
#include "scenes/laser_tower_template.h"
#include "scenes/rocket_launcher_tower_template.h"
#include "scenes/tower_template_reader.h"
#include "scenes/unit_sprite_view.h"
#include "towers/machine_gun_tower.h"
#include "towers/shotgun_tower.h"
#include "towers/tower_parameters.h"
#include "towers/tower_template_settings.h"

#include "platform/engine/game_object.h"
#include "platform/engine/math/gradient.h"
#include "platform/engine/resources.h"
#include "platform/render/sprite_renderer.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace {

// Turns the content pack into the templates a battle creates its objects from. The BattleTemplates
// constructor does the work once: it registers the health bar and the effects by name in
// Resources, keeps enemy templates in its own map, and registers tower templates in Resources too.
// Drawing is added in layers, each With... helper wrapping a template's Build so the unit is made
// first and its views after it. Tower templates refer back to the content's tower parameters, so
// the content must outlive their use.
constexpr int FacingSectors = 8;
constexpr int WalkFrames = 4;

// Sprite ids "<look>/s<sector>/f<frame>", sector 0 facing along +x, going round counter-clockwise.
IsometricUnit::ViewTable WalkViews(const std::string& look) {
    // Eight sectors of 45 degrees with four frames each give 32 ids. For the look "tank", sector 2
    // and frame 3 it is "tank/s2/f3", a quarter turn from +x. The table is a shared pointer, so
    // its holders can use one copy.
    auto table = std::make_shared<std::vector<IsometricUnit::AnimationViews>>();
    for (int sector = 0; sector < FacingSectors; ++sector) {
        IsometricUnit::AnimationViews views;
        for (int frame = 0; frame < WalkFrames; ++frame) {
            views.Views.push_back(look + "/s" + std::to_string(sector) + "/f" + std::to_string(frame));
        }
        table->push_back(std::move(views));
    }
    return table;
}

// The standard palette's health colours; the bar's view draws the palette in use.
Gradient HealthGradient() {
    const InfoColors& standard = InfoPalette::Of(PaletteKind::Standard);
    // The first list sets colours at empty, half and full health, the second keeps the bar opaque
    // from end to end. A quarter of health lies midway between the HealthLow and HealthHalf keys.
    return Gradient({{standard.HealthLow, 0.0f}, {standard.HealthHalf, 0.5f}, {standard.HealthFull, 1.0f}},
                    {{1.0f, 0.0f}, {1.0f, 1.0f}});
}

void RegisterEffect(const std::string& name, Template (*make)(const std::string&, float), float seconds) {
    // An empty name means the content has no such effect. A name already registered is left alone,
    // so when several enemies share an explosion the first registration serves them all, and the
    // seconds given later for that name have no effect.
    if (!name.empty() && !Resources::Contains(name)) {
        Resources::Register(make(name, seconds));
    }
}

Template MakeExplosion(const std::string& id, float seconds) {
    // A plain function and not a capturing lambda, because RegisterEffect takes a function
    // pointer. The same holds for the two makers below.
    return WithExplosionView(MakeExplosionTemplate(id, seconds));
}

Template MakeTrail(const std::string& id, float seconds) {
    return WithTrailView(MakeTrailTemplate(id, seconds));
}

Template MakeHitMarker(const std::string& id, float seconds) {
    return WithHitMarkerView(MakeHitEnemyBonusEffectTemplate(id, seconds));
}

std::optional<Template> MakeTowerTemplate(const TowerParameters& tower,
                                          const TowerTemplateSettings& settings) {
    // A tower without a look of its own is drawn with the sprites named after its id.
    const auto views = TurretViews(settings.Look.empty() ? tower.Id : settings.Look);
    switch (settings.Kind) {
    case TowerKind::MachineGun: {
        // The settings are read now and only the results are captured, so building a tower later
        // does not look them up again. The last argument of each read is the value used when the
        // content leaves the setting out.
        const Template* hit = TemplateEffect(settings, "hitExplosion");
        const int hits = TemplateCount(settings, "hitExplosionCount", 1);
        const int crits = TemplateCount(settings, "hitEnemyEffectCriticalStrikePreLoadCount", 1);
        const int penetrations = TemplateCount(settings, "hitEnemyEffectArmorPenetrationPreLoadCount", 1);
        const bool skillAnimation = TemplateFlag(settings, "isSkillTimeScaleAnimation", true);
        // The tower is captured by reference and the hit effect as a pointer. Both must still
        // exist whenever a gun is built from this template.
        return Template{tower.Id, tower.HashCode,
                        [&tower, views, hit, hits, crits, penetrations, skillAnimation](GameObject& root) {
                            MachineGunTower& gun = root.AddComponent<MachineGunTower>();
                            gun.SetViews(views);
                            gun.SetParameters(tower);
                            gun.SetSkillTimeScaleAnimation(skillAnimation);
                            gun.SetHitExplosion(hit, hits);
                            gun.SetHitEnemyEffectPreLoadCounts(crits, penetrations);
                        }};
    }
    case TowerKind::Shotgun: {
        const Template* hit = TemplateEffect(settings, "hitExplosion");
        const Template* flash = TemplateEffect(settings, "fireExplosion");
        const int hits = TemplateCount(settings, "hitExplosionCount", 1);
        const int flashes = TemplateCount(settings, "fireExplosionCount", 1);
        // Without settings of its own a shotgun gets a fan angle of 30 and a distance of 0.35.
        const float angleFire = TemplateValue(settings, "angleFire", 30.0f);
        const float distColideMax = TemplateValue(settings, "distColideMax", 0.35f);
        const bool skillAnimation = TemplateFlag(settings, "isSkillTimeScaleAnimation", true);
        return Template{tower.Id, tower.HashCode,
                        [&tower, views, hit, flash, hits, flashes, angleFire, distColideMax,
                         skillAnimation](GameObject& root) {
                            ShotgunTower& gun = root.AddComponent<ShotgunTower>();
                            gun.SetViews(views);
                            gun.SetParameters(tower);
                            gun.SetSkillTimeScaleAnimation(skillAnimation);
                            gun.SetExplosions(hit, flash, hits, flashes);
                            gun.SetFan(angleFire, distColideMax);
                        }};
    }
    case TowerKind::Laser:
        return MakeLaserTowerTemplate(tower, settings);
    case TowerKind::RocketLauncher:
        return MakeRocketLauncherTowerTemplate(tower, settings);
    case TowerKind::Area:
        return MakeAreaTowerTemplate(tower, settings);
    }
    // Reached when the kind matches none of the cases; the constructor then registers nothing for
    // that tower.
    return std::nullopt;
}

// Units are drawn by the sprite of their current facing and frame.
Template WithSpriteView(Template templ) {
    // The old Build is moved into the new closure and called first, so the unit's own components
    // exist before the renderer and the view are added.
    templ.Build = [build = std::move(templ.Build)](GameObject& root) {
        build(root);
        root.AddComponent<SpriteRenderer>().SetSortingLayer(FieldLayers::Units);
        root.AddComponent<UnitSpriteView>();
    };
    return templ;
}

// Enemies are drawn like units, with their markers beside the health bar.
Template WithEnemyViews(Template templ) {
    templ = WithSpriteView(std::move(templ));
    // Wraps the already wrapped Build, which gives the order unit, renderer, sprite view, markers.
    templ.Build = [build = std::move(templ.Build)](GameObject& root) {
        build(root);
        root.AddComponent<EnemyMarkerView>();
    };
    return templ;
}

// Towers are drawn like units, and every tower can show the auras it gives or receives.
Template WithTowerViews(Template templ) {
    templ = WithSpriteView(std::move(templ));
    // Aura views go on last, after the tower and its sprite view.
    templ.Build = [build = std::move(templ.Build)](GameObject& root) {
        build(root);
        AddAuraViews(root);
    };
    return templ;
}

} // namespace

BattleTemplates::BattleTemplates(const ContentPack& content) {
    const EnemiesDatabaseSettings& enemies = content.Enemies;
    // The check on Resources lets a second BattleTemplates be made without registering the bar
    // again.
    if (!enemies.EnemyInfo.empty() && !Resources::Contains(enemies.EnemyInfo)) {
        Resources::Register(WithHpBarView(MakeHpBarTemplate(enemies.EnemyInfo, HealthGradient())));
    }
    for (const std::string* name : {&enemies.TeleportationVfx, &enemies.StartVfx, &enemies.EndVfx}) {
        RegisterEffect(*name, MakeExplosion, EffectSeconds);
    }
    RegisterEffect(enemies.FireTemplate, MakeTrail, EffectSeconds);
    RegisterEffect(enemies.CriticalStrikeEffect, MakeHitMarker, EffectSeconds);
    RegisterEffect(enemies.ArmorPenetrationEffect, MakeHitMarker, EffectSeconds);
    for (const EnemyKind& kind : enemies.Enemies) {
        for (const std::string& explosion : kind.Explosions) {
            RegisterEffect(explosion, MakeExplosion, EffectSeconds);
        }
        // Keyed by the id's hash. If two kinds share a hash, emplace keeps the first and drops the
        // second.
        _enemies.emplace(kind.Parameters.HashCode,
                         WithEnemyViews(MakeEnemyTemplate(kind, WalkViews(kind.Look))));
    }
    for (const TowerTemplateSettings& settings : content.Towers.TemplateSettings) {
        // Settings that name a tower the content does not have are skipped, and the remaining ones
        // are still processed.
        const TowerParameters* tower = content.Towers.GetTower(settings.Tower);
        if (!tower) {
            continue;
        }
        // A tower whose kind is not built yet has no template, and battles neither preload nor offer it.
        if (std::optional<Template> templ = MakeTowerTemplate(*tower, settings)) {
            Resources::Register(WithTowerViews(std::move(*templ)));
        }
    }
}

// Returns a reference into this object's map, valid only while the object lives. A missing enemy
// is treated as an error and thrown with its id, so callers never get an empty template.
const Template& BattleTemplates::EnemyTemplate(const EnemyKind& kind) const {
    auto it = _enemies.find(kind.Parameters.HashCode);
    if (it == _enemies.end()) {
        throw std::out_of_range("BattleTemplates: enemy \"" + kind.Parameters.Id +
                                "\" is not in the catalogue");
    }
    return it->second;
}
