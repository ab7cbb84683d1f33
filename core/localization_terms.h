// The terms the game's code shows, by name, so code asks for Terms::WinMenuTitle rather than a string it
// could mistype. The content check holds this list against the tables: each must be in en.json, and an
// English term neither here nor named by content is reported unused. Content names its own terms by id
// (below).
#pragma once

#include "core/localization_terms_access.h"
#include "core/localization_terms_devtools.h"
#include "core/localization_terms_lab.h"
#include "core/localization_terms_menus.h"
#include "core/localization_terms_report.h"
#include "core/localization_terms_services.h"
#include "core/localization_terms_tutorial.h"

#include <span>
#include <string>
#include <string_view>

// Holds terms as macro lists in which an entry pairs a constant's name with its key in the tables,
// and TERM is whatever macro the user of the list passes in. Expanded below, the lists declare the
// constants; expanded again in the source file, they fill the array behind CodeTerms, which the
// content check walks. One entry therefore gives both the constant and its check. Terms named by
// content are built at run time from ids by the functions at the end. Each line of a list but the
// last must end in a backslash, or the macro stops there.
#define TD_CODE_TERMS(TERM)                                                                                  \
    TERM(Language, "Language")                                                                               \
    TERM(CommonContinue, "Common/Continue")                                                                  \
    TERM(CommonRestart, "Common/Restart")                                                                    \
    TERM(CommonExit, "Common/Exit")                                                                          \
    TERM(CommonClose, "Common/Close")                                                                        \
    TERM(TowerMenuBuildTower, "TowerMenu/BuildTower")                                                        \
    TERM(TowerMenuMax, "TowerMenu/Max")                                                                      \
    TERM(StatsDamage, "Stats/Damage")                                                                        \
    TERM(StatsFireRate, "Stats/FireRate")                                                                    \
    TERM(StatsRange, "Stats/Range")                                                                          \
    TERM(StatsAuraRange, "Stats/AuraRange")                                                                  \
    TERM(StatsSlow, "Stats/Slow")                                                                            \
    TERM(StatsArmour, "Stats/Armour")                                                                        \
    TERM(StatsSpeed, "Stats/Speed")                                                                          \
    TERM(StatsReward, "Stats/Reward")                                                                        \
    TERM(StatsType, "Stats/Type")                                                                            \
    TERM(GameMenuTitle, "GameMenu/Title")                                                                    \
    TERM(LoseMenuTitle, "LoseMenu/Title")                                                                    \
    TERM(LoseMenuMessage, "LoseMenu/Message")                                                                \
    TERM(LoseMenuAdLives, "LoseMenu/AdLives")                                                                \
    TERM(WinMenuTitle, "WinMenu/Title")                                                                      \
    TERM(WinMenuAdBonus, "WinMenu/AdBonus")                                                                  \
    TERM(WinMenuNextLevel, "WinMenu/NextLevel")                                                              \
    TERM(ResetEnergyTitle, "ResetEnergy/Title")                                                              \
    TERM(ResetEnergyMessage, "ResetEnergy/Message")                                                          \
    TERM(ResetEnergyWatch, "ResetEnergy/Watch")                                                              \
    TERM(PushRewardTitle, "PushReward/Title")                                                                \
    TERM(PushRewardTake, "PushReward/Take")                                                                  \
    TERM(DailyBonusNote, "DailyBonus/Note")                                                                  \
    TERM(DailyBonusTimer, "DailyBonus/Timer")                                                                \
    TERM(DailyBonusReady, "DailyBonus/Ready")                                                                \
    TERM(NotificationReturnTitle, "Notification/ReturnTitle")                                                \
    TERM(NotificationReturnText, "Notification/ReturnText")                                                  \
    TERM(NotificationDailyTitle, "Notification/DailyTitle")                                                  \
    TERM(NotificationChannelName, "Notification/ChannelName")                                                \
    TERM(NotificationChannelDescription, "Notification/ChannelDescription")                                  \
    TERM(ErrorWentWrong, "Error/WentWrong")                                                                  \
    TERM(WinMenuNewUpgrades, "WinMenu/NewUpgrades")                                                          \
    TERM(SponsorTitle, "Sponsor/Title")                                                                      \
    TERM(SponsorMessage, "Sponsor/Message")                                                                  \
    TERM(SponsorRewardIn, "Sponsor/RewardIn")                                                                \
    TERM(SponsorSkip, "Sponsor/Skip")                                                                        \
    TERM(AbilityDamageX2, "Ability/DamageX2")                                                                \
    TERM(AbilitySpeedX2, "Ability/SpeedX2")                                                                  \
    TERM(AbilityWait, "Ability/Wait")                                                                        \
    TERM(BonusMenuTitle, "BonusMenu/Title")                                                                  \
    TERM(BonusMenuMoney, "BonusMenu/Money")                                                                  \
    TERM(BonusMenuLives, "BonusMenu/Lives")                                                                  \
    TERM(BonusMenuDamageX2, "BonusMenu/DamageX2")                                                            \
    TERM(BonusMenuSpeedX2, "BonusMenu/SpeedX2")                                                              \
    TERM(BonusMenuSupportDamage, "BonusMenu/SupportDamage")                                                  \
    TERM(BonusMenuSupportSlow, "BonusMenu/SupportSlow")                                                      \
    TERM(BonusMenuFree, "BonusMenu/Free")

