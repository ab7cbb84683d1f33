// td store dump | get KEY: the save as JSON, for players and support.
#include "app/commands.h"

#include "core/content_pack.h"
#include "core/saver.h"

#include <cstdio>
#include <stdexcept>

void AddStoreCommands(CLI::App& app, const GlobalOptions& options, std::function<int()>& command) {
    CLI::App* store = app.add_subcommand("store", "Read the save");
    store->require_subcommand(1);

    store->add_subcommand("dump", "Print the whole save as JSON")->callback([&options, &command] {
        command = [&options] {
            Saver::Open(options.ResolveDataFolder());
            nlohmann::json dump = Saver::Dump();
            // The money of a new profile is content; show the real figure rather than where it comes from.
            if (dump["defaults"].contains(Saver::PLAYER_MONEY)) {
                dump["defaults"][Saver::PLAYER_MONEY] =
                    ContentPack::Load(options.ContentFolder()).Economy.MoneyBase();
            }
            std::puts(dump.dump(2).c_str());
            Saver::Close();
            return 0;
        };
    });

    auto key = std::make_shared<std::string>();
    CLI::App* get = store->add_subcommand("get", "Print the value stored under KEY as JSON");
    get->add_option("KEY", *key, "A save key, e.g. PLAYER_MONEY")->required();
    get->callback([&options, &command, key] {
        command = [&options, key] {
            Saver::Open(options.ResolveDataFolder());
            const std::optional<nlohmann::json> value = Saver::Get(*key);
            Saver::Close();
            if (!value) {
                throw std::runtime_error("store get: the save has no key \"" + *key + "\"");
            }
            std::puts(value->dump(2).c_str());
            return 0;
        };
    });
}
