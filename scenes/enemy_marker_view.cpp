// Enemy markers and tint. The markers stand at a fixed screen offset from the enemy whatever the field's
// projection and the kind's scale, so every kind shows them at the same size.
#include "scenes/enemy_marker_view.h"

#include "battle/enemy_controller.h"
#include "core/info_palette.h"
#include "scenes/art/art_effects.h"
#include "scenes/art/art_markers.h"

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/render/field_layers.h"
#include "platform/render/sprite_renderer.h"

#include <stdexcept>

namespace {

// World units between the bar's end and a marker's centre.
constexpr float MarkerGap = 0.38f;

} // namespace

void EnemyMarkerView::Awake() {
    _enemy = GetComponent<EnemyController>();
    _renderer = GetComponent<SpriteRenderer>();
    if (!_enemy || !_renderer) {
        throw std::logic_error("EnemyMarkerView on \"" + GetGameObject().Name() +
                               "\" needs an enemy and its sprite renderer");
    }
    SetSortingLayer(FieldLayers::Info);
    _movement = Art::MovementMarkerId(_enemy->Parameters().Type);
    _armour = Art::ArmourMarkerId(_enemy->Parameters().ArmorClass());
}

BatchSprite EnemyMarkerView::SpriteAt(int index) const {
    const float side = index == 0 ? -1.0f : 1.0f;
    const Vector2 offset =
        _enemy->InfoLocalPos() + Vector2(side * (Art::HpBarFillWidth * 0.5f + MarkerGap), 0.0f);
    BatchSprite sprite;
    sprite.Sprite = index == 0 ? _movement : _armour;
    sprite.Position = GetTransform().Position() + Vector3(offset);
    sprite.Tint = InfoPalette::Current().Marker;
    return sprite;
}

void EnemyMarkerView::LateUpdate() {
    const float slowRange = 1.0f - _enemy->SlowCoefMin();
    const float slowShare = slowRange > 0.0f ? (1.0f - _enemy->SlowCoef()) / slowRange : 0.0f;
    const Color tint = InfoPalette::Current().EnemyTint(slowShare, _enemy->ArmorWeakeningCount() > 0.0f);
    // Set only on a change, so a frame that brings none leaves the renderer alone.
    if (tint != _tint) {
        _tint = tint;
        _renderer->SetColor(tint.WithAlpha(_renderer->GetColor().a));
    }
}
