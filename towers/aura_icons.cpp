// Aura icons over a tower.
#include "towers/aura_icons.h"

#include "towers/tower_abilities.h"
#include "towers/tower_controller.h"
#include "towers/tower_values.h"

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

#include <algorithm>
#include <stdexcept>

// Turns the list of towers whose auras cover a tower into a row of icons. Set gathers one ability
// per aura type into _aura, then places and lights the matching icons, while Show and Close switch
// the whole row. Configure has to come first, because Set uses all four icons without checking
// them.
void AuraIcons::Configure(const Settings& settings) {
    if (!settings.DamageAura || !settings.SpeedAura || !settings.RadiusAura || !settings.ArmorAura) {
        throw std::invalid_argument("AuraIcons on \"" + GetGameObject().Name() +
                                    "\": the damage, speed, radius and armour icons are all needed");
    }
    _damageAura = settings.DamageAura;
    _speedAura = settings.SpeedAura;
    _radiusAura = settings.RadiusAura;
    _armorAura = settings.ArmorAura;
    _distIco = settings.DistIco;
    _aura.reserve(10);
}

void AuraIcons::Show() {
    GetGameObject().SetActive(true);
}

void AuraIcons::Close() {
    GetGameObject().SetActive(false);
}

void AuraIcons::Set(const std::vector<TowerController*>& towers) {
    _aura.clear();
    // All icons go dark first, so an aura lost since the last call leaves none behind; an empty
    // list ends with no icon lit.
    for (GameObject* icon : {_damageAura, _speedAura, _radiusAura, _armorAura}) {
        icon->SetActive(false);
    }
    // An aura tower lends its own upgrades, never the ones it borrows itself.
    for (const TowerController* tower : towers) {
        for (const std::shared_ptr<TowerAbilities>& ability : tower->ParametersBase().Abilities) {
            const bool shown = std::ranges::any_of(_aura, [&](const std::shared_ptr<TowerAbilities>& seen) {
                return seen->Type() == ability->Type();
            });
            if (TowerValues::IsAuraType(ability->Type()) && !shown) {
                _aura.push_back(ability);
            }
        }
    }
    // Centres the row on zero: three auras at 0.54 start at -0.54, then 0 and 0.54. The size
    // becomes an int before 1 is taken off, since an unsigned 0 - 1 would wrap to a huge number.
    float x = -_distIco * 0.5f * static_cast<float>(static_cast<int>(_aura.size()) - 1);
    for (const std::shared_ptr<TowerAbilities>& ability : _aura) {
        GameObject* icon = IconOf(*ability);
        icon->GetTransform().SetLocalPosition(Vector3(x, 0.0f, 0.0f));
        icon->SetActive(true);
        x += _distIco;
    }
}

GameObject* AuraIcons::IconOf(const TowerAbilities& ability) const {
    switch (ability.Type()) {
    case AbilityTypes::DamageArea:
        return _damageAura;
    case AbilityTypes::SpeedArea:
        return _speedAura;
    case AbilityTypes::RadiusArea:
        return _radiusAura;
    // Whatever other type Set lets through gets the armour icon, so a new aura type needs its own
    // case.
    default:
        return _armorAura;
    }
}
