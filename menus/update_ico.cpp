// Icons, level stars and kind markers of the upgrade icons.
#include "menus/update_ico.h"

#include "battle/enemy_parameters.h"
#include "towers/tower_groups_database.h"

#include "platform/di/container.h"
#include "platform/di/instantiator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/template.h"
#include "platform/engine/transform.h"
#include "platform/ui/image.h"

#include <algorithm>
#include <stdexcept>

// Draws one icon for a tower, an enemy or an ability, and for a tower also its level stars and its
// air and ground markers. The tower overload of Set does the full job: it keeps a copy of the
// parameters, looks the level up in the tower database and passes the results to SetLevel and
// SetTypes. The other two overloads change only the sprite. Configure and Inject must both come
// before a tower is set, since the database and the star template are used unchecked.
void UpdateIco::Configure(const Settings& settings) {
    if (!settings.Ico || !settings.LevelContainer || !settings.LevelStarTemplate.IsValid() ||
        !settings.AirType || !settings.GroundType) {
        throw std::invalid_argument(
            "UpdateIco on \"" + GetGameObject().Name() +
            "\": the icon, star container, star template and both markers are needed");
    }
    _settings = settings;
    _ico = settings.Ico;
}

void UpdateIco::Inject(const Container& container) {
    _container = &container;
    _towerGroupsDatabase = &container.Resolve<TowerGroupsDatabase>();
}

void UpdateIco::Set(const TowerParameters& parameters) {
    // The copy is what Parameters() returns later.
    _parameters.Clone(parameters);
    _ico->SetSprite(parameters.Ico);
    SetLevel(_towerGroupsDatabase->GetTowerLevel(parameters.HashCode));
    SetTypes(parameters.EnemyTypeToSearchPriority);
}

void UpdateIco::Set(const EnemyParameters& enemy) {
    // Stars, markers and Parameters() keep whatever an earlier tower left, so an icon that
    // switches from a tower to an enemy needs SetLevel and SetType called as well.
    _ico->SetSprite(enemy.Ico);
}

void UpdateIco::Set(AbilityTypes type) {
    const Settings& s = _settings;
    // Stays null for a type that has no case below, and the sprite is then not touched.
    const std::string* sprite = nullptr;
    switch (type) {
    case AbilityTypes::CriticalStrike:
        sprite = &s.CriticalStrikeIco;
        break;
    case AbilityTypes::ArmorPenetration:
        sprite = &s.ArmorPenetrationIco;
        break;
    case AbilityTypes::Burn:
        sprite = &s.BurnIco;
        break;
    case AbilityTypes::Slow:
        sprite = &s.SlowIco;
        break;
    case AbilityTypes::Teleportation:
        sprite = &s.TeleportationIco;
        break;
    case AbilityTypes::PoisonTimeInc:
        sprite = &s.PoisonTimeIco;
        break;
    case AbilityTypes::DamageInc:
        sprite = &s.DamageIncIco;
        break;
    case AbilityTypes::SpeedInc:
        sprite = &s.SpeedIncIco;
        break;
    case AbilityTypes::RadiusInc:
        sprite = &s.RadiusIncIco;
        break;
    case AbilityTypes::DamageArea:
        sprite = &s.DamageAreaIco;
        break;
    case AbilityTypes::SpeedArea:
        sprite = &s.SpeedAreaIco;
        break;
    case AbilityTypes::ArmorPenetrationArea:
        sprite = &s.ArmorPenetrationAreaIco;
        break;
    // The two settings names are easy to swap: RadiusAreaInc takes RadiusAreaIncIco, while
    // RadiusArea takes RadiusIncAreaIco.
    case AbilityTypes::RadiusAreaInc:
        sprite = &s.RadiusAreaIncIco;
        break;
    case AbilityTypes::RadiusArea:
        sprite = &s.RadiusIncAreaIco;
        break;
    case AbilityTypes::EnergyAdd:
        sprite = &s.EnergyAddIco;
        break;
    // A skill and its update share one icon, here and in the next pair.
    case AbilityTypes::X2SpeedSkill:
    case AbilityTypes::X2SpeedSkillUpdate:
        sprite = &s.X2SpeedSkillIco;
        break;
    case AbilityTypes::X2DamageSkill:
    case AbilityTypes::X2DamageSkillUpdate:
        sprite = &s.X2DamageSkillIco;
        break;
    case AbilityTypes::SupportDamage:
        sprite = &s.SupportDamageIco;
        break;
    case AbilityTypes::SupportSlow:
        sprite = &s.SupportSlowIco;
        break;
    default:
        break;
    }
    if (sprite != nullptr) {
        _ico->SetSprite(*sprite);
    }
}

void UpdateIco::SetLevel(int level) {
    Transform& stars = *_settings.LevelContainer;
    // Stars are switched off and reused, not destroyed, so a lower level leaves spare ones for
    // later.
    for (Transform* star : stars.Children()) {
        star->GetGameObject().SetActive(false);
    }
    const Instantiator instantiator(*_container);
    // With three stars present, level 5 makes two more and lights all five; level 2 makes none and
    // lights the first two. A level of 0 leaves them all dark.
    while (stars.ChildCount() < level) {
        instantiator.Instantiate(_settings.LevelStarTemplate, &stars, false);
    }
    for (int i = 0; i < level; ++i) {
        stars.GetChild(i).GetGameObject().SetActive(true);
    }
}

void UpdateIco::SetTypes(const std::vector<EnemyType>& types) {
    // The markers are independent: a list with both kinds lights both, and an empty list lights
    // neither.
    _settings.AirType->SetActive(std::ranges::find(types, EnemyType::Air) != types.end());
    _settings.GroundType->SetActive(std::ranges::find(types, EnemyType::Ground) != types.end());
}

void UpdateIco::SetType(EnemyType type) {
    // A single kind lights at most one marker and turns the other off, so nothing stays lit from
    // an earlier call.
    _settings.GroundType->SetActive(type == EnemyType::Ground);
    _settings.AirType->SetActive(type == EnemyType::Air);
}
