// The terms of the lab screen and the unit encyclopedia (see core/localization_terms.h).
#pragma once

#define TD_LAB_TERMS(TERM)
