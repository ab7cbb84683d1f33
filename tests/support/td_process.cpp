// Running the td program from tests.
#include "tests/support/td_process.h"

#include <cstdlib>
#include <sys/wait.h>

namespace {

std::string ReadText(const std::filesystem::path& file) {
    const std::vector<std::uint8_t> bytes = ReadFileBytes(file);
    return {bytes.begin(), bytes.end()};
}

} // namespace

TdRun RunTd(const std::string& arguments, const TempDir& scratch) {
    return RunTd(arguments, scratch, {});
}

TdRun RunTd(const std::string& arguments, const TempDir& scratch, const std::string& environment) {
    const std::filesystem::path out = scratch.Path() / "stdout.txt";
    const std::filesystem::path err = scratch.Path() / "stderr.txt";
    // SDL_VIDEODRIVER follows the caller's settings, so offscreen wins if they set it too. The
    // shell creates both output files before td starts, so reading them back works even when td
    // prints nothing.
    const std::string commandLine = environment + " SDL_VIDEODRIVER=offscreen " + std::string(TD_BINARY) +
                                    " " + arguments + " >" + out.string() + " 2>" + err.string();
    const int status = std::system(commandLine.c_str());
    TdRun run;
    // std::system returns a wait status, not the exit code, so the macros unpack it; a failed
    // call's -1 also ends up as -1.
    run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.Out = ReadText(out);
    run.Err = ReadText(err);
    return run;
}
