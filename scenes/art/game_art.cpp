// Paints the whole sprite set, family by family.
#include "scenes/art/game_art.h"

#include "scenes/art/art_abilities.h"
#include "scenes/art/art_effects.h"
#include "scenes/art/art_enemies.h"
#include "scenes/art/art_field.h"
#include "scenes/art/art_hud.h"
#include "scenes/art/art_lab.h"
#include "scenes/art/art_markers.h"
#include "scenes/art/art_menu.h"
#include "scenes/art/art_popups.h"
#include "scenes/art/art_towers.h"
#include "scenes/art/art_tutorial.h"

#include "core/content_pack.h"

// Runs the painters one after another on a single painter and registry, passing the content to
// those whose pictures depend on it. The HUD, popup and tutorial painters get default-constructed
// themes, so sprite names and sizes come from the themes' defaults.
void PaintGameArt(Painter& painter, Sprites& sprites, const ContentPack& content) {
    Art::PaintField(painter, sprites);
    Art::PaintEnemies(painter, sprites);
    Art::PaintEnemyMarkers(painter, sprites);
    Art::PaintTowers(painter, sprites);
    // Has to follow PaintTowers, because the looks become aliases of the ids registered there.
    Art::RegisterTowerLooks(sprites, content.Towers);
    Art::PaintTowerIcons(painter, sprites, content.Towers);
    Art::PaintEffects(painter, sprites);
    Art::PaintHud(painter, sprites, BattleHudTheme{}, LoadingScreenTheme{});
    Art::PaintPopups(painter, sprites, PopupTheme{});
    Art::PaintAbilities(painter, sprites, BattleHudTheme{}, PopupTheme{});
    Art::PaintContentPictures(painter, sprites, content.Enemies, content.Campaign);
    Art::PaintMainMenu(painter, sprites, content);
    Art::PaintLab(painter, sprites, content);
    Art::PaintTutorial(painter, sprites, TutorialTheme{});
}
