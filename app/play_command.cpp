// td play: the game in a window. With --headless it runs the start-up without a display and says where it
// arrived, which is what a machine without a screen can show.
#include "app/commands.h"
#include "app/window_play.h"

#include "scenes/game_runtime.h"
#include "scenes/scene_names.h"

#include "platform/engine/scene.h"

#include <cstdio>
#include <stdexcept>

namespace {

struct PlayArguments {
    bool Headless = false;
    bool Fullscreen = false;
};

int PlayHeadless(GameRuntime& runtime) {
    Engine& engine = runtime.GetEngine();
    runtime.Boot();
    const int maxFrames = 60 * 10;
    const bool arrived = engine.RunUntil(
        [&] {
            const Scene* scene = engine.ActiveScene();
            return scene && scene->Name() != SceneNames::FirstScene && !engine.GetSceneManager().IsLoading();
        },
        maxFrames);
    if (!arrived) {
        throw std::runtime_error("play: start-up did not leave the first scene within 10 seconds");
    }
    std::printf("td: start-up finished in %lld frames and opened the scene \"%s\".\n",
                static_cast<long long>(engine.GetTime().frameCount), engine.ActiveScene()->Name().c_str());
    std::puts("    Try: td sim --level level_01 --trace   (a whole battle, headless)\n"
              "         td shot --scene Battle --level level_01 --out battle.png\n"
              "         td store dump       (the save as JSON)\n"
              "         td --help           (every command)");
    return 0;
}

int Play(const GlobalOptions& options, const PlayArguments& arguments) {
    GameRuntime runtime({options.ResolveDataFolder(), options.ContentFolder(), options.Seed});
    if (arguments.Headless) {
        return PlayHeadless(runtime);
    }
    try {
        WindowPlayOptions window;
        window.Fullscreen = arguments.Fullscreen;
        return PlayInWindow(runtime, window);
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(std::string("play: ") + error.what() +
                                 "; td play --headless runs without one");
    }
}

} // namespace

void AddPlayCommand(CLI::App& app, const GlobalOptions& options, std::function<int()>& command) {
    auto arguments = std::make_shared<PlayArguments>();
    CLI::App* play = app.add_subcommand("play", "Play the game in a window");
    play->add_flag("--headless", arguments->Headless, "Run the start-up without a window and report it");
    play->add_flag("--fullscreen", arguments->Fullscreen, "Start in fullscreen (F11 toggles)");
    play->callback([&options, &command, arguments] {
        command = [&options, arguments] { return Play(options, *arguments); };
    });
}
