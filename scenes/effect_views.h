// What the pooled field effects and the enemy health bar look like: decorators that add a view to the
// template a pool copies, so every copy is drawn the moment it is taken from the pool and stops when it goes
// back.
#pragma once

#include "platform/engine/template.h"

// The bar over an enemy: a dark back and a fill as long as the hit points left, in the palette's health
// colour, shown from the first hit on. The template must make an HpBarController with its bar.
Template WithHpBarView(Template templ);
// A one-shot effect drawn by its animation frames "<id>/f<k>" as its clip plays, mirrored and tinted as the
// controller drew. The template must make an ExplosionController.
Template WithExplosionView(Template templ);
// A trail drawn as particles left behind where its carrier was, each fading over the trail's particle life.
// The template must make a TrailController.
Template WithTrailView(Template templ);
// A critical-strike or armour-penetration marker drawn by its frames as its clip plays. The template must
// make a HitEnemyBonusEffect.
Template WithHitMarkerView(Template templ);
