// The terms of the developer panel (see core/localization_terms.h).
#pragma once

// Pairs each developer-panel term's C++ identifier with its quoted text key and passes the pairs,
// in listed order, to whatever macro the caller names as TERM. Nothing is declared until
// TD_DEVTOOLS_TERMS is expanded, so the expanding code decides what a pair becomes. A TERM that
// keeps its first argument yields a list of names, and one that keeps the second yields the
// matching keys at the same positions. In this list the identifier is the key without its slash,
// as in DevtoolsAdd and "Devtools/Add".
#define TD_DEVTOOLS_TERMS(TERM)                                                                              \
    TERM(DevtoolsTitle, "Devtools/Title")                                                                    \
    TERM(DevtoolsPlayerMoney, "Devtools/PlayerMoney")                                                        \
    TERM(DevtoolsBattleMoney, "Devtools/BattleMoney")                                                        \
    TERM(DevtoolsPlayerLevel, "Devtools/PlayerLevel")                                                        \
    TERM(DevtoolsAdd, "Devtools/Add")                                                                        \
    TERM(DevtoolsLevelRecord, "Devtools/LevelRecord")                                                        \
    TERM(DevtoolsDelete, "Devtools/Delete")                                                                  \
    TERM(DevtoolsLabUpgrades, "Devtools/LabUpgrades")                                                        \
    TERM(DevtoolsDeleteOne, "Devtools/DeleteOne")                                                            \
    TERM(DevtoolsClearAll, "Devtools/ClearAll")                                                              \
    TERM(DevtoolsNewMarks, "Devtools/NewMarks")                                                              \
    TERM(DevtoolsBattle, "Devtools/Battle")                                                                  \
    TERM(DevtoolsLose, "Devtools/Lose")                                                                      \
    TERM(DevtoolsWin, "Devtools/Win")                                                                        \
    TERM(DevtoolsNoLabUpgrades, "Devtools/NoLabUpgrades")                                                    \
    TERM(DevtoolsTimers, "Devtools/Timers")                                                                  \
    TERM(DevtoolsEnergyAds, "Devtools/EnergyAds")                                                            \
    TERM(DevtoolsDailyBonus, "Devtools/DailyBonus")                                                          \
    TERM(DevtoolsBonusSoon, "Devtools/BonusSoon")                                                            \
    TERM(DevtoolsTutorial, "Devtools/Tutorial")                                                              \
    TERM(DevtoolsReset, "Devtools/Reset")                                                                    \
    TERM(DevtoolsFirstReward, "Devtools/FirstReward")                                                        \
    TERM(DevtoolsSecondLevel, "Devtools/SecondLevel")                                                        \
    TERM(DevtoolsComplete, "Devtools/Complete")                                                              \
    TERM(DevtoolsAdverts, "Devtools/Adverts")                                                                \
    TERM(DevtoolsLoadInterstitial, "Devtools/LoadInterstitial")                                              \
    TERM(DevtoolsShowInterstitial, "Devtools/ShowInterstitial")                                              \
    TERM(DevtoolsLoadRewarded, "Devtools/LoadRewarded")                                                      \
    TERM(DevtoolsShowRewarded, "Devtools/ShowRewarded")                                                      \
    TERM(DevtoolsServices, "Devtools/Services")                                                              \
    TERM(DevtoolsLeaderboards, "Devtools/Leaderboards")                                                      \
    TERM(DevtoolsAchievements, "Devtools/Achievements")                                                      \
    TERM(DevtoolsCloudSave, "Devtools/CloudSave")                                                            \
    TERM(DevtoolsSave, "Devtools/Save")                                                                      \
    TERM(DevtoolsLoad, "Devtools/Load")
