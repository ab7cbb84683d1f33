// The battle scene of one level, built from its content.
#pragma once

class BattleTemplates;
class ContentPack;
class EnemyLevelDatabaseSettings;
class Scene;

// The 2:1 dimetric projection of the battle field: world = (x - y, (x + y) / 2).
struct Affine2D;
Affine2D FieldProjection();

void BuildBattleScene(Scene& scene, const EnemyLevelDatabaseSettings& level, const ContentPack& content,
                      const BattleTemplates& templates);
