// td play: the game in a window. With --headless it runs the start-up without a display and says where it
// arrived, which is what a machine without a screen can show. --input, --frames and --quit-at-end make a
// run that plays itself and ends by itself, in the window or headless, and fails on any error line.
#include "app/commands.h"
#include "app/window_play.h"

#include "battle/battle_manager.h"
#include "battle/enemy_level_database_settings.h"
#include "core/content_pack.h"
#include "core/scene_switch_manager.h"
#include "replay/battle_recorder.h"
#include "scenes/game_runtime.h"
#include "scenes/scene_names.h"

#include "platform/di/container.h"
#include "platform/di/project_context.h"
#include "platform/di/scene_context.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/input/input_script.h"

#include <fmt/format.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

struct PlayArguments {
    bool Headless = false;
    bool Fullscreen = false;
    std::optional<std::string> Input;
    std::optional<int> Frames;
    bool QuitAtEnd = false;
    std::optional<std::string> FromNotification;
    std::optional<std::string> Level;
    bool Dev = false;

    bool Scripted() const { return Input || Frames || QuitAtEnd; }
};

// The battle shows its end for this long before a --quit-at-end run closes, so what the end sets off runs
// (and may log) too.
constexpr int EndShownFrames = 120;
// A headless run waiting for a battle's end gives up after an hour of game time.
constexpr int HeadlessFrameLimit = 60 * 60 * 60;

bool StartUpFinished(Engine& engine) {
    const Scene* scene = engine.ActiveScene();
    return scene && scene->Name() != SceneNames::FirstScene && !engine.GetSceneManager().IsLoading();
}

// The start-up is over and the loading picture, which swallows every press, has faded out.
bool ReadyForInput(Engine& engine) {
    if (!StartUpFinished(engine)) {
        return false;
    }
    const Container* project = ProjectContext::TryGet();
    const auto* switcher = project ? project->TryResolve<SceneSwitchManager>() : nullptr;
    return !switcher || !switcher->IsSwitchProcess();
}

// The battle controller of the active scene, when that scene is a battle.
const BattleManager* ActiveBattle(Engine& engine) {
    if (!StartUpFinished(engine)) {
        return nullptr;
    }
    for (Transform* root : engine.ActiveScene()->Roots()) {
        if (const auto* context = root->GetGameObject().GetComponent<SceneContext>();
            context && context->IsRun()) {
            return context->GetContainer()->TryResolve<BattleManager>();
        }
    }
    return nullptr;
}

bool IsOver(BattleState state) {
    return state == BattleState::BattleWin || state == BattleState::BattleLose;
}

// One scripted run: the script starts once the start-up has opened its first real scene and the loading
// picture is gone; the run is over at the frame limit or, with quitAtEnd, a moment after a battle is won or
// lost. Error lines are counted.
class PlaySession {
public:
    PlaySession(Engine& engine, const PlayArguments& arguments, std::optional<InputScript> script)
        : _engine(engine), _frames(arguments.Frames), _quitAtEnd(arguments.QuitAtEnd),
          _script(std::move(script)), _firstFrame(engine.GetTime().frameCount) {
        Log::SetListener([this](LogLevel level, std::string_view message) {
            if (level == LogLevel::Error && _errors++ == 0) {
                _firstError = message;
            }
        });
        _hook = _engine.AddFrameHook(FramePhase::EndOfFrame, [this] { AfterFrame(); });
    }
    ~PlaySession() {
        _engine.RemoveFrameHook(_hook);
        Log::SetListener(nullptr);
    }
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    bool Over() const {
        if (_frames && Played() >= *_frames) {
            return true;
        }
        if (_quitAtEnd) {
            return _endFrame && Played() >= *_endFrame + EndShownFrames;
        }
        // Headless with a script alone: over once the script has played and its last input had a second.
        return _endWithScript && _scriptStart && Played() >= *_scriptStart + _script->LastFrame() + 60;
    }
    void EndWithScript() { _endWithScript = _script.has_value(); }

