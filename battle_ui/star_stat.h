// A row of stars that fill by fraction: the win menu's result and the level buttons' best result.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

#include <vector>

class Image;

class StarStat : public Component {
public:
    // Editor values: the star images, drawn with a fill amount, left to right. Throws std::invalid_argument
    // for none or a missing one.
    void Configure(const std::vector<Image*>& starsImages);

    // Star i (from 0) of n shows (amount - i/n) / (1/n) of itself, within 0..1: with 3 stars, 0.5 fills the
    // first and half of the second.
    void SetFill(float amount);
    // The amount shown in half stars: a star counts whole from 0.99 of it, half from 0.49, else not at all.
    float ClampAmount(float amount) const;

private:
    std::vector<ObjectRef<Image>> _starsImages;
};
