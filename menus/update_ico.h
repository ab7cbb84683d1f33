// The icon of a tower, an enemy or an upgrade type, with the tower's chain level as stars and markers for
// the enemy kinds it can attack.
#pragma once

#include "battle/enemy_type.h"
#include "progression/ability_types.h"
#include "towers/tower_parameters.h"

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/template.h"

#include <string>
#include <vector>

class Container;
class GameObject;
class Image;
class TowerGroupsDatabase;
class Transform;
struct EnemyParameters;

class UpdateIco : public Component {
public:
    // Editor values: the widgets and one sprite id per upgrade type.
    struct Settings {
        Image* Ico = nullptr;
        Transform* LevelContainer = nullptr;
        Template LevelStarTemplate; // a copy: it carries its builder
        GameObject* AirType = nullptr;
        GameObject* GroundType = nullptr;
        std::string CriticalStrikeIco, ArmorPenetrationIco, BurnIco, SlowIco, TeleportationIco, PoisonTimeIco,
            DamageIncIco, SpeedIncIco, RadiusIncIco, DamageAreaIco, SpeedAreaIco, ArmorPenetrationAreaIco,
            RadiusIncAreaIco, RadiusAreaIncIco, EnergyAddIco, X2SpeedSkillIco, X2DamageSkillIco,
            SupportDamageIco, SupportSlowIco;
    };
    // Throws std::invalid_argument for a missing widget.
    void Configure(const Settings& settings);
    void Inject(const Container& container) override;

    void SetUpdate(const TowerParameters& parameters) { Set(parameters); }
    void SetTowerWithoutPrice(const TowerParameters& parameters) { Set(parameters); }
    void Set(const TowerParameters& parameters);
    void Set(const EnemyParameters& enemy);
    // A type without an icon of its own leaves the icon as it is.
    void Set(AbilityTypes type);
    bool IsMax() const { return false; }

    // Shows the first `level` stars, making the missing ones.
    void SetLevel(int level);
    // Air and ground markers; water has none.
    void SetTypes(const std::vector<EnemyType>& types);
    void SetType(EnemyType type);

    const TowerParameters& Parameters() const { return _parameters; }

private:
    const Container* _container = nullptr;
    const TowerGroupsDatabase* _towerGroupsDatabase = nullptr;
    Settings _settings;
    ObjectRef<Image> _ico;
    TowerParameters _parameters;
};
