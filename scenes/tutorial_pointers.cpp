// Pointer activators on the controls the tutorial leads the player through.
#include "scenes/tutorial_pointers.h"

#include "battle/enemy_level_database_settings.h"
#include "tutorial/tutor_point_activator.h"

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

#include <fmt/format.h>

#include <stdexcept>

namespace {

GameObject& Part(GameObject& root, const std::string& path) {
    // The path is resolved from the given root. A miss throws with both names, so a control moved
    // or renamed in a builder fails at setup rather than leaving a tutorial step without its
    // target.
    Transform* found = root.GetTransform().Find(path);
    if (!found) {
        throw std::logic_error(fmt::format("tutorial pointers: \"{}\" has no \"{}\"", root.Name(), path));
    }
    return found->GetGameObject();
}

// The control's own activator, made on first use: the tutorial's lock compares the pressed object with it.
void Point(GameObject& control, const TutorialManager::Steps& steps) {
    TutorPointActivator* activator = control.GetComponent<TutorPointActivator>();
    if (!activator) {
        activator = &control.AddComponent<TutorPointActivator>();
    }
    // Runs for a reused activator too, so two tile entries with the same level and tile both
    // configure one component.
    activator->Configure(steps);
}

} // namespace

namespace TutorialPointersSetup {

void AddToBattle(GameObject& hud, GameObject& field, const EnemyLevelDatabaseSettings& level,
                 const TutorialPointers& pointers) {
    Point(Part(hud, "Bottom/SpeedControls/StartWave"), pointers.StartWave);
    Point(Part(hud, "Bottom/WaveForce/Button"), pointers.StartWaveForce);
    Point(Part(hud, "TowerMenu/Wrapper/Panel/Header/Close"), pointers.TowerMenuClose);
    Point(Part(hud, "Bottom/Abilities/DamageX2"), pointers.X2DamageSkill);
    Point(Part(hud, "Bottom/Abilities/SpeedX2"), pointers.X2SpeedSkill);
    // The pairs carry pointers to the step lists to avoid copying them. The names are plain
    // character pointers, hence the std::string in the path below.
    for (const auto& [name, steps] : {std::pair{"SupportDamage", &pointers.SupportDamage},
                                      std::pair{"SupportSlow", &pointers.SupportSlow}}) {
        // The support buttons are optional: a HUD without one is skipped here, while controls
        // looked up through Part must exist.
        if (Transform* button = hud.GetTransform().Find(std::string("Bottom/Abilities/") + name)) {
            Point(button->GetGameObject(), *steps);
        }
    }
    for (const TutorialTilePointer& tile : pointers.BuildTiles) {
        // The level is checked before the lookup, since another level's tile number may not exist
        // in this field. Tile 12 resolves to "Tiles/Tile12".
        if (tile.Level == level.Name) {
            Point(Part(field, fmt::format("Tiles/Tile{}", tile.Tile)), tile.Steps);
        }
    }
}

void AddToMainMenu(GameObject& canvas, const TutorialPointers& pointers) {
    Point(Part(canvas, "SafeArea/TabBar/LabTab"), pointers.LabTab);
    Point(Part(canvas, "SafeArea/TabBar/LevelsTab"), pointers.BattleTab);
    Point(Part(canvas, "SafeArea/Pages/LevelsPage/Play"), pointers.Play);
    Point(Part(canvas, "SafeArea/Pages/LabPage/Buy"), pointers.LabBuy);
}

} // namespace TutorialPointersSetup
