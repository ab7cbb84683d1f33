// The player's abilities: the skill and support buttons with their charge fill and icons, the skill titles,
// the targeting circles, the support planes with their shadows, the strike blast and the bonus menu cards.
#pragma once

#include "battle_ui/battle_hud_builder.h"

#include <string>

class Painter;
class Sprites;
struct PopupTheme;

namespace Art {

inline constexpr const char* SupportPlaneShadowId = "support_plane/shadow";
inline constexpr const char* SupportDamageAreaId = "support/area_damage";
inline constexpr const char* SupportSlowAreaId = "support/area_slow";
// An animated effect, "blast_strike/f<frame>".
inline constexpr const char* StrikeBlastId = "blast_strike";

// "support_plane/s<sector>", sector 0 flying along field +x.
std::string SupportPlaneId(int sector);

void PaintAbilities(Painter& painter, Sprites& sprites, const BattleHudTheme& hud, const PopupTheme& popups);

} // namespace Art
