// The td commands: each adds itself to the parser and, when chosen, sets the command to run.
#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

struct GlobalOptions {
    std::optional<std::string> DataDir;
    std::uint64_t Seed = 1;
    bool Verbose = false;

    std::optional<std::string> ContentDir;
    std::optional<std::string> AccountDir;

    std::filesystem::path ResolveDataFolder() const;
    // --account-dir, else empty: the game service's account beside the data folder.
    std::filesystem::path AccountFolder() const;
    // --content-dir, else $TD_CONTENT_DIR, else content/ beside the executable's source tree.
    std::filesystem::path ContentFolder() const;
};

void AddPlayCommand(CLI::App& app, const GlobalOptions& options, std::function<int()>& command);
void AddContentCommands(CLI::App& app, const GlobalOptions& options, std::function<int()>& command);
void AddSimCommand(CLI::App& app, const GlobalOptions& options, std::function<int()>& command);
void AddStoreCommands(CLI::App& app, const GlobalOptions& options, std::function<int()>& command);
void AddShotCommand(CLI::App& app, const GlobalOptions& options, std::function<int()>& command);
void AddBalanceCommand(CLI::App& app, const GlobalOptions& options, std::function<int()>& command);
void AddReplayCommand(CLI::App& app, const GlobalOptions& options, std::function<int()>& command);
