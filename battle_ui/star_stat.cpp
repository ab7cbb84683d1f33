// Star fill in single precision, as the stars of the level buttons read it.
#include "battle_ui/star_stat.h"

#include "platform/engine/game_object.h"
#include "platform/ui/image.h"

#include <cmath>
#include <stdexcept>

// Spreads one fraction over a row of star images, and separately rounds such a fraction to half
// stars. Configure has to come first, as both calculations divide by the number of stars; SetFill
// does no rounding itself.
void StarStat::Configure(const std::vector<Image*>& starsImages) {
    if (starsImages.empty()) {
        throw std::invalid_argument("StarStat on \"" + GetGameObject().Name() +
                                    "\": at least one star is needed");
    }
    _starsImages.clear();
    for (Image* star : starsImages) {
        if (!star) {
            throw std::invalid_argument("StarStat on \"" + GetGameObject().Name() +
                                        "\": a star image is missing");
        }
        _starsImages.emplace_back(star);
    }
}

void StarStat::SetFill(float amount) {
    const float step = 1.0f / static_cast<float>(_starsImages.size());
    for (std::size_t i = 0; i < _starsImages.size(); ++i) {
        if (Image* star = _starsImages[i].Get()) {
            // The value is handed over unclamped: with 3 stars, 0.5 gives 1.5, 0.5 and -0.5,
            // meaning full, half and empty.
            star->SetFillAmount((amount - static_cast<float>(i) / static_cast<float>(_starsImages.size())) /
                                step);
        }
    }
}

float StarStat::ClampAmount(float amount) const {
    const float count = static_cast<float>(_starsImages.size());
    const float stars = amount / (1.0f / count);
    float fraction = std::fmod(stars, 1.0f);
    // With 3 stars, 0.6 is 1.8 stars; the 0.8 drops to a half and the result is 1.5 / 3 = 0.5.
    // Fractions from 0.99 up are kept as they are.
    if (fraction < 0.99f) {
        fraction = fraction >= 0.49f ? 0.5f : 0.0f;
    }
    return (std::trunc(stars) + fraction) / count;
}
