// The td program run the way a player or a script runs it, for the tests of the command line.
#pragma once

#include "tests/support/temp_dir.h"

#include <string>

struct TdRun {
    int ExitCode = -1; // -1 when td did not exit by itself
    std::string Out;
    std::string Err;
};

// Runs `td <arguments>` without a display (SDL's offscreen video driver); its standard output and error go to
// stdout.txt and stderr.txt in `scratch` and are read back. The arguments reach the shell as written.
TdRun RunTd(const std::string& arguments, const TempDir& scratch);
// The same, with shell variable settings (e.g. "A=1 B=2") put before the command.
TdRun RunTd(const std::string& arguments, const TempDir& scratch, const std::string& environment);
