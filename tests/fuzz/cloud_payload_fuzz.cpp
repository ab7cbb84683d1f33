// Fuzzes the cloud import: a downloaded payload is inspected and, when accepted, replaces a local save; any
// bytes either do that or fail with a StoreError, and the save left behind always reads.
#include "core/saver.h"
#include "tests/fuzz/fuzz_scratch.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzScratch::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzScratch::Clear();
    Saver::Open(FuzzScratch::Folder());
    Saver::Save(Saver::PLAYER_MONEY, 250);
    const std::vector<std::uint8_t> payload(data, data + size);
    try {
        (void)Saver::TryGetLoadedStats(payload);
        Saver::LoadCloudSave(payload);
    } catch (const StoreError&) {
    }
    (void)Saver::Dump();
    (void)Saver::LoadList<int>(Saver::ENEMIES_FOUND);
    (void)Saver::LoadList<LevelStatsData>(Saver::PLAYER_LEVELS_DATA);
    Saver::Close();
    return 0;
}
