// Unit sprite view.
#include "scenes/unit_sprite_view.h"

#include "battle/isometric_unit.h"

#include "platform/engine/game_object.h"
#include "platform/render/sprite_renderer.h"

#include <stdexcept>

// Finds both components once and throws if either is missing, because LateUpdate uses the pointers
// unchecked.
void UnitSpriteView::Awake() {
    _unit = GetComponent<IsometricUnit>();
    _renderer = GetComponent<SpriteRenderer>();
    if (!_unit || !_renderer) {
        throw std::logic_error("UnitSpriteView on \"" + GetGameObject().Name() +
                               "\" needs an isometric unit and a sprite renderer");
    }
}

void UnitSpriteView::LateUpdate() {
    // The renderer is touched only when the view changes, and keeps its own sprite until the unit
    // has one.
    if (_unit->HasSprite() && _renderer->Sprite() != _unit->CurrentSprite()) {
        _renderer->SetSpriteId(_unit->CurrentSprite());
    }
}
