// Names of the tutorial steps, for the log and for content.
#include "tutorial/tutorial_step.h"

#include <array>

namespace {

// Turns steps into names and back, using a step's number as its index in one table. The names must
// therefore keep the enumeration's order without gaps: BuildTower_0 is 6 and sits at index 6.
constexpr std::array<std::string_view, 40> StepNames = {
    "Welcome_0",          "Welcome_1",          "Welcome_2",       "CloseBigMessage_0", "ShowBuildTile_0",
    "ShowTowerMenu_0",    "BuildTower_0",       "ShowStartWave_0", "StartWave_0",       "DestroyWave_0",
    "ShowTowerMenu_1",    "BuildTower_1",       "StartWave_1",     "DestroyWave_1",     "ShowTowerMenu_2",
    "BuildTower_2",       "StartWave_2",        "DestroyWave_2",   "GetLevelReward_0",  "ShowMainMenu_0",
    "ShowUpdateButton_0", "ShowBattleToggle_0", "ShowPlay_0",      "LoadLevel_1",       "ShowBuildTile_1",
    "ShowTowerMenu_3",    "BuildTower_3",       "BuildTower_4",    "CloseTowerMenu_4",  "ShowStartWave_1",
    "StartWave_3",        "DestroyWave_3",      "ShowTowerMenu_4", "BuildTower_5",      "StartWave_4",
    "DestroyWave_4",      "StartWave_5",        "DestroyWave_5",   "GetLevelReward_1",  "Complite",
};

} // namespace

std::string_view TutorialStepName(TutorialStep step) {
    // A negative step becomes a huge unsigned index, so the single upper bound catches it as well
    // as 40 and above.
    const auto index = static_cast<std::size_t>(step);
    return index < StepNames.size() ? StepNames[index] : std::string_view("Unknown");
}

bool TryParseTutorialStep(std::string_view name, TutorialStep& step) {
    for (std::size_t i = 0; i < StepNames.size(); ++i) {
        // The match is exact, including case; when none is found, step keeps the caller's value.
        if (StepNames[i] == name) {
            step = static_cast<TutorialStep>(i);
            return true;
        }
    }
    return false;
}
