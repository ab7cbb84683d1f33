// td shot: any scene, or a level's battle, after some frames and an optional input script or battle plan, as
// a PNG drawn by SDL's software renderer; no display needed.
#include "app/commands.h"

#include "core/scene_switch_manager.h"
#include "platform/di/project_context.h"

#include "autoplay/battle_plan.h"
#include "autoplay/battle_trace.h"
#include "autoplay/lab_profile.h"
#include "autoplay/menu_taps.h"
#include "autoplay/plan_player.h"
#include "autoplay/scratch_folder.h"
#include "battle/battle_manager.h"
#include "battle/enemy_level_database_settings.h"
#include "battle/units_container.h"
#include "core/content_pack.h"
#include "core/saver.h"
#include "scenes/art/game_art.h"
#include "scenes/art/palette_repaint.h"
#include "scenes/game_runtime.h"
#include "scenes/lab_tab_preview.h"
#include "scenes/scene_names.h"
#include "tutorial/tutorial_step.h"

#include "platform/backends/headless/headless_runner.h"
#include "platform/di/scene_context.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen.h"
#include "platform/input/input_script.h"
#include "platform/render/pixel_painter.h"
#include "platform/render/sprites.h"
#include "platform/services/localization.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Turns one command line into one PNG. AddShotCommand lets the parser fill these arguments and
// stores a call to Shot, which checks them, loads any script, plan or lab profile, and only then
// builds the game runtime and paints the art. Shot next brings up either a level's battle or a
// plain scene, optionally lays a tab over it, runs the requested frames and saves the picture. Bad
// arguments and scenes that do not come up end in exceptions, so the PNG is written only after all
// the earlier steps have succeeded.
struct ShotArguments {
    std::string Scene;
    // Set exactly when Scene is "Battle"; CheckScene rejects the other combinations.
    std::optional<std::string> Level;
    int Frames = 1;
    std::optional<std::string> Input;
    std::optional<std::string> Plan;
    std::optional<std::string> Lab;
    std::string Out;
    std::string Size = "1280x720";
    // Read only when a level is given; for the other scenes it changes nothing.
    bool DuringSwitch = false;
    std::optional<std::string> Tab;
    std::optional<std::string> Language;
    bool Dev = false;
};

// The whole text must match, so "1280x720" gives {1280, 720} while "1280x720px" and "0x720" throw.
// The limit of five digits a side keeps std::stoi within the range of int.
std::pair<int, int> ParseSize(const std::string& size) {
    static const std::regex pattern(R"((\d{1,5})x(\d{1,5}))");
    std::smatch match;
    if (!std::regex_match(size, match, pattern) || std::stoi(match[1]) == 0 || std::stoi(match[2]) == 0) {
        throw std::invalid_argument(
            fmt::format("shot: --size must be WIDTHxHEIGHT in pixels, got \"{}\"", size));
    }
    return {std::stoi(match[1]), std::stoi(match[2])};
}

// Returns a reference to the element inside the content pack, not a copy: Shot later works out the
// level's index from its address. The names passed on the way are collected for the error message,
// and the first of two equal names wins.
const EnemyLevelDatabaseSettings& FindLevel(const ContentPack& content, const std::string& name) {
    std::string known;
    for (const EnemyLevelDatabaseSettings& level : content.Campaign.Levels) {
        if (level.Name == name) {
            return level;
        }
        known += (known.empty() ? "" : ", ") + level.Name;
    }
    throw std::invalid_argument(fmt::format("shot: no level named \"{}\" (levels: {})", name, known));
}

// Runs the engine until arrived returns true. The limit is 60 * 30 = 1800, which the message
// counts as 30 seconds, so it takes 60 steps to a second.
void WaitFor(Engine& engine, const std::function<bool()>& arrived, const std::string& what) {
    if (!engine.RunUntil(arrived, 60 * 30)) {
        throw std::runtime_error(fmt::format("shot: {} did not come up within 30 seconds", what));
    }
}

