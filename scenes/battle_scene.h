// The battle scene of one level, built from its content.
#pragma once

class EnemyLevelDatabaseSettings;
class Scene;

void BuildBattleScene(Scene& scene, const EnemyLevelDatabaseSettings& level);