    // Prints what the run reached. Throws std::runtime_error when it logged an error line or did not reach
    // the battle's end it was asked to wait for.
    int Finish() const {
        if (_errors > 0) {
            throw std::runtime_error(fmt::format("play: {} error line{} logged; the first: {}", _errors,
                                                 _errors == 1 ? "" : "s", _firstError));
        }
        if (_quitAtEnd && !_endFrame) {
            throw std::runtime_error(
                fmt::format("play: no battle ended within the {} frames played", Played()));
        }
        std::printf("td: played %lld frames", static_cast<long long>(Played()));
        if (_endFrame) {
            std::printf("; the battle of \"%s\" ended in %s at frame %lld, wave %d of %d", _level.c_str(),
                        BattleStateName(_endState), static_cast<long long>(*_endFrame), _endWave, _waves);
        }
        if (const Scene* scene = _engine.ActiveScene()) {
            std::printf("; it ended in the scene \"%s\"", scene->Name().c_str());
        }
        std::puts("; no error lines");
        return 0;
    }

private:
    std::int64_t Played() const { return _engine.GetTime().frameCount - _firstFrame; }

    void AfterFrame() {
        if (_script && !_scriptStart && ReadyForInput(_engine)) {
            _scriptStart = Played();
            _script->Install(_engine);
        }
        if (_endFrame) {
            return;
        }
        const BattleManager* battle = ActiveBattle(_engine);
        if (battle && IsOver(battle->BattleState())) {
            _endFrame = Played();
            _endState = battle->BattleState();
            _endWave = battle->CurrentWave() + 1;
            const EnemyLevelDatabaseSettings* level = battle->CurrentLevel();
            _level = level ? level->Name : std::string("?");
            _waves = level ? static_cast<int>(level->Waves.size()) : 0;
        }
    }

    Engine& _engine;
    std::optional<int> _frames;
    bool _quitAtEnd;
    bool _endWithScript = false;
    std::optional<InputScript> _script;
    std::int64_t _firstFrame;
    Engine::HookId _hook = 0;
    std::optional<std::int64_t> _scriptStart;
    std::optional<std::int64_t> _endFrame;
    BattleState _endState = BattleState::BattleLoad;
    int _endWave = 0;
    int _waves = 0;
    std::string _level;
    int _errors = 0;
    std::string _firstError;
};

// --level: the level by its name or its hash code; an unknown one is refused with the list of names.
const EnemyLevelDatabaseSettings& FindPlayLevel(const ContentPack& content, const std::string& wanted) {
    std::string known;
    for (const EnemyLevelDatabaseSettings& level : content.Campaign.Levels) {
        if (level.Name == wanted || std::to_string(level.HashCode) == wanted) {
            return level;
        }
        known += (known.empty() ? "" : ", ") + level.Name;
    }
    throw std::invalid_argument(fmt::format("play: no level named \"{}\" (levels: {})", wanted, known));
}

// Once the start-up has brought up its first real scene, switches to the level's battle, as the main menu's
// play button would.
void JumpToLevel(Engine& engine, const EnemyLevelDatabaseSettings& level) {
    engine.AddFrameHook(FramePhase::EndOfFrame, [&engine, &level, asked = false]() mutable {
        if (!asked && ReadyForInput(engine)) {
            asked = true;
            ProjectContext::EnsureStarted().Resolve<SceneSwitchManager>().LoadLevel(&level);
        }
    });
}

int PlayHeadless(GameRuntime& runtime, const EnemyLevelDatabaseSettings* level) {
    Engine& engine = runtime.GetEngine();
    runtime.Boot();
    const int maxFrames = 60 * 10;
    if (!engine.RunUntil([&] { return StartUpFinished(engine); }, maxFrames)) {
        throw std::runtime_error("play: start-up did not leave the first scene within 10 seconds");
    }
    if (level &&
        !engine.RunUntil(
            [&] { return ReadyForInput(engine) && engine.ActiveScene()->Name() == level->Scene; }, 60 * 30)) {
        throw std::runtime_error(fmt::format("play: the battle of \"{}\" did not come up", level->Name));
    }
    std::printf("td: start-up finished in %lld frames and opened the scene \"%s\".\n",
                static_cast<long long>(engine.GetTime().frameCount), engine.ActiveScene()->Name().c_str());
    std::puts("    Try: td sim --level level_01 --trace   (a whole battle, headless)\n"
              "         td shot --scene Battle --level level_01 --out battle.png\n"
              "         td store dump       (the save as JSON)\n"
              "         td --help           (every command)");
    return 0;
}

