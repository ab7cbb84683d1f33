// Two processes on one store file: a reader during a stream of saves, and a replacement of the file under a
// process that still has it open.
#include "platform/store/key_value_store.h"

#include "tests/support/temp_dir.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Forks a child that runs `body` and exits 0 when it returns, 1 when it throws.
template <class F> pid_t Fork(F&& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        try {
            body();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "child: %s\n", error.what());
            ::_exit(1);
        }
        ::_exit(0);
    }
    return child;
}

int ExitCodeOf(pid_t child) {
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

TEST(KeyValueStoreConcurrency, AReaderDuringAStreamOfSavesNeverFailsEitherSide) {
    const TempDir dir;
    const fs::path file = dir.Path() / "save.db";
    KeyValueStore::Open(file).Set("n", "int", "0");
    constexpr int saves = 400;

    const pid_t writer = Fork([&] {
        KeyValueStore store = KeyValueStore::Open(file);
        for (int i = 1; i <= saves; ++i) {
            // The game saves between frames, never back to back for seconds: leave the reader its gaps.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            store.Set("n", "int", std::to_string(i));
            store.Set(fmt::format("k{}", i % 7), "string",
                      fmt::format("\"{}\"", std::string(i * 13 % 5000, 'x')));
        }
    });
    int last = 0;
    while (last < saves) {
        const KeyValueStore reader = KeyValueStore::OpenReadOnly(file); // as td store dump does
        const std::vector<KeyValueStore::Row> rows = reader.Rows();
        const auto n = std::find_if(rows.begin(), rows.end(), [](const auto& row) { return row.Key == "n"; });
        ASSERT_NE(n, rows.end());
        const int now = std::stoi(n->Value.Value);
        ASSERT_GE(now, last);
        last = now;
    }
    EXPECT_EQ(ExitCodeOf(writer), 0);
}

TEST(KeyValueStoreConcurrency, AReplacementUnderAnotherProcessSendsItsNextSaveIntoTheNewFile) {
    const TempDir dir;
    const fs::path file = dir.Path() / "save.db";
    KeyValueStore::Open(file).Set("before", "int", "1");
    int toChild[2];
    int toParent[2];
    ASSERT_EQ(::pipe(toChild), 0);
    ASSERT_EQ(::pipe(toParent), 0);

    const pid_t other = Fork([&] {
        KeyValueStore store = KeyValueStore::Open(file);
        store.Get("before");
        char go = 0;
        if (::write(toParent[1], "r", 1) != 1 || ::read(toChild[0], &go, 1) != 1) {
            throw std::runtime_error("lost the parent");
        }
        store.Set("from-other", "int", "2"); // after the file under it was replaced
        if (!store.Exists("cloud")) {
            throw std::runtime_error("still reading the old file");
        }
    });
    char ready = 0;
    ASSERT_EQ(::read(toParent[0], &ready, 1), 1);
    KeyValueStore store = KeyValueStore::Open(file);
    store.ReplaceWith({{"cloud", {"int", "3"}}});
    ASSERT_EQ(::write(toChild[1], "g", 1), 1);

    EXPECT_EQ(ExitCodeOf(other), 0);
    EXPECT_EQ(KeyValueStore::Open(file).Keys(), (std::vector<std::string>{"cloud", "from-other"}));
    for (int fd : {toChild[0], toChild[1], toParent[0], toParent[1]}) {
        ::close(fd);
    }
}

} // namespace
