// The terms of the developer panel (see core/localization_terms.h).
#pragma once

#define TD_DEVTOOLS_TERMS(TERM)
