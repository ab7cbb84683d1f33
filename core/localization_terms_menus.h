// The terms of the main menu, its level list, settings and small popups (see core/localization_terms.h).
#pragma once

// Gathers the terms of the main menu and the windows reached around it into one list that calls
// the caller's TERM macro with an identifier and a text key for each row. The part of the key
// before the slash groups the rows: Menu, Levels, Settings, Exit, ComingSoon, Authors and
// LanguageMenu. The identifier repeats that group in front of the entry's own name, which keeps
// entries such as ExitTitle and AuthorsTitle apart when an expansion turns them into C++ names in
// one scope.
#define TD_MENU_TERMS(TERM)                                                                                  \
    TERM(MenuLevels, "Menu/Levels")                                                                          \
    TERM(MenuLab, "Menu/Lab")                                                                                \
    TERM(MenuWiki, "Menu/Wiki")                                                                              \
    TERM(MenuSettings, "Menu/Settings")                                                                      \
    TERM(MenuDailyBonus, "Menu/DailyBonus")                                                                  \
    TERM(MenuDailyBonusText, "Menu/DailyBonusText")                                                          \
    TERM(LevelsTitle, "Levels/Title")                                                                        \
    TERM(LevelsLevel, "Levels/Level")                                                                        \
    TERM(LevelsScores, "Levels/Scores")                                                                      \
    TERM(LevelsPlay, "Levels/Play")                                                                          \
    TERM(LevelsLocked, "Levels/Locked")                                                                      \
    TERM(SettingsTitle, "Settings/Title")                                                                    \
    TERM(SettingsSignIn, "Settings/SignIn")                                                                  \
    TERM(SettingsSignOut, "Settings/SignOut")                                                                \
    TERM(SettingsEffects, "Settings/Effects")                                                                \
    TERM(SettingsMusic, "Settings/Music")                                                                    \
    TERM(SettingsLanguage, "Settings/Language")                                                              \
    TERM(SettingsCredits, "Settings/Credits")                                                                \
    TERM(SettingsAchievements, "Settings/Achievements")                                                      \
    TERM(SettingsPlayerId, "Settings/PlayerId")                                                              \
    TERM(SettingsVersion, "Settings/Version")                                                                \
    TERM(ExitTitle, "Exit/Title")                                                                            \
    TERM(ExitMessage, "Exit/Message")                                                                        \
    TERM(ExitYes, "Exit/Yes")                                                                                \
    TERM(ExitNo, "Exit/No")                                                                                  \
    TERM(ComingSoonTitle, "ComingSoon/Title")                                                                \
    TERM(ComingSoonMessage, "ComingSoon/Message")                                                            \
    TERM(ComingSoonOk, "ComingSoon/Ok")                                                                      \
    TERM(AuthorsTitle, "Authors/Title")                                                                      \
    TERM(AuthorsDesign, "Authors/Design")                                                                    \
    TERM(AuthorsSound, "Authors/Sound")                                                                      \
    TERM(AuthorsFont, "Authors/Font")                                                                        \
    TERM(AuthorsThanks, "Authors/Thanks")                                                                    \
    TERM(LanguageMenuTitle, "LanguageMenu/Title")
