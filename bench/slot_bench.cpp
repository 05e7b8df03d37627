// The cost of saving a slot whole: the map and the record under temporary
// names, the commit record, two renames. Beside it the same two files written
// the way they were before the commit record, its peer; and the save with
// and without the folder's lock and the syncs that make it last a power cut
// (the lock held around the whole run counts as no lock: each save's own
// hold is then only a count). The folder is the system's temporary one, or
// JEX_BENCH_FOLDER (a sync on a RAM disk costs nothing).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "hosts/headless/headless_platform.h"
#include "platform/files.h"
#include "platform/folder_lock.h"
#include "platform/platform.h"
#include "platform/runtime.h"
#include "world/buffered_file.h"
#include "world/level_map.h"
#include "world/map_file.h"
#include "world/saved_game.h"

using namespace jex;

namespace {

// A scratch folder with a busy one-band level in the map, for one benchmark.
class SlotScratch {
public:
    SlotScratch() : old_(std::filesystem::current_path()) {
        const char* base = std::getenv("JEX_BENCH_FOLDER");
        dir_ = (base ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) /
               ("jexbench-slot-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        std::filesystem::current_path(dir_);
        platform::SetHost(&host_);
        platform::ResetHeap();
        world::InitLevelMap();
        for (int16_t c = 0; c < world::kScreenTileColumns; ++c) {
            for (int16_t r = 0; r < world::kScreenTileRows; ++r) {
                world::SetTileAt(c, r, static_cast<int16_t>(1 + (c + r) % 4), 0,
                                 static_cast<uint8_t>((c * r) % 9));
            }
        }
        record_.Description = "a busy level";
        record_.ScreenColumn = 1;
    }
    ~SlotScratch() {
        platform::RunExitSteps();
        platform::SetHost(nullptr);
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(dir_);
    }
    const world::SlotRecord& Record() const { return record_; }

private:
    hosts::headless::HeadlessPlatform host_{hosts::common::HostOptions{}};
    std::filesystem::path old_;
    std::filesystem::path dir_;
    world::SlotRecord record_;
};

}  // namespace

static void BM_SaveSlotWithCommitRecord(benchmark::State& state) {
    SlotScratch scratch;
    for (auto _ : state) world::WriteSlot(1, scratch.Record());
}
BENCHMARK(BM_SaveSlotWithCommitRecord);

// The four ways side by side: range(0) the lock, range(1) the syncs.
static void BM_SaveSlotLockSync(benchmark::State& state) {
    SlotScratch scratch;
    bool lock = state.range(0) != 0;
    platform::SetSyncEnabled(state.range(1) != 0);
    std::optional<platform::FolderLock> heldThroughout;
    if (!lock) heldThroughout.emplace();
    for (auto _ : state) world::WriteSlot(1, scratch.Record());
    heldThroughout.reset();
    platform::SetSyncEnabled(true);
}
BENCHMARK(BM_SaveSlotLockSync)->ArgNames({"lock", "sync"})->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1});

// The lock alone: taken and given back.
static void BM_FolderLockTakeAndRelease(benchmark::State& state) {
    SlotScratch scratch;
    for (auto _ : state) platform::FolderLock lock;
}
BENCHMARK(BM_FolderLockTakeAndRelease);

static void BM_SaveMapAndRecordWithoutCommit(benchmark::State& state) {
    SlotScratch scratch;
    const world::SlotRecord& record = scratch.Record();
    for (auto _ : state) {
        world::BufferedWriter map;
        map.Open("save1.map");
        world::WriteMap(map);
        map.Finish();
        world::BufferedWriter data;
        data.Open("save1.dat");
        data.WriteBytes(record.Description + "\r\n\r\n");
        data.WriteByte(record.LevelsRemaining);
        data.WriteByte(record.ScreenColumn);
        data.WriteByte(record.Band);
        for (uint8_t b : record.Hero) data.WriteByte(b);
        data.Finish();
        map.Commit();
        data.Commit();
    }
}
BENCHMARK(BM_SaveMapAndRecordWithoutCommit);