namespace Terms {
// Turns TERM(StatsSlow, "Stats/Slow") into a string_view constant StatsSlow holding "Stats/Slow".
// The semicolon is part of the macro because the entries follow one another with nothing between
// them. Being inline, a constant is one object across all the source files that include this
// header, and it views a string literal, so it can be kept or passed on without a copy. This
// helper is undefined after use, but the lists must stay defined, since the source file expands
// them again.
#define TD_DECLARE_TERM(name, key) inline constexpr std::string_view name = key;
// The eight lists declare into one namespace, so a name must be unique across all of them: a
// repeat stops the build as a redefinition, while a repeated key under another name compiles. A
// list added here must also be added to the array in the source file. Without that its constants
// would still work in code, but the content check would not know them: a key absent from English
// would go unnoticed, and one present there would be reported unused unless content named it.
TD_CODE_TERMS(TD_DECLARE_TERM)
TD_MENU_TERMS(TD_DECLARE_TERM)
TD_LAB_TERMS(TD_DECLARE_TERM)
TD_TUTORIAL_TERMS(TD_DECLARE_TERM)
TD_SERVICES_TERMS(TD_DECLARE_TERM)
TD_DEVTOOLS_TERMS(TD_DECLARE_TERM)
TD_REPORT_TERMS(TD_DECLARE_TERM)
TD_ACCESS_TERMS(TD_DECLARE_TERM)
#undef TD_DECLARE_TERM

// Every term above and of the other lists, in order.
std::span<const std::string_view> CodeTerms();

// The name of a tower (by its content id, e.g. "laser_3_twin"), of an enemy kind, and a tip's text (by its
// Tips name, e.g. "CameraMove").
std::string TowerName(std::string_view towerId);
// Puts "Enemy/" before the id, so an enemy with the id "tank" needs the English term Enemy/tank.
// The id is not looked up: an unknown one still gives a string, and it is the content check that
// finds the term absent from the table. Changing the prefix means renaming the matching keys in
// every table.
std::string EnemyName(std::string_view enemyId);
// Returns the term to look up, not the text a player reads: "CameraMove" gives "Tip/CameraMove".
// The name goes in unchanged and table keys are compared exactly, so a different capital letter
// makes a different term.
std::string TipText(std::string_view tipName);
// The title the game service's screens show for an achievement and a leaderboard, by the id content gives it
// (a level's "achievementId" and "leaderboardId", a tower's "buildAchievementId").
std::string AchievementTitle(std::string_view achievementId);
// The prefixes keep the two kinds apart, so one id may serve both: "level_1" gives
// Achievement/level_1 here above and Leaderboard/level_1. An empty id would give the bare prefix,
// which is why the content check tests for an empty id before it asks for either title.
std::string LeaderboardTitle(std::string_view leaderboardId);
} // namespace Terms
