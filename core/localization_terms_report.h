// The terms of the battle report (see core/localization_terms.h).
#pragma once

#define TD_REPORT_TERMS(TERM)
