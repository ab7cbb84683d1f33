// What an enemy shows beside its sprite so that nothing about it is told by colour alone: its movement
// marker left of the health bar and its armour marker right of it, in the palette's marker colour; and the
// tint of its sprite from slowing and armour weakening, in the palette's tint colours.
#pragma once

#include "platform/render/sprite_batch_renderer.h"

class EnemyController;
class SpriteRenderer;

class EnemyMarkerView : public SpriteBatchRenderer {
public:
    int SpriteCount() const override { return 2; }
    BatchSprite SpriteAt(int index) const override;

protected:
    // The kind is known once the template made the enemy, and a pooled copy keeps it for life, so the markers
    // are chosen here once.
    void Awake() override;
    void LateUpdate() override;

private:
    EnemyController* _enemy = nullptr;
    SpriteRenderer* _renderer = nullptr;
    SpriteHandle _movement;
    SpriteHandle _armour;
    Color _tint = Color::White(); // as the enemy's renderer is made
};
