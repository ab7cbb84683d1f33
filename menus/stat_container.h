// One statistic of a tower or an enemy on a panel: its icon, its title and its value text.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

#include "platform/engine/math/vector2.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class Localization;
class Image;
class Text;

class StatContainer : public Component {
public:
    // The values are compared by the statistics maps of towers and enemies; never renumber them.
    enum class StatType : std::int32_t {
        DamageBallistic = 0,
        DamageEnergy = 1,
        DamageUniversal = 2,
        Speed = 3,
        Radius = 4,
        AuraRadius = 5,
        SlowDamage = 6,
        EnemyBallisticArmor = 7,
        EnemyEnergyArmor = 8,
        EnemySpeed = 9,
        Price = 10,
        EnemyType = 11,
    };

    // A tower's or an enemy's statistics in display order: type -> (value, multiplier).
    using Stats = std::vector<std::pair<StatType, Vector2>>;

    // Editor values: sprite ids, localised title terms and the three widgets.
    struct Settings {
        std::string DamageBallisticIco, DamageEnergyIco, DamageUniversalIco, SpeedIco, RadiusIco,
            AuraRadiusIco, SlowDamageIco, EnemyBallisticArmorIco, EnemyEnergyArmorIco, EnemySpeedIco,
            PriceIco, EnemyTypeGroundIco, EnemyTypeAirIco;
        // Terms of the statistics' titles, shown in the current language.
        std::string DamageText, SpeedText, RadiusText, AuraRadiusText, SlowDamageText, EnemyArmorText,
            EnemySpeedText, RewardText, EnemyTypeText;
        Image* Ico = nullptr;
        Text* Title = nullptr;
        Text* Value = nullptr;
    };
    // Throws std::invalid_argument for a missing widget.
    void Configure(const Settings& settings);
    void Inject(const Container& container) override;

    // Shows the statistic; a multiplier other than 1 is written before the value, as in 2x12.
    void Set(StatType type, float value, int valueMultiplier);
    StatType Type() const { return _type; }

    // One decimal when the first decimal is not 0 (2.5, 2.96 -> 3.0), a whole number otherwise (3.04 -> 3).
    static std::string FormatValue(float value);

private:
    Settings _settings;
    ObjectRef<Image> _ico;
    ObjectRef<Text> _title;
    ObjectRef<Text> _value;
    StatType _type = StatType::DamageBallistic;
    const Localization* _localization = nullptr;
};
