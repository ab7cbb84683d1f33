// td replay FILE: plays a recorded battle headless and checks it against the recording's checkpoints.
#include "app/commands.h"

#include "replay/replay_file.h"
#include "replay/replay_player.h"

#include <fmt/format.h>

#include <cstdio>

namespace {

// Loads the recording, plays it through the game and turns the outcome into messages and an exit
// code. A different commit or content pack only prints a note to stderr; the battle is still
// judged by its checkpoints. AddReplayCommand registers the subcommand and stores a call to Replay
// in command, so nothing is played while the command line is still being parsed.
int Replay(const GlobalOptions& options, const std::string& path) {
    const ReplayFile replay = ReplayFile::Load(path);
    if (replay.Commit != BuildCommit()) {
        std::fprintf(stderr, "td: note: recorded by commit %s of td %s; this is commit %s\n",
                     replay.Commit.c_str(), replay.GameVersion.c_str(), BuildCommit());
    }
    const ReplayOutcome outcome = ReplayPlayer::Play(replay, options.ContentFolder());
    if (!outcome.ContentMatches) {
        std::fprintf(stderr,
                     "td: note: the content pack differs from the one the battle was recorded with\n");
    }
    if (!outcome.Matches()) {
        std::fprintf(
            stderr,
            "td: replay %s: frame %lld differs from the recording: %s (%d checkpoints matched before)\n",
            path.c_str(), static_cast<long long>(*outcome.DifferingFrame), outcome.Difference.c_str(),
            outcome.CheckpointsMatched);
        // A difference exits with 1 and a full match with 0, so a calling script can tell them
        // apart without reading the text.
        return 1;
    }
    std::printf("td: replay %s: the battle of \"%s\" played %lld frames; all %d checkpoints match%s\n",
                path.c_str(), replay.Level.c_str(), static_cast<long long>(outcome.FramesPlayed),
                outcome.CheckpointsMatched,
                replay.Finished ? "" : " (the recording ends before the battle did)");
    return 0;
}

} // namespace

void AddReplayCommand(CLI::App& app, const GlobalOptions& options, std::function<int()>& command) {
    auto path = std::make_shared<std::string>();
    CLI::App* replay = app.add_subcommand(
        "replay", "Play a recorded battle headless and check it frame by frame (recordings: DATA/replays/)");
    replay
        ->add_option("file", *path,
                     "The replay file (the last 10 battles are kept in the data folder's replays/; "
                     "F9 in a battle saves the current one there by name)")
        ->required()
        ->type_name("FILE");
    // Both lambdas hold path by value and share the string the parser fills, so it outlives this
    // function. options is held by reference and must still exist when command runs.
    replay->callback(
        [&options, &command, path] { command = [&options, path] { return Replay(options, *path); }; });
}
