// The controls of the battle and the main menu that the tutorial's pointer lands on, each given the steps at
// which content makes it the one to press.
#pragma once

#include "tutorial/tutorial_content.h"

class EnemyLevelDatabaseSettings;
class GameObject;

namespace TutorialPointersSetup {

// The HUD's start, early-call, tower-menu close and ability buttons, and the level's build tiles under
// field/Tiles. Throws std::logic_error when a control the content names is not where the builders put it.
void AddToBattle(GameObject& hud, GameObject& field, const EnemyLevelDatabaseSettings& level,
                 const TutorialPointers& pointers);
// The lab and level tabs of the menu's tab bar, and the steps of the play and buy buttons' pointers.
void AddToMainMenu(GameObject& canvas, const TutorialPointers& pointers);

} // namespace TutorialPointersSetup
