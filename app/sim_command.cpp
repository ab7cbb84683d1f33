// td sim --level NAME: one whole battle headless; prints one JSON result, and with --trace a line per event.
#include "app/commands.h"

#include "devtools/battle_sim.h"

#include <cstdlib>
#include <iostream>

namespace {

struct SimArguments {
    std::string Level;
    int Speed = 1;
    bool Trace = false;
    std::optional<std::string> Input;
};

// A simulated battle must not touch the player's save: without --data-dir it plays in a fresh folder.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "td-sim-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            throw std::runtime_error("sim: cannot make a temporary data folder in " +
                                     std::filesystem::temp_directory_path().string());
        }
        _path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

int Sim(const GlobalOptions& options, const SimArguments& arguments) {
    std::optional<ScratchFolder> scratch;
    if (!options.DataDir) {
        scratch.emplace();
    }
    BattleSimOptions sim;
    sim.Level = arguments.Level;
    sim.Seed = options.Seed;
    sim.Speed = arguments.Speed;
    sim.DataFolder = scratch ? scratch->Path() : options.ResolveDataFolder();
    sim.ContentFolder = options.ContentFolder();
    if (arguments.Input) {
        sim.InputScript = *arguments.Input;
    }
    const BattleSimResult result = BattleSim::Run(sim, arguments.Trace ? &std::cout : nullptr);
    nlohmann::json json = result.ToJson();
    json["seed"] = options.Seed;
    json["speed"] = arguments.Speed;
    std::cout << json.dump() << std::endl;
    return 0;
}

} // namespace

void AddSimCommand(CLI::App& app, const GlobalOptions& options, std::function<int()>& command) {
    auto arguments = std::make_shared<SimArguments>();
    CLI::App* sim = app.add_subcommand("sim", "Play one whole battle headless and print its result as JSON");
    sim->add_option("--level", arguments->Level, "Level name, e.g. level_01")->required();
    sim->add_option("--speed", arguments->Speed, "Battle speed: 1 or 2")->check(CLI::IsMember({1, 2}));
    sim->add_flag("--trace", arguments->Trace,
                  "Print a line per spawn, kill, escape, life, money and state change");
    sim->add_option("--input", arguments->Input, "Input script to play during the battle")->type_name("FILE");
    sim->callback([&options, &command, arguments] {
        command = [&options, arguments] { return Sim(options, *arguments); };
    });
}
