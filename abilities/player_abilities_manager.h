// The battle's skill flags, read by enemies (double damage) and turret towers (double fire rate), the slots
// the skill titles show in, and the part of the screen where air support may be called.
#pragma once

#include "progression/ability_types.h"

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

class AbilityTitleContainer;
class RectTransform;

class PlayerAbilitiesManager : public Component {
public:
    // Editor values; set before the object wakes.
    struct Settings {
        ::AbilityTitleContainer* AbilityTitleContainer = nullptr;
        RectTransform* SupportBounds = nullptr; // air support is called only over this rectangle
    };
    // Throws std::invalid_argument for a missing part.
    void Configure(const Settings& settings);

    ::AbilityTitleContainer& AbilityTitleContainer() const { return *_abilityTitleContainer; }
    RectTransform& SupportBounds() const { return *_supportBounds; }
    bool IsDamageX2SkillActive() const { return _isDamageX2SkillActive; }
    bool IsSpeedX2SkillActive() const { return _isSpeedX2SkillActive; }

    // Kinds other than the two skills are ignored.
    void SetActivateSkill(AbilityTypes type, bool value);

private:
    ObjectRef<::AbilityTitleContainer> _abilityTitleContainer;
    ObjectRef<RectTransform> _supportBounds;
    bool _isDamageX2SkillActive = false;
    bool _isSpeedX2SkillActive = false;
};
