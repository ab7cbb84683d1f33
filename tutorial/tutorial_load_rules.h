// A stored step replaced by another when loaded, so a player who quit mid-battle resumes at a sensible point.
#pragma once

#include "tutorial/tutorial_step.h"

struct TutorialLoadRules {
    TutorialStep LoadedStep = TutorialStep::Welcome_0;
    TutorialStep RealStep = TutorialStep::Welcome_0;
};
