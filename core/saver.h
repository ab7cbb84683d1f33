// The game's one door to its save: the key catalogue, typed saves and loads over the local store, and the
// whole-file operations behind the cloud saved game.
#pragma once

#include "battle/test_save_data.h"
#include "core/time_and_ticks.h"
#include "platform/engine/date_time.h"
#include "platform/engine/math/vector2_int.h"
#include "platform/store/key_value_store.h"
#include "progression/level_stats_data.h"

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The lists the save holds; a missing list reads as no list at all, so they load through LoadList.
template <class T>
concept SavedList = std::same_as<T, std::vector<int>> || std::same_as<T, std::vector<LevelStatsData>>;

// Every value shape the save holds.
template <class T>
concept SavedValue = std::same_as<T, int> || std::same_as<T, bool> || std::same_as<T, float> ||
    std::same_as<T, std::string> || std::same_as<T, DateTime> || std::same_as<T, TimeAndTicks> ||
    std::same_as<T, LevelStatsData> || std::same_as<T, TestSaveData> || SavedList<T>;

class Saver {
public:
    static constexpr const char* CLOUD_LAST_SAVED_TIMESTAMP = "CLOUD_LAST_SAVED_TIMESTAMP";
    static constexpr const char* PLAYER_MONEY = "PLAYER_MONEY";
    static constexpr const char* PLAYER_LEVEL = "PLAYER_LEVEL";
    static constexpr const char* PLAYER_LEVELS_DATA = "PLAYER_LEVELS_DATA";
    static constexpr const char* AUDIO_EFFECTS = "AUDIO_EFFECTS";
    static constexpr const char* AUDIO_MUSIC = "AUDIO_MUSIC";
    static constexpr const char* AUDIO_EFFECTS_VOLUME = "AUDIO_EFFECTS_VOLUME";
    static constexpr const char* AUDIO_MUSIC_VOLUME = "AUDIO_MUSIC_VOLUME";
    static constexpr const char* COLOUR_BLIND_PALETTE = "COLOUR_BLIND_PALETTE";
    static constexpr const char* UPDATES_LIST = "UPDATES_LIST";
    static constexpr const char* TIMER_ENERGY_TO_FULL = "TIMER_ENERGY";
    static constexpr const char* TIMER_AD_RESET_ENERGY_COUNT = "TIMER_AD_RESET_ENERGY_COUNT";
    static constexpr const char* TIMER_DAILY_REWARD = "TIMER_DAILY_REWARD";
    static constexpr const char* TIMER_APP_REVIEW = "TIMER_APP_REVIEW";
    static constexpr const char* TEST_SAVE = "TEST_SAVE";
    static constexpr const char* ONLY_TOWER = "ONLY_TOWER";
    static constexpr const char* TUTORIAL_STEP = "TUTORIAL_STEP";
    static constexpr const char* ENEMIES_FOUND = "ENEMIES_FOUND";
    static constexpr const char* AD_COUNT_RESET_ENERGY = "AD_COUNT_RESET_ENERGY";
    static constexpr const char* GPGS_NICKNAME = "GPGS_NICKNAME";
    static constexpr const char* BATTLES_TOTAL_COUNT = "BATTLES_TOTAL_COUNT";
    static constexpr const char* LEVELS_COMING_SOON = "LEVELS_COMING_SOON";
    static constexpr const char* ACHIEVEMENTS = "ACHIEVEMENTS";
    static constexpr const char* UPDATES_SHOWED = "UPDATES_SHOWED";

    // Not a key: the file, in the data folder, that holds a downloaded cloud copy while it is inspected.
    static constexpr const char* CLOUD_SAVE_NAME = "CLOUD_SAVE_NAME";
    static constexpr const char* LOCAL_SAVE_NAME = "save.db";

    struct SaveSettings {
        std::filesystem::path DataFolder; // empty until Open
        std::filesystem::path File;       // the local store
    };

private:
    inline static SaveSettings _saveSettings;

public:
    inline static const SaveSettings& SAVE_SETTINGS = _saveSettings;

    // Opens (creating or recovering) the local store in the data folder, creating the folder if needed. A
    // catalogue value the game cannot read is restored from the last good copy or removed (it then reads as
    // its default), with one warning each; then the store becomes the last good copy.
    static void Open(const std::filesystem::path& dataFolder);
    static void Close();

    // Each call is its own durable write, replacing any earlier value of any shape.
    template <class T>
    requires SavedValue<T>
    static void Save(const std::string& key, const T& value);

    // The default of T when the key is missing. A catalogue value that does not read as its shape reads as
    // the last good copy's value or as missing, with one warning; any other value that does not read as T,
    // or a catalogue key asked for as another shape, is a StoreError naming key and file.
    template <class T>
    requires SavedValue<T> &&(!SavedList<T>)static T Load(const std::string& key);

    template <class T>
    requires SavedList<std::vector<T>>
    static std::optional<std::vector<T>> LoadList(const std::string& key);

    static bool KeyExists(const std::string& key);
    static void DeleteKey(const std::string& key); // no effect when absent
    static void IncBattlesTotalCount();

    // The whole local store file: the cloud payload.
    static std::vector<std::uint8_t> GetRawBytes();
    // Inspects a downloaded payload through the CLOUD_SAVE_NAME file, never touching the local store:
    // x = player level, y = player money. Throws StoreError when the payload is not a readable store or lacks
    // either value.
    static Vector2Int TryGetLoadedStats(const std::vector<std::uint8_t>& data);
    // Makes the local store the payload byte for byte (a payload that is not a readable store is refused
    // first and changes nothing), deletes the CLOUD_SAVE_NAME file and sends CloudSaveLoadedEvent.
    static void LoadCloudSave(const std::vector<std::uint8_t>& data);

    // For support: {"file", "schema", "keys": {KEY: {"type", "value"}}, "defaults": {KEY: default}} where
    // "defaults" lists what absent catalogue keys read as.
    static nlohmann::json Dump();
    // The same for the save in a data folder, read without opening it for the game: never creates, moves or
    // changes a file (td store). A folder without a save dumps as a fresh install.
    static nlohmann::json DumpFolder(const std::filesystem::path& dataFolder);

private:
    static KeyValueStore& Store();
    inline static std::unique_ptr<KeyValueStore> _store;
    inline static std::set<std::string> _warnedKeys; // catalogue keys whose bad value was reported
};
