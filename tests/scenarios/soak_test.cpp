// The soak run: battles back to back in one running game, won and lost, with memory, event handlers, pooled
// objects and scene objects holding after the first round and no error line. TD_SOAK_BATTLES sets how many
// battles over the whole campaign (scripts/soak asks for 100); by default a short form plays three rounds of
// the first three levels.
#include "autoplay/soak_run.h"
#include "core/event_manager.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>

// gcc names the address sanitizer by a macro, clang by a feature.
#if defined(__SANITIZE_ADDRESS__)
#define TD_UNDER_ADDRESS_SANITIZER
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TD_UNDER_ADDRESS_SANITIZER
#endif
#endif

namespace {

TEST(SoakRunTest, BattlesBackToBackHoldMemoryHandlersAndPools) {
    EventManager::Clear();
    const TempDir data;
    SoakOptions options;
    options.DataFolder = data.Path();
    options.ContentFolder = TD_CONTENT_DIR;
    if (const char* battles = std::getenv("TD_SOAK_BATTLES")) {
        options.Battles = std::max(2, std::atoi(battles));
    } else {
        options.Battles = 9;
        options.Levels = {"level_01", "level_02", "level_03"};
    }
#if defined(TD_UNDER_ADDRESS_SANITIZER)
    options.CheckMemory = false; // the sanitizer's quarantine keeps freed memory on purpose
#endif
    const SoakReport report = SoakRun::Run(options, std::cout);

    EXPECT_EQ(report.Rounds.size(), options.Levels.empty() ? (options.Battles + 9) / 10 : 3u);
    for (const std::string& failure : report.Failures) {
        ADD_FAILURE() << failure;
    }
}

} // namespace
