// What the battle field looks like: the camera over it and the sprites of its ground, roads, tiles and
// decorations. Units get theirs from their templates.
#pragma once

#include "platform/render/field_layers.h"

class CameraController;
class EnemyLevelDatabaseSettings;
class GameObject;
class Scene;

// The camera of the battle, placed and bounded as the level says.
CameraController& BuildBattleCamera(Scene& scene, const EnemyLevelDatabaseSettings& level);
// Grass under the whole field, road or canal pieces along every road, a sprite on every build tile and
// decoration. Call after the field's roads, tiles and decorations exist.
void AddFieldViews(GameObject& field, const EnemyLevelDatabaseSettings& level);
