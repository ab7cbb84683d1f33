// The terms of the tutorial's messages and presenter (see core/localization_terms.h).
#pragma once

#define TD_TUTORIAL_TERMS(TERM) TERM(TutorialTapToContinue, "Tutorial/TapToContinue")
