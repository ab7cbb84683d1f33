// libasound's error handler, pointed at the game's log.
#include "platform/backends/sdl/alsa_log.h"

#ifdef TD_HAVE_ALSA

#include "platform/engine/log.h"

#include <alsa/asoundlib.h>

#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

// Formats libasound's printf-style error into a fixed buffer, cutting text beyond 511 characters,
// and logs it as one debug line, with the library's reason added when err is not 0.
void AlsaError(const char* file, int line, const char* function, int err, const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    const std::string reason = err != 0 ? std::string(": ") + snd_strerror(err) : std::string();
    Log::Debug("ALSA {}:{} ({}) {}{}", file ? file : "?", line, function ? function : "?", text, reason);
}

} // namespace

void RouteAlsaErrorsToLog() {
    // The static's initialiser runs on the first call, so later calls install nothing.
    static const bool routed = [] {
        snd_lib_error_set_handler(&AlsaError);
        return true;
    }();
    (void)routed;
}

#else

void RouteAlsaErrorsToLog() {}

#endif
