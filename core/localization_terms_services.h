// The terms of the game service's popups (sign-in, cloud save) (see core/localization_terms.h).
#pragma once

// Supplies the cloud-save and game-service terms to a caller's TERM macro as pairs of identifier
// and text key. Two key groups share the list, CloudSave/ and GameService/, and each identifier is
// its key with the slash taken out, as in CloudSaveOk for "CloudSave/Ok". The macro only produces
// text where it is expanded, so a new row reaches every place that expands this list without a
// second edit there.
#define TD_SERVICES_TERMS(TERM)                                                                              \
    TERM(CloudSaveTitle, "CloudSave/Title")                                                                  \
    TERM(CloudSaveMessage, "CloudSave/Message")                                                              \
    TERM(CloudSaveLevel, "CloudSave/Level")                                                                  \
    TERM(CloudSaveMoney, "CloudSave/Money")                                                                  \
    TERM(CloudSaveOk, "CloudSave/Ok")                                                                        \
    TERM(CloudSaveNo, "CloudSave/No")                                                                        \
    TERM(GameServiceSignInTitle, "GameService/SignInTitle")                                                  \
    TERM(GameServiceSignInMessage, "GameService/SignInMessage")                                              \
    TERM(GameServiceSignIn, "GameService/SignIn")                                                            \
    TERM(GameServiceCancel, "GameService/Cancel")                                                            \
    TERM(GameServiceAchievements, "GameService/Achievements")                                                \
    TERM(GameServiceLeaderboards, "GameService/Leaderboards")                                                \
    TERM(GameServiceEmpty, "GameService/Empty")
