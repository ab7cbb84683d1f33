// libasound's own error lines (a machine without a sound card: "Unknown PCM default") go to the game's log at
// debug level instead of straight to stderr, where they looked like the game's faults.
#pragma once

// Installs the handler once; to be called before SDL first opens audio. Does nothing where SDL does not play
// through libasound.
void RouteAlsaErrorsToLog();
