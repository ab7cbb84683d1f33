// A game killed while it replaces its whole save (a cloud load) or rewrites its last good copy: on the next
// start the save opens as it is, never moved aside, with every acknowledged value, and the last good copy
// reads too. TD_KILL_ROUNDS sets how many kills (the soak run asks for a thousand).
#include "platform/store/key_value_store.h"

#include "tests/support/captured_log.h"
#include "tests/support/temp_dir.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t ReplacedSlots = 11;

std::string ReplacedSlotKey(std::uint32_t slot) {
    return fmt::format("slot-{}", slot);
}

// Operation i writes value i to slot i % ReplacedSlots: as a save, a whole replacement of the file holding
// every slot's latest value, or a save followed by a rewrite of the last good copy.
void RunOperations(const fs::path& file, std::uint32_t first, int ackFd) {
    KeyValueStore store = KeyValueStore::Open(file);
    for (std::uint32_t i = first;; ++i) {
        const std::string value = std::to_string(i);
        if (i % 3 == 0) {
            std::vector<KeyValueStore::Row> rows = store.Rows();
            bool found = false;
            for (KeyValueStore::Row& row : rows) {
                if (row.Key == ReplacedSlotKey(i % ReplacedSlots)) {
                    row.Value = {"int", value};
                    found = true;
                }
            }
            if (!found) {
                rows.push_back({ReplacedSlotKey(i % ReplacedSlots), {"int", value}});
                std::sort(rows.begin(), rows.end(),
                          [](const auto& a, const auto& b) { return a.Key < b.Key; });
            }
            store.ReplaceWith(rows);
        } else {
            store.Set(ReplacedSlotKey(i % ReplacedSlots), "int", value);
            if (i % 3 == 1) {
                store.KeepLastGoodCopy();
            }
        }
        if (::write(ackFd, &i, sizeof i) != sizeof i) {
            ::_exit(3);
        }
    }
}

int KillRounds() {
    const char* rounds = std::getenv("TD_KILL_ROUNDS");
    return rounds != nullptr ? std::max(1, std::atoi(rounds)) : 40;
}

TEST(KeyValueStoreReplacementCrashTest, KillsDuringReplacementsAndRotationsLoseNothing) {
    const TempDir dir;
    const fs::path file = dir.Path() / "save.db";
    std::map<std::uint32_t, std::uint32_t> lastBySlot;
    std::int64_t last = -1;
    std::mt19937 random(5);
    const int rounds = KillRounds();
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(fmt::format("kill {}", round));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const auto first = static_cast<std::uint32_t>(last + 1);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            try {
                RunOperations(file, first, fds[1]);
            } catch (...) {
                ::_exit(2);
            }
        }
        ::close(fds[1]);
        // Kill after a random number of acknowledged operations, at any point of the one under way.
        const std::uint32_t killAfter = 1 + random() % 12;
        std::uint32_t acked = 0;
        std::uint32_t op = 0;
        while (::read(fds[0], &op, sizeof op) == sizeof op) {
            ASSERT_EQ(op, static_cast<std::uint32_t>(last + 1));
            last = op;
            lastBySlot[op % ReplacedSlots] = op;
            if (++acked == killAfter) {
                std::this_thread::yield();
                ::kill(child, SIGKILL);
            }
        }
        ::close(fds[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "child ended with status " << status;

        CapturedLog log;
        const KeyValueStore store = KeyValueStore::Open(file);
        EXPECT_TRUE(log.Problems().empty()) << log.Problems().front();
        for (const auto& [slot, value] : lastBySlot) {
            const auto entry = store.Get(ReplacedSlotKey(slot));
            ASSERT_TRUE(entry.has_value()) << ReplacedSlotKey(slot);
            const auto stored = static_cast<std::uint32_t>(std::stoul(entry->Value));
            EXPECT_GE(stored, value) << ReplacedSlotKey(slot);
            EXPECT_LE(stored, static_cast<std::uint32_t>(last + 1)) << ReplacedSlotKey(slot);
        }
        if (fs::exists(store.LastGoodFile())) {
            EXPECT_NO_THROW(KeyValueStore::OpenReadOnly(store.LastGoodFile()).Rows());
        }
    }
}

} // namespace
