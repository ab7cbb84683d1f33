// Battle templates built from content. Headless runs keep sprite ids only; the art paints them in a window.
#include "scenes/battle_templates.h"

#include "battle/effect_templates.h"
#include "battle/enemy_kind.h"
#include "battle/enemy_template.h"
#include "battle/hp_bar_template.h"
#include "core/content_pack.h"

#include "platform/engine/math/gradient.h"
#include "platform/engine/resources.h"

#include <set>
#include <stdexcept>
#include <string>

namespace {

constexpr int FacingSectors = 8;
constexpr int WalkFrames = 4;
constexpr float EffectSeconds = 0.6f;

// Sprite ids "<look>/s<sector>/f<frame>", sector 0 facing along +x, going round counter-clockwise.
IsometricUnit::ViewTable WalkViews(const std::string& look) {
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

// Green when whole, through yellow, to red when nearly dead.
Gradient HealthGradient() {
    return Gradient({{Color::FromRgba(0xd83a2eff), 0.0f},
                     {Color::FromRgba(0xf2c230ff), 0.5f},
                     {Color::FromRgba(0x5cc84aff), 1.0f}},
                    {{1.0f, 0.0f}, {1.0f, 1.0f}});
}

void RegisterEffect(const std::string& name, Template (*make)(const std::string&, float), float seconds) {
    if (!name.empty() && !Resources::Contains(name)) {
        Resources::Register(make(name, seconds));
    }
}

Template MakeExplosion(const std::string& id, float seconds) {
    return MakeExplosionTemplate(id, seconds);
}

} // namespace

BattleTemplates::BattleTemplates(const ContentPack& content) {
    const EnemiesDatabaseSettings& enemies = content.Enemies;
    if (!enemies.EnemyInfo.empty() && !Resources::Contains(enemies.EnemyInfo)) {
        Resources::Register(MakeHpBarTemplate(enemies.EnemyInfo, HealthGradient()));
    }
    for (const std::string* name : {&enemies.TeleportationVfx, &enemies.StartVfx, &enemies.EndVfx}) {
        RegisterEffect(*name, MakeExplosion, EffectSeconds);
    }
    RegisterEffect(enemies.FireTemplate, MakeTrailTemplate, EffectSeconds);
    RegisterEffect(enemies.CriticalStrikeEffect, MakeHitEnemyBonusEffectTemplate, EffectSeconds);
    RegisterEffect(enemies.ArmorPenetrationEffect, MakeHitEnemyBonusEffectTemplate, EffectSeconds);
    for (const EnemyKind& kind : enemies.Enemies) {
        for (const std::string& explosion : kind.Explosions) {
            RegisterEffect(explosion, MakeExplosion, EffectSeconds);
        }
        _enemies.emplace(kind.Parameters.HashCode, MakeEnemyTemplate(kind, WalkViews(kind.Look)));
    }
}

const Template& BattleTemplates::EnemyTemplate(const EnemyKind& kind) const {
    auto it = _enemies.find(kind.Parameters.HashCode);
    if (it == _enemies.end()) {
        throw std::out_of_range("BattleTemplates: enemy \"" + kind.Parameters.Id +
                                "\" is not in the catalogue");
    }
    return it->second;
}