int PlayScriptedHeadless(GameRuntime& runtime, PlaySession& session) {
    runtime.Boot();
    Engine& engine = runtime.GetEngine();
    while (!session.Over()) {
        engine.Step();
    }
    return session.Finish();
}

int Play(const GlobalOptions& options, const PlayArguments& arguments) {
    if (arguments.Frames && *arguments.Frames < 1) {
        throw std::invalid_argument(
            fmt::format("play: --frames must be 1 or more, got {}", *arguments.Frames));
    }
    // Read the script before anything starts, so a bad one costs nothing.
    std::optional<InputScript> script;
    if (arguments.Input) {
        script = InputScript::Load(*arguments.Input);
    }
    GameRuntime runtime({options.ResolveDataFolder(), options.ContentFolder(), options.Seed,
                         arguments.FromNotification, arguments.Dev, options.AccountFolder()});
    // Every battle is recorded into the data folder's replays/; F9 keeps the current one by name.
    BattleRecorder recorder(runtime, {options.ResolveDataFolder(),
                                      options.ContentFolder(),
                                      options.Seed,
                                      {},
                                      [](const std::filesystem::path& file, bool byRequest) {
                                          if (byRequest) {
                                              std::printf("td: replay saved to %s\n", file.string().c_str());
                                              std::fflush(stdout);
                                          } else {
                                              Log::Info("replay: battle recorded in {}", file.string());
                                          }
                                      }});
    const EnemyLevelDatabaseSettings* level =
        arguments.Level ? &FindPlayLevel(runtime.Content(), *arguments.Level) : nullptr;
    if (level) {
        JumpToLevel(runtime.GetEngine(), *level);
    }
    if (arguments.Headless && !arguments.Scripted()) {
        return PlayHeadless(runtime, level);
    }
    if (arguments.Headless) {
        PlayArguments limited = arguments;
        if (limited.QuitAtEnd && !limited.Frames) {
            limited.Frames = HeadlessFrameLimit;
        }
        PlaySession session(runtime.GetEngine(), limited, std::move(script));
        if (!limited.Frames) {
            session.EndWithScript();
        }
        return PlayScriptedHeadless(runtime, session);
    }
    std::optional<PlaySession> session;
    WindowPlayOptions window;
    window.Fullscreen = arguments.Fullscreen;
    if (arguments.Scripted()) {
        session.emplace(runtime.GetEngine(), arguments, std::move(script));
        window.ShouldClose = [&session] { return session->Over(); };
    }
    int result = 0;
    try {
        result = PlayInWindow(runtime, window);
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(std::string("play: ") + error.what() +
                                 "; td play --headless runs without one");
    }
    return session ? session->Finish() : result;
}

} // namespace

void AddPlayCommand(CLI::App& app, const GlobalOptions& options, std::function<int()>& command) {
    auto arguments = std::make_shared<PlayArguments>();
    CLI::App* play = app.add_subcommand(
        "play",
        "Play the game in a window; every battle is recorded in DATA/replays/ (the last 10), F9 saves one");
    play->add_flag("--headless", arguments->Headless, "Run the start-up without a window and report it");
    play->add_flag("--fullscreen", arguments->Fullscreen, "Start in fullscreen (F11 toggles)");
    play->add_option(
            "--input", arguments->Input,
            "Input script to play from the first frame the start-up has fully shown (docs/input_script.md)")
        ->type_name("FILE");
    play->add_option("--frames", arguments->Frames, "Close after N frame steps (60 a second)")
        ->type_name("N");
    play->add_flag("--quit-at-end", arguments->QuitAtEnd,
                   "Close two seconds after a battle is won or lost; fail if none ends");
    play->add_option("--level", arguments->Level,
                     "Go straight into this level's battle (a name or hash code)")
        ->type_name("NAME");
    play->add_option("--from-notification", arguments->FromNotification,
                     "Start as if opened from a notification carrying DATA (a reward amount, or DailyBonus)")
        ->type_name("DATA");
    play->add_flag("--dev", arguments->Dev,
                   "Developer mode: the developer panel (DEV), the log viewer (LOG), the frame meter and the "
                   "battle test save");
    play->callback([&options, &command, arguments] {
        command = [&options, arguments] { return Play(options, *arguments); };
    });
}
