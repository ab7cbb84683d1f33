// While its step is current, the tower button of its tower moves the tutorial on and points at itself.
#pragma once

#include "tutorial/tutorial_step.h"

#include <cstdint>

struct TowerButtonTutorialRules {
    ::TutorialStep TutorialStep = ::TutorialStep::Welcome_0;
    std::int32_t TowerHashCode = 0; // the tower whose button the rule is for
};
