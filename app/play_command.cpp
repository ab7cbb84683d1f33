// td play: starts the game. Until the window backend lands it runs the start-up headless and says where it
// arrived and what this build can do.
#include "app/commands.h"

#include "scenes/game_runtime.h"
#include "scenes/scene_names.h"

#include "platform/engine/scene.h"

#include <cstdio>

namespace {

int Play(const GlobalOptions& options) {
    GameRuntime runtime({options.ResolveDataFolder(), options.ContentFolder(), options.Seed});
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
    std::puts("td: this build runs the game headless; the game window comes with the next release.\n"
              "    Try: td sim --level level_01 --trace   (a whole battle, headless)\n"
              "         td store dump       (the save as JSON)\n"
              "         td store get KEY    (one value of the save)\n"
              "         td --help           (every command)");
    return 0;
}

} // namespace

void AddPlayCommand(CLI::App& app, const GlobalOptions& options, std::function<int()>& command) {
    app.add_subcommand("play", "Play the game")->callback([&options, &command] {
        command = [&options] { return Play(options); };
    });
}
