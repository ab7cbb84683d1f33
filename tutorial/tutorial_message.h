// One message of the tutorial: what a step says when it becomes current, and how.
#pragma once

#include "tutorial/tutorial_step.h"

#include <cstdint>
#include <string>

enum class TutorialMessageType : std::int32_t {
    Big = 0,   // the big message popup with the presenter
    Mini = 1,  // the small message sliding in from the side
    Close = 2, // close both
};

struct TutorialMessage {
    TutorialStep Step = TutorialStep::Welcome_0;
    TutorialMessageType Type = TutorialMessageType::Big;
    std::string Text;  // a term of the localisation tables; its translation is shown
    std::string Scene; // empty: any scene; otherwise only while the level being played has this scene
    bool AutoNextStep = false;
};
