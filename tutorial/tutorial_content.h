// The tutorial as content gives it: the service's messages, lists and rules, and which controls the pointer
// lands on at which steps.
#pragma once

#include "tutorial/tutorial_manager.h"

#include <string>
#include <utility>
#include <vector>

// A build tile of one level that the pointer lands on; tiles are named by their place in the level's list.
struct TutorialTilePointer {
    std::string Level;
    int Tile = 0;
    TutorialManager::Steps Steps;
};

// The steps at which each control the tutorial may point at is the target. Tower buttons, the play button
// and the lab's buy button are pointed at by the components that own them, when their rule or list says so,
// and may also be named here.
struct TutorialPointers {
    TutorialManager::Steps StartWave, StartWaveForce, TowerMenuClose, X2DamageSkill, X2SpeedSkill,
        SupportDamage, SupportSlow, LabTab, BattleTab, Play, LabBuy;
    std::vector<TutorialTilePointer> BuildTiles;
};

struct TutorialContent {
    TutorialManager::Settings Manager;
    TutorialPointers Pointers;
};

// The service's step lists with the names content gives them.
inline std::vector<std::pair<const char*, TutorialManager::Steps*>>
TutorialStepLists(TutorialManager::Settings& s) {
    return {{"lockTilesSteps", &s.LockTilesSteps},
            {"hideRoadSteps", &s.HideRoadSteps},
            {"showRoadImmediatelySteps", &s.ShowRoadImmediatelySteps},
            {"ignoreCreateEnemiesSteps", &s.IgnoreCreateEnemiesSteps},
            {"cameraActiveSteps", &s.CameraActiveSteps},
            {"buildTowerSteps", &s.BuildTowerSteps},
            {"startWaveSteps", &s.StartWaveSteps},
            {"destroyWaveSteps", &s.DestroyWaveSteps},
            {"hideTowerMenuSteps", &s.HideTowerMenuSteps},
            {"winMenuSteps", &s.WinMenuSteps},
            {"hideInterfaceSafeAreaSteps", &s.HideInterfaceSafeAreaSteps},
            {"hideInterfaceBottomSteps", &s.HideInterfaceBottomSteps},
            {"showInterfaceSafeAreaSteps", &s.ShowInterfaceSafeAreaSteps},
            {"showInterfaceBottomSteps", &s.ShowInterfaceBottomSteps},
            {"showMainMenuSteps", &s.ShowMainMenuSteps},
            {"showLabMenuSteps", &s.ShowLabMenuSteps},
            {"buyUpdatesSteps", &s.BuyUpdatesSteps},
            {"showBattleMenuSteps", &s.ShowBattleMenuSteps},
            {"playSteps", &s.PlaySteps}};
}

// The pointer lists of the controls with the names content gives them.
inline std::vector<std::pair<const char*, TutorialManager::Steps*>>
TutorialPointerLists(TutorialPointers& p) {
    return {{"startWave", &p.StartWave},
            {"startWaveForce", &p.StartWaveForce},
            {"towerMenuClose", &p.TowerMenuClose},
            {"x2DamageSkill", &p.X2DamageSkill},
            {"x2SpeedSkill", &p.X2SpeedSkill},
            {"supportDamage", &p.SupportDamage},
            {"supportSlow", &p.SupportSlow},
            {"labTab", &p.LabTab},
            {"battleTab", &p.BattleTab},
            {"play", &p.Play},
            {"labBuy", &p.LabBuy}};
}
