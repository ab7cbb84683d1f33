// The terms of the game service's popups (sign-in, cloud save) (see core/localization_terms.h).
#pragma once

#define TD_SERVICES_TERMS(TERM)
