// td shot: any scene, or a level's battle, after some frames and an optional input script, as a PNG drawn by
// SDL's software renderer; no display needed.
#include "app/commands.h"

#include "battle/enemy_level_database_settings.h"
#include "core/content_pack.h"
#include "core/scene_switch_manager.h"
#include "scenes/art/game_art.h"
#include "scenes/game_runtime.h"
#include "scenes/scene_names.h"

#include "platform/backends/headless/headless_runner.h"
#include "platform/di/project_context.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen.h"
#include "platform/input/input_script.h"
#include "platform/render/pixel_painter.h"
#include "platform/render/sprites.h"

#include <fmt/format.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <regex>
#include <stdexcept>

namespace {

struct ShotArguments {
    std::string Scene;
    std::optional<std::string> Level;
    int Frames = 1;
    std::optional<std::string> Input;
    std::string Out;
    std::string Size = "1280x720";
};

std::pair<int, int> ParseSize(const std::string& size) {
    static const std::regex pattern(R"((\d{1,5})x(\d{1,5}))");
    std::smatch match;
    if (!std::regex_match(size, match, pattern) || std::stoi(match[1]) == 0 || std::stoi(match[2]) == 0) {
        throw std::invalid_argument(
            fmt::format("shot: --size must be WIDTHxHEIGHT in pixels, got \"{}\"", size));
    }
    return {std::stoi(match[1]), std::stoi(match[2])};
}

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

void WaitFor(Engine& engine, const std::function<bool()>& arrived, const std::string& what) {
    if (!engine.RunUntil(arrived, 60 * 30)) {
        throw std::runtime_error(fmt::format("shot: {} did not come up within 30 seconds", what));
    }
}

int Shot(const GlobalOptions& options, const ShotArguments& arguments) {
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
    Screen::SetSize(width, height);
    GameRuntime runtime({options.ResolveDataFolder(), options.ContentFolder(), options.Seed});
    Engine& engine = runtime.GetEngine();
    Sprites sprites;
    PixelPainter painter;
    PaintGameArt(painter, sprites, runtime.Content());
    if (arguments.Level) {
        const EnemyLevelDatabaseSettings& level = FindLevel(runtime.Content(), *arguments.Level);
        auto& switcher = ProjectContext::EnsureStarted().Resolve<SceneSwitchManager>();
        switcher.LoadLevel(&level);
        WaitFor(
            engine,
            [&] {
                return engine.ActiveScene() && engine.ActiveScene()->Name() == level.Scene &&
                       !switcher.IsSwitchProcess();
            },
            fmt::format("the battle of \"{}\"", level.Name));
    } else {
        runtime.Boot();
        WaitFor(
            engine,
            [&] {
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
    }
    RunHeadlessFrames(engine, arguments.Frames, script ? &*script : nullptr);
    SaveScreenshot(engine, sprites, arguments.Out);
    std::printf("td: wrote %s (%dx%d, scene \"%s\")\n", arguments.Out.c_str(), width, height,
                engine.ActiveScene()->Name().c_str());
    return 0;
}

} // namespace

void AddShotCommand(CLI::App& app, const GlobalOptions& options, std::function<int()>& command) {
    auto arguments = std::make_shared<ShotArguments>();
    CLI::App* shot =
        app.add_subcommand("shot", "Draw a scene after some frames into a PNG, without a display");
    shot->add_option("--scene", arguments->Scene, "Scene to draw, e.g. MainMenu")->required();
    shot->add_option("--level", arguments->Level, "Level whose battle to draw, e.g. level_01");
    shot->add_option("--frames", arguments->Frames, "Frame steps to run before the picture")->type_name("N");
    shot->add_option("--input", arguments->Input, "Input script to play meanwhile")->type_name("FILE");
    shot->add_option("--out", arguments->Out, "PNG file to write")->required()->type_name("FILE.png");
    shot->add_option("--size", arguments->Size, "Picture size in pixels")->type_name("WxH");
    shot->callback([&options, &command, arguments] {
        command = [&options, arguments] { return Shot(options, *arguments); };
    });
}
