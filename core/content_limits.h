// The bounds every content value must keep, documented in docs/content.md: values beyond them are refused on
// load and by td content check, so nothing the battle computes from content can grow without end or overflow.
#pragma once

namespace ContentLimits {

// Field positions of tiles: the shipped levels stay within 30 field units of the centre.
inline constexpr float MaxFieldCoordinate = 1000.0f;
// Any amount of money a content value pays; sums of a battle's rewards stay far below the int range.
inline constexpr int MaxMoney = 1'000'000;

} // namespace ContentLimits
