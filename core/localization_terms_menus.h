// The terms of the main menu, its level list, settings and small popups (see core/localization_terms.h).
#pragma once

#define TD_MENU_TERMS(TERM)