// Plays the battle's plan through taps for the given frames, as `td sim --plan` does, starting the first wave
// once the plan's opening actions are done.
void RunPlannedFrames(Engine& engine, int frames, const BattlePlan& plan) {
    const Container* context = SceneContext::ForScene(*engine.ActiveScene());
    if (!context) {
        throw std::runtime_error("shot: the battle scene has no running scene context");
    }
    const Container& scene = *context;
    BattleTrace tracer(scene.Resolve<BattleManager>(), scene.Resolve<UnitsContainer>(), nullptr);
    // The taps get the tracer's AfterFrame as a callback, so that frames passing during a tap can
    // be traced like those of the loop below.
    MenuTaps taps(engine, scene, [&tracer] { tracer.AfterFrame(); });
    PlanPlayer player(plan, tracer, engine.GetTime().time);
    // The end is a frame number, not a count of loop passes: from frame 200 with 60 frames it is
    // 260. It is taken before the opening actions, so frames that pass during those count towards
    // the total. With 0 frames the loop is skipped, but the opening actions and the start of the
    // wave still take place.
    const std::int64_t end = engine.GetTime().frameCount + frames;
    player.Act(taps);
    // A Refusal that tests true holds the reason the button could not be pressed, which goes into
    // the error.
    if (const Refusal refused = taps.PressStartWave()) {
        throw std::runtime_error("shot: cannot start the first wave: " + *refused);
    }
    while (engine.GetTime().frameCount < end) {
        // The plan acts before the step, so its actions are part of that frame, and the tracer
        // looks at the battle once the step is done.
        player.Act(taps);
        engine.Step();
        tracer.AfterFrame();
    }
}

// A level's battle is drawn as "Battle" with --level; the other scenes by their own names.
constexpr const char* BattleScene = "Battle";

// Needs no content or runtime, so Shot can call it before anything is loaded.
void CheckScene(const ShotArguments& arguments) {
    const std::vector<std::string> scenes{SceneNames::FirstScene, SceneNames::MainMenu, BattleScene};
    if (std::find(scenes.begin(), scenes.end(), arguments.Scene) == scenes.end()) {
        throw std::invalid_argument(
            fmt::format("shot: no scene named \"{}\" (scenes: {}; Battle needs --level)", arguments.Scene,
                        fmt::join(scenes, ", ")));
    }
    // Compares two yes/no answers and throws when they differ: Battle without a level gives true
    // against false, MainMenu with a level false against true.
    if ((arguments.Scene == BattleScene) != arguments.Level.has_value()) {
        throw std::invalid_argument(
            fmt::format("shot: --scene Battle and --level go together (got --scene {}{})", arguments.Scene,
                        arguments.Level ? " --level " + *arguments.Level : " without --level"));
    }
}

