// The palette in use and the colours worked out from a palette.
#include "core/info_palette.h"

#include <algorithm>

Color InfoColors::HealthAt(float fraction) const {
    const float t = std::clamp(fraction, 0.0f, 1.0f);
    if (t == 1.0f) {
        return HealthFull; // exactly, where a blend could fall a bit short
    }
    return t < 0.5f ? Color::Lerp(HealthLow, HealthHalf, t * 2.0f)
                    : Color::Lerp(HealthHalf, HealthFull, (t - 0.5f) * 2.0f);
}

Color InfoColors::EnemyTint(float slowShare, bool armourBroken) const {
    const Color slowed = Color::Lerp(Color::White(), Slowed, std::clamp(slowShare, 0.0f, 1.0f));
    if (!armourBroken) {
        return slowed.WithAlpha(1.0f);
    }
    return {slowed.r * ArmourBroken.r, slowed.g * ArmourBroken.g, slowed.b * ArmourBroken.b, 1.0f};
}

const InfoColors& InfoPalette::Of(PaletteKind kind) {
    return kind == PaletteKind::ColourBlind ? InfoPalettes::ColourBlind : InfoPalettes::Standard;
}

void InfoPalette::Use(PaletteKind kind) {
    if (kind == _kind) {
        return;
    }
    _kind = kind;
    if (_changed) {
        _changed();
    }
}
