// Interface sprites: the battle HUD skin, the loading screen, enemy badges and level pictures.
#pragma once

#include "battle_ui/battle_hud_builder.h"
#include "core/loading_screen_builder.h"

class EnemiesDatabaseSettings;
class EnemyLevelsDatabaseSettings;
class Painter;
class Sprites;

namespace Art {

// The small badges over a tower naming each aura it receives, one per aura kind.
inline constexpr const char* DamageAuraIco = "ico_aura/damage";
inline constexpr const char* SpeedAuraIco = "ico_aura/speed";
inline constexpr const char* RadiusAuraIco = "ico_aura/radius";
inline constexpr const char* ArmorAuraIco = "ico_aura/armor";

// Every sprite the two themes name, and the aura badges.
void PaintHud(Painter& painter, Sprites& sprites, const BattleHudTheme& hud,
              const LoadingScreenTheme& loading);
// What the content names: each enemy's icon (its look on a badge coloured by movement type, ringed by its
// stronger armour) and each level's selection picture.
void PaintContentPictures(Painter& painter, Sprites& sprites, const EnemiesDatabaseSettings& enemies,
                          const EnemyLevelsDatabaseSettings& campaign);

} // namespace Art