// The checks that need only the arguments come first. The level name, the language and the plan's
// towers wait until the runtime exists, because they are looked up in what it has loaded.
int Shot(const GlobalOptions& options, const ShotArguments& arguments) {
    CheckScene(arguments);
    const auto [width, height] = ParseSize(arguments.Size);
    if (arguments.Frames < 0) {
        throw std::invalid_argument(
            fmt::format("shot: --frames must not be negative, got {}", arguments.Frames));
    }
    // Read the script before any frame runs, so a bad one costs nothing.
    std::optional<InputScript> script;
    if (arguments.Input) {
        script = InputScript::Load(*arguments.Input);
    }
    // The lab profile is written only on the way into a battle, so without a level it would be
    // silently ignored.
    if ((arguments.Plan || arguments.Lab) && !arguments.Level) {
        throw std::invalid_argument("shot: --plan and --lab need a battle to play; give --level");
    }
    // Just one of the two drives the frames at the end, where a plan takes precedence and the
    // script would go unused.
    if (arguments.Plan && arguments.Input) {
        throw std::invalid_argument("shot: give either --input or --plan, not both");
    }
    std::optional<BattlePlan> plan;
    if (arguments.Plan) {
        plan = BattlePlan::Load(*arguments.Plan);
    }
    std::optional<LabProfile> lab;
    if (arguments.Lab) {
        lab = LabProfile::Parse(*arguments.Lab);
    }
    // A picture must not touch the player's save (battle counters, analytics): without --data-dir the game
    // runs on a fresh folder, as `td sim` does.
    std::optional<ScratchFolder> scratch;
    // The folder is declared before the runtime, so it is destroyed after it and outlasts
    // everything the runtime does with its data.
    if (!options.DataDir) {
        scratch.emplace();
    }
    // Set before the runtime is built, so that code reading the screen size during start-up
    // already gets the requested one.
    Screen::SetSize(width, height);
    GameRuntime runtime({scratch ? scratch->Path() : options.ResolveDataFolder(), options.ContentFolder(),
                         options.Seed, std::nullopt, arguments.Dev, options.AccountFolder()});
    Engine& engine = runtime.GetEngine();
    // Chosen before a battle or scene is loaded, so their texts are built in this language from
    // the start. Without --language the second half of the condition is not evaluated and the
    // current language stays.
    if (arguments.Language && !runtime.Localization().SetCurrentLanguage(*arguments.Language)) {
        throw std::invalid_argument(fmt::format("shot: no language \"{}\"", *arguments.Language));
    }
    Sprites sprites;
    PixelPainter painter;
    PaintGameArt(painter, sprites, runtime.Content());
    // Not used by name again, but it has to be a named variable: a temporary would be destroyed at
    // the end of this line. Declared after the painter and the sprites, it is also destroyed
    // before them.
    const PaletteRepaint repaint(painter, sprites, runtime.Content());
    if (arguments.Level) {
        const EnemyLevelDatabaseSettings& level = FindLevel(runtime.Content(), *arguments.Level);
        if (plan) {
            // The plan was loaded before any content existed, so its towers can be checked against
            // the content pack only here.
            plan->CheckTowers(runtime.Content().Towers);
            // A planned battle plays as for a player past the tutorial, which would otherwise hold the waves.
            if (!Saver::KeyExists(Saver::TUTORIAL_STEP)) {
                // Written only when the save has no tutorial step yet, so a folder given with
                // --data-dir keeps the step it holds. It has to happen before the battle is loaded
                // below.
                Saver::Save(Saver::TUTORIAL_STEP, static_cast<int>(TutorialStep::Complite));
            }
        }
        if (lab) {
            const auto& levels = runtime.Content().Campaign.Levels;
            // The index is the distance from the start of the vector, so the third level gives 2.
            // This holds only because level refers to an element of this same vector; a copy would
            // give a meaningless number.
            lab->Write(runtime.Content().Updates, static_cast<int>(&level - levels.data()));
        }
        if (arguments.DuringSwitch) {
            // The loading picture, with its tip, while the switch to the battle is under way.
            ProjectContext::EnsureStarted().Resolve<SceneSwitchManager>().LoadLevel(&level);
        } else if (!runtime.LoadBattle(level)) {
            throw std::runtime_error(
                fmt::format("shot: the battle of \"{}\" did not come up within 30 seconds", level.Name));
        }
    } else {
        runtime.Boot();
        // Start-up is waited out even when FirstScene itself is wanted: the condition needs
        // another scene to be active, and the step below then loads FirstScene again by name.
        WaitFor(
            engine,
            [&] {
                // There may be no active scene while one is being switched, so the pointer is
                // tested before its name is read.
                const Scene* scene = engine.ActiveScene();
                return scene && scene->Name() != SceneNames::FirstScene &&
                       !engine.GetSceneManager().IsLoading();
            },
            "the start-up");
        if (engine.ActiveScene()->Name() != arguments.Scene) {
            engine.GetSceneManager().LoadSceneAsync(arguments.Scene);
            WaitFor(
                engine,
                [&] {
                    return engine.ActiveScene() && engine.ActiveScene()->Name() == arguments.Scene &&
                           !engine.GetSceneManager().IsLoading();
                },
                fmt::format("the scene \"{}\"", arguments.Scene));
        }
        if (arguments.Scene == SceneNames::MainMenu) {
            // The frames count from the menu fully shown, once the loading picture has gone.
            const auto& switcher = ProjectContext::EnsureStarted().Resolve<SceneSwitchManager>();
            WaitFor(
                engine, [&] { return !switcher.IsSwitchProcess(); }, "the loading picture to go");
        }
    }
    if (arguments.Tab) {
        // The tab alone on its own canvas over the scene.
        const Container* scene = SceneContext::ForScene(*engine.ActiveScene());
        if (!scene) {
            throw std::runtime_error("shot: the scene has no running scene context for --tab");
        }
        // Whatever is neither "lab" nor "wiki" becomes the enemies' tab. The IsMember check on
        // --tab keeps other values out, so a new tab needs a change in both places.
        const LabPreviewTab tab = *arguments.Tab == "lab"    ? LabPreviewTab::Lab
                                  : *arguments.Tab == "wiki" ? LabPreviewTab::Wiki
                                                             : LabPreviewTab::WikiEnemies;
        BuildLabTabPreview(*scene, runtime.Content(), tab);
    }
    if (plan) {
        RunPlannedFrames(engine, arguments.Frames, *plan);
    } else {
        // A null script means the frames run without input. With 0 frames the picture shows the
        // scene as it stood once it had come up.
        RunHeadlessFrames(engine, arguments.Frames, script ? &*script : nullptr);
    }
    SaveScreenshot(engine, sprites, arguments.Out);
    // In the middle of the first switch no scene is active yet: only the loading picture is up.
    const Scene* active = engine.ActiveScene();
    std::printf("td: wrote %s (%dx%d, scene \"%s\")\n", arguments.Out.c_str(), width, height,
                active ? active->Name().c_str() : "loading");
    return 0;
}

} // namespace

