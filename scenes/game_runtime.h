// One running game: the engine with its systems hooked in, the save opened, every scene registered.
// The command line, the window and the scenario tests all start the game through this.
#pragma once

#include "platform/engine/engine.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class BattleTemplates;
class ContentPack;
class Localization;
class EnemyLevelDatabaseSettings;

class GameRuntime {
public:
    struct Options {
        std::filesystem::path DataFolder;
        std::filesystem::path ContentFolder;
        std::uint64_t Seed = 1;
        // The intent data of the notification the game is started from, if any.
        std::optional<std::string> FromNotification;
    };
    explicit GameRuntime(const Options& options);
    ~GameRuntime();
    GameRuntime(const GameRuntime&) = delete;
    GameRuntime& operator=(const GameRuntime&) = delete;

    Engine& GetEngine() { return *_engine; }
    ContentPack& Content() { return *_content; }
    ::Localization& Localization() { return *_localization; }
    // Loads the first scene, which starts the services and moves on to the first level or the main menu.
    void Boot();
    // Switches to the level's battle behind the loading picture and steps the engine until the battle scene
    // is active and the switch is over; false when that takes more than maxFrames.
    bool LoadBattle(const EnemyLevelDatabaseSettings& level, int maxFrames = 60 * 30);
    // The player switched away from the game (false) or back to it (true): reminders are scheduled while
    // away and cancelled on return.
    void OnApplicationFocus(bool hasFocus);

private:
    std::unique_ptr<ContentPack> _content;
    std::unique_ptr<BattleTemplates> _templates;
    std::unique_ptr<::Localization> _localization;
    std::unique_ptr<Engine> _engine = std::make_unique<Engine>();
};
