// td sim --level NAME: one whole battle headless, played by a plan or a bot, with a chosen lab profile;
// prints one JSON result, and with --trace a line per event and per action.
#include "app/commands.h"

#include "autoplay/battle_sim.h"
#include "autoplay/scratch_folder.h"
#include "replay/battle_recorder.h"
#include "scenes/game_runtime.h"

#include "platform/services/ad_service.h"

#include <iostream>

namespace {

struct SimArguments {
    std::string Level;
    int Speed = 1;
    bool Trace = false;
    std::optional<std::string> Input;
    std::optional<std::string> Plan;
    std::string Bot = "idle";
    std::optional<std::string> Lab;
    std::optional<std::string> Ads;
    std::optional<std::string> Record;
};

int Sim(const GlobalOptions& options, const SimArguments& arguments) {
    // A simulated battle must not touch the player's save: without --data-dir it plays in a fresh folder.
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
    if (arguments.Plan) {
        sim.Plan = BattlePlan::Load(*arguments.Plan);
    }
    sim.Bot = BotByName(arguments.Bot);
    if (arguments.Lab) {
        sim.Lab = LabProfile::Parse(*arguments.Lab);
    }
    // The advert provider follows the script for this battle: the interstitial before it, the offers in it.
    LocalAdService ads;
    if (arguments.Ads) {
        ads.SetScript(AdScript::Load(*arguments.Ads));
        AdService::Set(&ads);
    }
    struct RestoreAds {
        ~RestoreAds() { AdService::Set(nullptr); }
    } restoreAds;
    // A signed-in player's win reports its scores and uploads the save to the account, as in play.
    GameRuntime runtime(
        {sim.DataFolder, sim.ContentFolder, sim.Seed, std::nullopt, false, options.AccountFolder()});
    BattleSimResult result;
    {
        BattleRecorder::Options recording{sim.DataFolder, sim.ContentFolder, sim.Seed, {}, {}};
        if (arguments.Record) {
            recording.AlsoWriteTo = *arguments.Record;
        }
        BattleRecorder recorder(runtime, recording);
        result = BattleSim::Play(runtime, sim, arguments.Trace ? &std::cout : nullptr);
    }
    nlohmann::json json = result.ToJson();
    if (arguments.Ads) {
        json["adverts"] = ads.Shown();
    }
    json["seed"] = options.Seed;
    json["speed"] = arguments.Speed;
    json["bot"] = arguments.Plan ? "plan" : arguments.Bot;
    json["lab"] = arguments.Lab.value_or("save");
    std::cout << json.dump() << std::endl;
    return 0;
}

} // namespace

void AddSimCommand(CLI::App& app, const GlobalOptions& options, std::function<int()>& command) {
    auto arguments = std::make_shared<SimArguments>();
    CLI::App* sim = app.add_subcommand("sim", "Play one whole battle headless and print its result as JSON");
    sim->add_option("--level", arguments->Level, "Level name, e.g. level_01")->required();
    sim->add_option("--speed", arguments->Speed, "Battle speed: 1 or 2")->check(CLI::IsMember({1, 2}));
    sim->add_flag(
        "--trace", arguments->Trace,
        "Print a line per spawn, kill, escape, life, money and state change, and per plan or bot action");
    sim->add_option("--input", arguments->Input, "Input script to play during the battle")->type_name("FILE");
    CLI::Option* plan =
        sim->add_option("--plan", arguments->Plan, "Battle plan to carry out (see docs/plan_script.md)")
            ->type_name("FILE");
    sim->add_option(
           "--bot", arguments->Bot,
           "Who plays without a plan: idle, greedy, or greedy-towers (greedy without skills or air support)")
        ->check(CLI::IsMember({"idle", "greedy", "greedy-towers"}))
        ->excludes(plan);
    sim->add_option(
           "--lab", arguments->Lab,
           "Lab upgrades the profile holds: none, all, or a JSON file of upgrade ids (default: the save's)")
        ->type_name("none|all|FILE");
    sim->add_option("--ads", arguments->Ads,
                    "Advert outcomes to follow, e.g. {\"rewarded\":[\"skip\",\"complete\"],"
                    "\"interstitial\":[\"not_ready\"]} (outcomes: complete, skip, fail, not_ready)")
        ->type_name("FILE");
    sim->add_option("--record", arguments->Record,
                    "Also write the battle's replay to FILE (td replay FILE plays it again and checks it)")
        ->type_name("FILE");
    sim->callback([&options, &command, arguments] {
        command = [&options, arguments] { return Sim(options, *arguments); };
    });
}
