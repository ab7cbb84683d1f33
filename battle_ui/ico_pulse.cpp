// The refusal pulse of an icon.
#include "battle_ui/ico_pulse.h"

#include "platform/engine/transform.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_tweens.h"

#include <algorithm>

namespace {

// Replaces an icon's running pulse with a two-stage one; in each stage the joined colour change
// runs beside the scaling.
constexpr Color PulseColor{1.0f, 0.0f, 0.0f, 1.0f};

} // namespace

void IcoPulse::Play(Graphic& ico, Sequence& sequence) const {
    sequence.Kill();
    Transform& transform = ico.GetTransform();
    // With Scale 1.5, an icon at 1.0 or caught at 1.2 grows to 1.5, and one at 0.5 to 0.75.
    const float grow = std::min(Scale, Scale * transform.LocalScale().x);
    sequence = Sequence::Create();
    sequence.Append(DoScale(transform, grow, GrowTime))
        .Join(DoColor(ico, PulseColor, GrowTime))
        .Append(DoScale(transform, 1.0f, NormalTime))
        .Join(DoColor(ico, Color::White(), NormalTime))
        .SetUpdate(true);
}
