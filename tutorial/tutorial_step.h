// The tutorial's steps in the order a new player goes through them; Complite means finished.
#pragma once

#include <cstdint>
#include <string_view>

enum class TutorialStep : std::int32_t {
    Welcome_0 = 0,
    Welcome_1 = 1,
    Welcome_2 = 2,
    CloseBigMessage_0 = 3,
    ShowBuildTile_0 = 4,
    ShowTowerMenu_0 = 5,
    BuildTower_0 = 6,
    ShowStartWave_0 = 7,
    StartWave_0 = 8,
    DestroyWave_0 = 9,
    ShowTowerMenu_1 = 10,
    BuildTower_1 = 11,
    StartWave_1 = 12,
    DestroyWave_1 = 13,
    ShowTowerMenu_2 = 14,
    BuildTower_2 = 15,
    StartWave_2 = 16,
    DestroyWave_2 = 17,
    GetLevelReward_0 = 18,
    ShowMainMenu_0 = 19,
    ShowUpdateButton_0 = 20,
    ShowBattleToggle_0 = 21,
    ShowPlay_0 = 22,
    LoadLevel_1 = 23,
    ShowBuildTile_1 = 24,
    ShowTowerMenu_3 = 25,
    BuildTower_3 = 26,
    BuildTower_4 = 27,
    CloseTowerMenu_4 = 28,
    ShowStartWave_1 = 29,
    StartWave_3 = 30,
    DestroyWave_3 = 31,
    ShowTowerMenu_4 = 32,
    BuildTower_5 = 33,
    StartWave_4 = 34,
    DestroyWave_4 = 35,
    StartWave_5 = 36,
    DestroyWave_5 = 37,
    GetLevelReward_1 = 38,
    Complite = 39,
};

std::string_view TutorialStepName(TutorialStep step);
// The step with that name; false when there is none (content errors name the bad value).
bool TryParseTutorialStep(std::string_view name, TutorialStep& step);
