// td content check [DIR]: the content check CI runs; one line per problem.
#include "app/commands.h"

#include "core/content_pack.h"

#include <cstdio>

void AddContentCommands(CLI::App& app, const GlobalOptions& options, std::function<int()>& command) {
    CLI::App* content = app.add_subcommand("content", "Work with the content pack");
    content->require_subcommand(1);
    // Shared because the parser writes the folder after this function has returned and the command
    // reads it later still; the captured copies keep the string alive.
    auto folder = std::make_shared<std::string>();
    CLI::App* check =
        content->add_subcommand("check", "Check the content pack: hash codes, references, rules");
    check->add_option("DIR", *folder, "Content folder (default: the game's own)")->type_name("DIR");
    check->callback([&options, &command, folder] {
        // Parsing only stores the work; main runs it afterwards. ContentFolder() is therefore
        // asked once --content-dir has been read, wherever it stood on the command line.
        command = [&options, folder] {
            const std::filesystem::path dir =
                folder->empty() ? options.ContentFolder() : std::filesystem::path(*folder);
            const std::vector<ContentProblem> problems = ContentPack::Check(dir);
            for (const ContentProblem& problem : problems) {
                std::fprintf(stderr, "%s\n", problem.ToString().c_str());
            }
            // Any problem makes the exit code 1, which is what fails a CI run; the success line
            // alone goes to stdout.
            if (!problems.empty()) {
                std::fprintf(stderr, "td: content check: %zu problem(s) in %s\n", problems.size(),
                             dir.c_str());
                return 1;
            }
            std::printf("content check: %s is clean\n", dir.c_str());
            return 0;
        };
    });
}
