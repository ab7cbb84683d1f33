// A game killed in the middle of saving: every save that had returned must be there on the next start,
// whether the kill comes from outside or at a chosen file operation inside a save.
#include "platform/store/key_value_store.h"

#include "tests/support/temp_dir.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr std::uint32_t Slots = 37;

std::string SlotKey(std::uint32_t slot) {
    return fmt::format("slot-{}", slot);
}

// Values of varying length, up to a few pages, so saves split, rewrite and free pages rather than touch one.
std::string ValueOf(std::uint32_t save) {
    return fmt::format("{{\"save\":{},\"padding\":\"{}\"}}", save, std::string((save * 7919u) % 9000u, 'p'));
}

std::uint32_t SaveIn(const std::string& value) {
    return static_cast<std::uint32_t>(std::stoul(value.substr(value.find(':') + 1)));
}

// What the parent learnt from the acknowledgements of the children so far.
struct Acks {
    std::map<std::uint32_t, std::uint32_t> LastBySlot;
    std::int64_t Last = -1;
};

// Forks a child that opens the store and saves save i under slot i % Slots from the next unacknowledged save
// on, acknowledging each on a pipe once it has returned. `beforeSave` runs in the child (first with no save
// number, before the store opens), `onAck` in the parent; returns once the child has died by SIGKILL and
// every acknowledgement is read.
void RunSaver(const std::filesystem::path& file, Acks& acks,
              const std::function<void(std::optional<std::uint32_t>)>& beforeSave,
              const std::function<void(pid_t, std::uint32_t)>& onAck) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const auto first = static_cast<std::uint32_t>(acks.Last + 1);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        try {
            beforeSave(std::nullopt);
            KeyValueStore store = KeyValueStore::Open(file);
            for (std::uint32_t save = first;; ++save) {
                beforeSave(save);
                store.Set(SlotKey(save % Slots), "record", ValueOf(save));
                if (::write(fds[1], &save, sizeof save) != sizeof save) {
                    ::_exit(3);
                }
            }
        } catch (...) {
            ::_exit(2);
        }
    }
    ::close(fds[1]);
    std::uint32_t save = 0;
    while (::read(fds[0], &save, sizeof save) == sizeof save) {
        EXPECT_EQ(save, static_cast<std::uint32_t>(acks.Last + 1));
        acks.Last = save;
        acks.LastBySlot[save % Slots] = save;
        onAck(child, save - first + 1);
    }
    ::close(fds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "child ended on its own, status " << status;
}

void ExpectAcknowledgedSaves(const std::filesystem::path& file, const Acks& acks) {
    // A journal killed before its first sync is not hot and stays until the next write; the data does not
    // depend on it either way.
    const KeyValueStore store = KeyValueStore::Open(file);
    for (std::uint32_t slot = 0; slot < Slots; ++slot) {
        SCOPED_TRACE(SlotKey(slot));
        const auto entry = store.Get(SlotKey(slot));
        ASSERT_TRUE(entry.has_value());
        // The save in flight at the kill may or may not have landed; nothing older than the last ack may
        // show.
        const std::uint32_t stored = SaveIn(entry->Value);
        EXPECT_EQ(stored % Slots, slot);
        EXPECT_GE(stored, acks.LastBySlot.at(slot));
        EXPECT_LE(stored, static_cast<std::uint32_t>(acks.Last + 1));
        EXPECT_EQ(entry->Value, ValueOf(stored));
    }
    const std::filesystem::path journal = file.string() + "-journal";
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
        EXPECT_TRUE(entry.path() == file || entry.path() == journal)
            << "left beside the store: " << entry.path();
    }
}

TEST(KeyValueStoreCrashTest, EveryAcknowledgedSaveSurvivesSigkill) {
    const TempDir dir;
    const std::filesystem::path file = dir.Path() / "save.db";
    const std::filesystem::path journal = dir.Path() / "save.db-journal";
    Acks acks;
    // Several crashes in a row: each start must also recover from the previous kill.
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(fmt::format("round {}", round));
        bool killed = false;
        RunSaver(
            file, acks, [](std::optional<std::uint32_t>) {},
            [&](pid_t child, std::uint32_t acked) {
                if (killed || acked < 80) {
                    return;
                }
                // Kill while a save is under way (its journal exists), not between two saves.
                int status = 0;
                while (!std::filesystem::exists(journal) && ::waitpid(child, &status, WNOHANG) == 0) {
                }
                ::kill(child, SIGKILL); // acks already in the pipe are still read
                killed = true;
            });
        ASSERT_TRUE(killed);
        ExpectAcknowledgedSaves(file, acks);
    }
}

