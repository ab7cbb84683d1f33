// The game's content as loaded from the JSON files of one content folder, and the check that CI runs on it.
#pragma once

#include "battle/enemies_database_settings.h"
#include "battle/enemy_levels_database_settings.h"
#include "battle/soundtracks.h"
#include "battle_ui/tips.h"
#include "core/content_problem.h"
#include "progression/ad_database.h"
#include "progression/game_database.h"
#include "progression/updates_database_settings.h"
#include "towers/tower_groups_database.h"
#include "tutorial/tutorial_content.h"

#include "platform/audio/audio_bank.h"

#include <filesystem>
#include <string>
#include <vector>

class ContentObject;
class ContentProblems;

class ContentPack {
public:
    // The file format this build reads; every file states its own.
    static constexpr int Version = 1;

    GameDatabase Economy;
    EnemiesDatabaseSettings Enemies;
    EnemyLevelsDatabaseSettings Campaign;
    Soundtracks BattleSoundtracks;
    std::string BattleAmbient; // audio event path of the battles' ambient sound
    TowerGroupsDatabase Towers;
    UpdatesDatabaseSettings Updates; // its towers point into Towers
    AdDatabase Ads;
    std::string AnalyticsKey;           // the analytics project the events are sent to
    std::vector<TipRule> TipsCatalogue; // in display order
    AudioBank Audio;                    // every sound event, synthesised when the game starts
    TutorialContent Tutorial;

    ContentPack() = default;
    // Enemy lines point into Enemies.Enemies and upgrades into Towers; a move keeps them valid, a copy
    // would not.
    ContentPack(const ContentPack&) = delete;
    ContentPack& operator=(const ContentPack&) = delete;
    ContentPack(ContentPack&&) = default;
    ContentPack& operator=(ContentPack&&) = default;

    // Reads every file of the folder. Throws ContentError at the first fault of format or reference:
    // a missing or unreadable file, bad JSON, a wrong type, a missing or unknown field, an unknown enemy or
    // tower. Hash codes and content rules are taken as they are (see Check).
    static ContentPack Load(const std::filesystem::path& dir);

    // Every fault of the folder: those Load would throw, stored hash codes that differ from the recomputed
    // ones, broken cross-references and the rules content must keep for the game to play. Empty when clean.
    static std::vector<ContentProblem> Check(const std::filesystem::path& dir);

private:
    static ContentPack Read(const std::filesystem::path& dir, ContentProblems& problems);
    static void ReadGameDatabase(ContentObject& root, GameDatabase& economy);
    static void ReadAdDatabase(ContentObject& root, AdDatabase& ads);
};
