// The rules loaded content must keep for the game to play as designed: identities, cross-references,
// the field layout and the battle constraints the game itself does not test at run time.
#pragma once

#include "core/content_reader.h"

class ContentPack;
class EnemyLevelDatabaseSettings;

class ContentRules {
public:
    ContentRules(const ContentFolder& folder, ContentProblems& problems)
        : _folder(folder), _problems(problems) {}

    void Check(const ContentPack& pack);

private:
    void CheckEconomy(const ContentPack& pack);
    void CheckEnemies(const ContentPack& pack);
    void CheckCampaign(const ContentPack& pack);
    void CheckLevel(const EnemyLevelDatabaseSettings& level);
    void CheckField(const EnemyLevelDatabaseSettings& level, const ContentFile& file);
    void CheckWaves(const EnemyLevelDatabaseSettings& level, const ContentFile& file);
    void CheckTowers(const ContentPack& pack);
    void CheckLab(const ContentPack& pack);
    void CheckAds(const ContentPack& pack);
    void CheckTips(const ContentPack& pack);
    void CheckAudio(const ContentPack& pack);
    void CheckTutorial(const ContentPack& pack);
    void CheckTowerBalance(const EnemyLevelDatabaseSettings& level, const ContentPack& pack);

    const ContentFolder& _folder;
    ContentProblems& _problems;
};