// A file system under the default one that kills the process just before its n-th change to any file
// (write, truncate, sync or delete), so a save can die between any two of its steps.
class KillingVfs {
public:
    // Becomes the default for connections opened from now on.
    static void Install() { Instance(); }
    static void KillBeforeChange(int n) { Instance()._changesLeft = n; }

private:
    struct File {
        sqlite3_file Base;
        sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };

    KillingVfs() : _real(sqlite3_vfs_find(nullptr)), _vfs(*_real) {
        _vfs.szOsFile = static_cast<int>(sizeof(File)) + _real->szOsFile;
        _vfs.zName = "killing";
        _vfs.pAppData = this;
        _vfs.xOpen = &Open;
        _vfs.xDelete = [](sqlite3_vfs* vfs, const char* name, int syncDir) {
            Self(vfs).Change();
            return Self(vfs)._real->xDelete(Self(vfs)._real, name, syncDir);
        };
        _vfs.xAccess = [](sqlite3_vfs* vfs, const char* name, int flags, int* result) {
            return Self(vfs)._real->xAccess(Self(vfs)._real, name, flags, result);
        };
        _vfs.xFullPathname = [](sqlite3_vfs* vfs, const char* name, int size, char* out) {
            return Self(vfs)._real->xFullPathname(Self(vfs)._real, name, size, out);
        };
        sqlite3_vfs_register(&_vfs, 1);
    }

    static KillingVfs& Self(sqlite3_vfs* vfs) { return *static_cast<KillingVfs*>(vfs->pAppData); }
    static KillingVfs& Instance() {
        static KillingVfs vfs;
        return vfs;
    }
    static sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->Real(); }

    void Change() {
        if (_changesLeft > 0 && --_changesLeft == 0) {
            ::kill(::getpid(), SIGKILL);
        }
    }

    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        auto* wrapper = reinterpret_cast<File*>(file);
        wrapper->Base.pMethods = nullptr;
        const int code = Self(vfs)._real->xOpen(Self(vfs)._real, name, wrapper->Real(), flags, outFlags);
        if (wrapper->Real()->pMethods != nullptr) {
            wrapper->Base.pMethods = &Methods;
        }
        return code;
    }

    static const sqlite3_io_methods Methods;

    sqlite3_vfs* _real;
    sqlite3_vfs _vfs;
    int _changesLeft = 0;
};

const sqlite3_io_methods KillingVfs::Methods = {
    1,
    [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); },
    [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
        return Real(f)->pMethods->xRead(Real(f), data, amount, offset);
    },
    [](sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
        Instance().Change();
        return Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
    },
    [](sqlite3_file* f, sqlite3_int64 size) {
        Instance().Change();
        return Real(f)->pMethods->xTruncate(Real(f), size);
    },
    [](sqlite3_file* f, int flags) {
        Instance().Change();
        return Real(f)->pMethods->xSync(Real(f), flags);
    },
    [](sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); },
    [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xLock(Real(f), lock); },
    [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xUnlock(Real(f), lock); },
    [](sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); },
    [](sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); },
    [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); },
    [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); },
};

TEST(KeyValueStoreCrashTest, EveryAcknowledgedSaveSurvivesAKillAtAnyStepOfASave) {
    // A save here is about twenty file changes (journal pages, syncs, database pages, journal delete); the
    // range covers every step of at least one whole save.
    for (int change = 1; change <= 30; ++change) {
        SCOPED_TRACE(fmt::format("killed before change {}", change));
        const TempDir dir;
        const std::filesystem::path file = dir.Path() / "save.db";
        Acks acks;
        constexpr std::uint32_t savesBeforeArming = 40;
        RunSaver(
            file, acks,
            [change](std::optional<std::uint32_t> save) {
                if (!save) {
                    KillingVfs::Install();
                } else if (*save == savesBeforeArming) {
                    KillingVfs::KillBeforeChange(change);
                }
            },
            [](pid_t, std::uint32_t) {});
        ASSERT_GE(acks.Last + 1, savesBeforeArming);
        ExpectAcknowledgedSaves(file, acks);
    }
}

} // namespace
