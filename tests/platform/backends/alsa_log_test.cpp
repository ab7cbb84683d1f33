// A sound device libasound cannot open: its complaint reaches the game's log at debug level, and nothing of
// it is printed on stderr beside the game's own lines.
#include "platform/backends/sdl/mixer_audio_output.h"
#include "tests/support/captured_log.h"
#include "tests/support/temp_dir.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

// What the process writes to stderr while it lives.
class CapturedStderr {
public:
    // Redirects the descriptor itself, so text that a C library writes to stderr is caught as
    // well. Flushing first sends earlier text to the old target, and the duplicate keeps that
    // target for Restore. Closing sink is fine after dup2, as descriptor 2 holds the file open on
    // its own.
    explicit CapturedStderr(const std::filesystem::path& file) : _file(file) {
        std::fflush(stderr);
        _saved = dup(STDERR_FILENO);
        std::FILE* sink = std::fopen(file.c_str(), "w");
        dup2(fileno(sink), STDERR_FILENO);
        std::fclose(sink);
    }
    ~CapturedStderr() { Restore(); }
    // Ends the capture before reading, so buffered text has reached the file; later output goes to
    // the real stderr again.
    std::string Text() {
        Restore();
        std::ifstream in(_file);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    void Restore() {
        // Runs from both Text and the destructor; the -1 set below makes the second call do
        // nothing.
        if (_saved >= 0) {
            std::fflush(stderr);
            dup2(_saved, STDERR_FILENO);
            close(_saved);
            _saved = -1;
        }
    }
    std::filesystem::path _file;
    int _saved = -1;
};

// Asks which drivers SDL was built with, which needs no sound device and no opened audio.
bool SdlHasAlsa() {
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
        if (std::string(SDL_GetAudioDriver(i)) == "alsa") {
            return true;
        }
    }
    return false;
}

TEST(AlsaLog, AnUnknownDeviceIsADebugLineOfTheLogAndNotPrinted) {
    if (!SdlHasAlsa()) {
        GTEST_SKIP() << "this SDL does not play through libasound";
    }
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    // SDL's ALSA driver takes the name of the device to open from this variable.
    setenv("AUDIODEV", "td_no_such_pcm", 1);
    const TempDir folder;
    CapturedLog log;
    std::string printed;
    {
        CapturedStderr err(folder.Path() / "stderr.txt");
        std::string whyNot;
        EXPECT_EQ(MixerAudioOutput::Open(whyNot), nullptr) << "no such device opens";
        printed = err.Text();
    }
    // The environment belongs to the whole process, so tests run after this one would inherit both
    // settings.
    unsetenv("AUDIODEV");
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
    bool logged = false;
    for (const std::string& line : log.Lines()) {
        // One line has to carry both the prefix and the device's name.
        logged =
            logged || (line.starts_with("other ALSA ") && line.find("td_no_such_pcm") != std::string::npos);
    }
    EXPECT_TRUE(logged) << "libasound's line about the device is in the log";
    EXPECT_TRUE(log.Problems().empty());
}

} // namespace
