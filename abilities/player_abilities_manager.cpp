// The battle's skill flags.
#include "abilities/player_abilities_manager.h"

#include "abilities/ability_title_container.h"

#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"

#include <stdexcept>

// Holds the battle's shared skill state: a flag for each of the two skills, plus the title
// container and the support rectangle. Configure must succeed before either of those is asked for,
// because the getters return them as references.
void PlayerAbilitiesManager::Configure(const Settings& settings) {
    if (!settings.AbilityTitleContainer || !settings.SupportBounds) {
        throw std::invalid_argument("PlayerAbilitiesManager on \"" + GetGameObject().Name() +
                                    "\": the title container and the support bounds are needed");
    }
    _abilityTitleContainer = settings.AbilityTitleContainer;
    _supportBounds = settings.SupportBounds;
}

// SkillButton sets its flag on a click and clears it at set-up and when the run ends.
void PlayerAbilitiesManager::SetActivateSkill(AbilityTypes type, bool value) {
    switch (type) {
    case AbilityTypes::X2SpeedSkill:
        _isSpeedX2SkillActive = value;
        break;
    case AbilityTypes::X2DamageSkill:
        _isDamageX2SkillActive = value;
        break;
    default:
        break;
    }
}
