// The terms of the accessibility settings (see core/localization_terms.h).
#pragma once

#define TD_ACCESS_TERMS(TERM) TERM(SettingsColourBlind, "Settings/ColourBlind")
