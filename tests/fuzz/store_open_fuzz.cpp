// Fuzzes opening a save file: whatever bytes lie in save.db (and in its last good copy), the read-only dump
// and the game's own open either read them or fail with a StoreError, and the open leaves a save it can read.
#include "core/saver.h"
#include "tests/fuzz/fuzz_scratch.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzScratch::QuietLog();
    return 0;
}

// The input is the save; the low bit of its last byte says whether it is its last good copy as well, so
// recovery through a damaged copy is reached as well as recovery through a sound one. (Saves end in zero
// bytes, so the seeds start without a copy.)
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzScratch::Clear();
    const auto& folder = FuzzScratch::Folder();
    FuzzScratch::WriteFile(folder / Saver::LOCAL_SAVE_NAME, data, size);
    if (size > 0 && (data[size - 1] & 1) != 0) {
        FuzzScratch::WriteFile(folder / (std::string(Saver::LOCAL_SAVE_NAME) + ".last-good"), data, size);
    }
    try {
        (void)Saver::DumpFolder(folder);
    } catch (const StoreError&) {
    }
    try {
        Saver::Open(folder);
        (void)Saver::Dump();
        (void)Saver::LoadList<int>(Saver::UPDATES_LIST);
        (void)Saver::LoadList<LevelStatsData>(Saver::PLAYER_LEVELS_DATA);
        Saver::Save(Saver::PLAYER_MONEY, 1);
    } catch (const StoreError&) {
    }
    Saver::Close();
    return 0;
}
