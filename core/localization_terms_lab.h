// The terms of the lab screen and the unit encyclopedia (see core/localization_terms.h).
#pragma once

// Holds the lab and encyclopedia terms as pairs of identifier and text key, applied one after
// another to the macro given as TERM. The keys fall under Lab/ and Wiki/, and the upgrade
// descriptions sit one level deeper, under Lab/Text/. The expanding code chooses whether a pair
// becomes a name, a string or both. Since both halves of a pair stand in one row, expansions that
// use different halves stay in step when a row is added, moved or removed.
#define TD_LAB_TERMS(TERM)                                                                                   \
    TERM(LabTitle, "Lab/Title")                                                                              \
    TERM(LabBought, "Lab/Bought")                                                                            \
    TERM(LabLocked, "Lab/Locked")                                                                            \
    TERM(LabNoUnlockPrev, "Lab/NoUnlockPrev")                                                                \
    TERM(LabNoEnoughLevel, "Lab/NoEnoughLevel")                                                              \
    TERM(LabNewTower, "Lab/NewTower")                                                                        \
    TERM(LabUpgrade, "Lab/Upgrade")                                                                          \
    TERM(LabNewSkill, "Lab/NewSkill")                                                                        \
    TERM(LabCriticalStrike, "Lab/Text/CriticalStrike")                                                       \
    TERM(LabArmorPenetration, "Lab/Text/ArmorPenetration")                                                   \
    TERM(LabBurn, "Lab/Text/Burn")                                                                           \
    TERM(LabSlow, "Lab/Text/Slow")                                                                           \
    TERM(LabTeleportation, "Lab/Text/Teleportation")                                                         \
    TERM(LabPoisonTime, "Lab/Text/PoisonTimeInc")                                                            \
    TERM(LabDamageInc, "Lab/Text/DamageInc")                                                                 \
    TERM(LabSpeedInc, "Lab/Text/SpeedInc")                                                                   \
    TERM(LabRadiusInc, "Lab/Text/RadiusInc")                                                                 \
    TERM(LabDamageArea, "Lab/Text/DamageArea")                                                               \
    TERM(LabSpeedArea, "Lab/Text/SpeedArea")                                                                 \
    TERM(LabArmorPenetrationArea, "Lab/Text/ArmorPenetrationArea")                                           \
    TERM(LabRadiusAreaInc, "Lab/Text/RadiusAreaInc")                                                         \
    TERM(LabRadiusIncArea, "Lab/Text/RadiusArea")                                                            \
    TERM(LabEnergyAdd, "Lab/Text/EnergyAdd")                                                                 \
    TERM(LabX2SpeedSkill, "Lab/Text/X2SpeedSkill")                                                           \
    TERM(LabX2SpeedSkillUpdate, "Lab/Text/X2SpeedSkillUpdate")                                               \
    TERM(LabX2DamageSkill, "Lab/Text/X2DamageSkill")                                                         \
    TERM(LabX2DamageSkillUpdate, "Lab/Text/X2DamageSkillUpdate")                                             \
    TERM(LabSupportDamage, "Lab/Text/SupportDamage")                                                         \
    TERM(LabSupportSlow, "Lab/Text/SupportSlow")                                                             \
    TERM(WikiTitle, "Wiki/Title")                                                                            \
    TERM(WikiTips, "Wiki/Tips")                                                                              \
    TERM(WikiEnemies, "Wiki/Enemies")                                                                        \
    TERM(WikiNext, "Wiki/Next")                                                                              \
    TERM(WikiNotMet, "Wiki/NotMet")
