// The player's abilities: the skill and support buttons with their charge fill and icons, the skill titles,
// the targeting circles, the support planes with their shadows, the strike blast and the bonus menu cards.
#pragma once

#include "battle_ui/battle_hud_builder.h"

#include "platform/engine/math/color.h"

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
// The rings of the two circles, in the battle's palette.
inline constexpr Color SupportDamageColor{0.96f, 0.76f, 0.19f, 0.9f};
inline constexpr Color SupportSlowColor{0.45f, 0.8f, 1.0f, 0.9f};

// "support_plane/s<sector>", sector 0 flying along field +x.
std::string SupportPlaneId(int sector);

void PaintAbilities(Painter& painter, Sprites& sprites, const BattleHudTheme& hud, const PopupTheme& popups);

} // namespace Art