// The parser writes straight into the fields of the shared arguments, so they must live until
// parsing is over; the copies of the pointer in the callbacks see to that. Options that are not
// given keep the defaults set in ShotArguments.
void AddShotCommand(CLI::App& app, const GlobalOptions& options, std::function<int()>& command) {
    auto arguments = std::make_shared<ShotArguments>();
    CLI::App* shot =
        app.add_subcommand("shot", "Draw a scene after some frames into a PNG, without a display");
    shot->add_option("--scene", arguments->Scene,
                     "Scene to draw: FirstScene, MainMenu, or Battle with --level")
        ->required();
    shot->add_option("--level", arguments->Level, "Level whose battle to draw, e.g. level_01");
    shot->add_option("--frames", arguments->Frames, "Frame steps to run before the picture")->type_name("N");
    shot->add_option("--input", arguments->Input, "Input script to play meanwhile")->type_name("FILE");
    shot->add_option("--plan", arguments->Plan, "Battle plan to play meanwhile (see docs/plan_script.md)")
        ->type_name("FILE");
    shot->add_option("--lab", arguments->Lab, "Lab upgrades the profile holds: none, all or a JSON file")
        ->type_name("none|all|FILE");
    shot->add_option("--out", arguments->Out, "PNG file to write")->required()->type_name("FILE.png");
    shot->add_option("--size", arguments->Size, "Picture size in pixels")->type_name("WxH");
    shot->add_option("--tab", arguments->Tab, "Draw the lab or the encyclopedia tab alone over the scene")
        ->check(CLI::IsMember({"lab", "wiki", "wiki-enemies"}))
        ->type_name("lab|wiki|wiki-enemies");
    shot->add_option("--language", arguments->Language, "Language code to draw the texts in, e.g. de")
        ->type_name("CODE");
    shot->add_flag("--during-switch", arguments->DuringSwitch,
                   "With --level: draw the loading picture --frames into the switch to the battle");
    shot->add_flag("--dev", arguments->Dev,
                   "Developer mode, as td play --dev (the developer panel's button)");
    // Runs only when "shot" is the chosen subcommand, and merely stores the work in command.
    // options is captured by reference and must outlive that later call.
    shot->callback([&options, &command, arguments] {
        command = [&options, arguments] { return Shot(options, *arguments); };
    });
}
