// td store dump | get KEY: the save as JSON, for players and support. Both only read the file: they never
// create, move or change it, even when it is damaged.
#include "app/commands.h"

#include "core/content_pack.h"
#include "core/saver.h"

#include <cstdio>
#include <stdexcept>

namespace {

// The save as Saver::Dump shows it, with the money of a new profile as the real figure from content rather
// than where it comes from.
nlohmann::json DumpOf(const GlobalOptions& options) {
    nlohmann::json dump = Saver::DumpFolder(options.ResolveDataFolder());
    if (dump["defaults"].contains(Saver::PLAYER_MONEY)) {
        dump["defaults"][Saver::PLAYER_MONEY] =
            ContentPack::Load(options.ContentFolder()).Economy.MoneyBase();
    }
    return dump;
}

// Keys and values may hold any bytes; what is not UTF-8 prints as U+FFFD instead of failing the command.
void Print(const nlohmann::json& json) {
    std::puts(json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
}

} // namespace

void AddStoreCommands(CLI::App& app, const GlobalOptions& options, std::function<int()>& command) {
    CLI::App* store = app.add_subcommand("store", "Read the save (never changes it)");
    store->require_subcommand(1);

    store->add_subcommand("dump", "Print the whole save as JSON")->callback([&options, &command] {
        command = [&options] {
            Print(DumpOf(options));
            return 0;
        };
    });

    auto key = std::make_shared<std::string>();
    CLI::App* get = store->add_subcommand(
        "get", "Print the value stored under KEY as JSON, or the default it reads as when absent");
    get->add_option("KEY", *key, "A save key, e.g. PLAYER_MONEY")->required();
    get->callback([&options, &command, key] {
        command = [&options, key] {
            const nlohmann::json dump = DumpOf(options);
            if (dump["keys"].contains(*key)) {
                Print(dump["keys"][*key]);
            } else if (dump["defaults"].contains(*key)) {
                Print({{"default", dump["defaults"][*key]}});
            } else {
                throw std::runtime_error("store get: the save has no key \"" + *key +
                                         "\" and the game has no such key");
            }
            return 0;
        };
    });
}
