// Icon, title and value text of one statistic.
#include "menus/stat_container.h"

#include "core/localized_text.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math/mathf.h"
#include "platform/services/localization.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <fmt/format.h>

#include <stdexcept>

// Turns a statistic's type and number into an icon, a translated title and a value text on three
// widgets. Configure must come before Set, which uses the widgets without checking them. Set picks
// the sprite and title by type, then FormatValue writes the number, and a suffix and a multiplier
// go around it. Set ends by activating the object, which StatsPanel relies on to tell used
// containers from free ones.
void StatContainer::Configure(const Settings& settings) {
    if (!settings.Ico || !settings.Title || !settings.Value) {
        throw std::invalid_argument("StatContainer on \"" + GetGameObject().Name() +
                                    "\": the icon, title and value texts are all needed");
    }
    _settings = settings;
    _ico = settings.Ico;
    _title = settings.Title;
    _value = settings.Value;
}

void StatContainer::Inject(const Container& container) {
    _localization = container.TryResolve<Localization>();
}

std::string StatContainer::FormatValue(float value) {
    // The cast truncates, so only the first decimal counts: 12.5 gives 125, whose last digit 5
    // picks the decimal form, while 0.07 gives 0 and is written as a whole 0.
    if (static_cast<int>(value * 10.0f) % 10 != 0) {
        return fmt::format("{:.1f}", value);
    }
    return std::to_string(Mathf::RoundToInt(value));
}

void StatContainer::Set(StatType type, float value, int valueMultiplier) {
    _type = type;
    const Settings& s = _settings;
    std::string suffix;
    const auto show = [&](const std::string& ico, const std::string& title) {
        _ico->SetSprite(ico);
        _title->SetText(Translated(_localization, title));
    };
    switch (type) {
    case StatType::DamageBallistic:
        show(s.DamageBallisticIco, s.DamageText);
        break;
    case StatType::DamageEnergy:
        show(s.DamageEnergyIco, s.DamageText);
        break;
    case StatType::DamageUniversal:
        show(s.DamageUniversalIco, s.DamageText);
        break;
    case StatType::Speed:
        show(s.SpeedIco, s.SpeedText);
        break;
    case StatType::Radius:
        show(s.RadiusIco, s.RadiusText);
        break;
    case StatType::AuraRadius:
        show(s.AuraRadiusIco, s.AuraRadiusText);
        break;
    case StatType::SlowDamage:
        show(s.SlowDamageIco, s.SlowDamageText);
        break;
    case StatType::EnemyBallisticArmor:
        show(s.EnemyBallisticArmorIco, s.EnemyArmorText);
        // The sign follows the formatted number, so an armour of 30 reads 30%.
        suffix = "%";
        break;
    case StatType::EnemyEnergyArmor:
        show(s.EnemyEnergyArmorIco, s.EnemyArmorText);
        suffix = "%";
        break;
    case StatType::EnemySpeed:
        show(s.EnemySpeedIco, s.EnemySpeedText);
        break;
    case StatType::Price:
        show(s.PriceIco, s.RewardText);
        break;
    case StatType::EnemyType:
        // The value is the enemy type: 1 air, otherwise ground.
        show(static_cast<int>(value) == 1 ? s.EnemyTypeAirIco : s.EnemyTypeGroundIco, s.EnemyTypeText);
        // The icon alone tells the kind, so the number is hidden; returning here skips the code
        // below that would show it again.
        _value->GetGameObject().SetActive(false);
        GetGameObject().SetActive(true);
        return;
    }
    const std::string text = FormatValue(value) + suffix;
    _value->SetText(valueMultiplier == 1 ? text : fmt::format("{0}x{1}", valueMultiplier, text));
    // A reused container may have shown an EnemyType before, which left its value text hidden.
    _value->GetGameObject().SetActive(true);
    GetGameObject().SetActive(true);
}
