// td: the game's command line. Each command lives in its own file; this parses and dispatches.
#include "app/commands.h"
#include "core/application_version.h"

#include "platform/engine/log.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <string>

// Exits with 2 for a command line that does not parse, 1 when a command throws, 0 after help or
// the version, and otherwise with the command's own result.
int main(int argc, char** argv) {
    CLI::App app{"td: an isometric tower-defence game", "td"};
    app.set_help_all_flag("--help-all", "Show the help of every command");
    app.set_version_flag("--version", "td " + std::string(ApplicationVersion()), "Show the game's version");
    GlobalOptions options;
    app.add_option("--data-dir", options.DataDir, "Folder of the save and the other player files")
        ->type_name("DIR");
    app.add_option(
           "--account-dir", options.AccountDir,
           "Folder of the game service's account (default: beside the data folder); data folders that "
           "share one behave like two devices of one player")
        ->type_name("DIR");
    app.add_option("--content-dir", options.ContentDir, "Folder of the content pack")->type_name("DIR");
    app.add_option("--seed", options.Seed, "Seed of the game's random numbers")->type_name("N");
    app.add_flag("--verbose", options.Verbose, "Log debug lines to stderr");
    // Lets the shared options follow a command, as in "td play --seed 7". Subcommands inherit this
    // setting when they are created, so it has to come before the Add calls.
    app.fallthrough();

    // The commands keep references to this and to options, so both must live until the chosen
    // command has returned.
    std::function<int()> command;
    AddPlayCommand(app, options, command);
    AddContentCommands(app, options, command);
    AddSimCommand(app, options, command);
    AddStoreCommands(app, options, command);
    AddShotCommand(app, options, command);
    AddBalanceCommand(app, options, command);
    AddReplayCommand(app, options, command);

    // Help and version requests arrive as exceptions derived from ParseError, so their handlers
    // must stand before the general one, or asking for help would end as an error with code 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::fputs(app.help().c_str(), stdout);
        return 0;
    } catch (const CLI::CallForAllHelp&) {
        std::fputs(app.help("", CLI::AppFormatMode::All).c_str(), stdout);
        return 0;
    } catch (const CLI::CallForVersion& version) {
        std::printf("%s\n", version.what());
        return 0;
    } catch (const CLI::ParseError& error) {
        std::fprintf(stderr, "td: %s (see td --help)\n", error.what());
        return 2;
    }
    // Parsing succeeded but no command was named, as with plain "td".
    if (!command) {
        std::fputs(app.help().c_str(), stdout);
        return 0;
    }
    // Has to wait for the parse, which fills in Verbose, and precede the command, whose log lines
    // it filters.
    Log::SetMinimumLevel(options.Verbose ? LogLevel::Debug : LogLevel::Warning);
    try {
        return command();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "td: %s\n", error.what());
        return 1;
    }
}
