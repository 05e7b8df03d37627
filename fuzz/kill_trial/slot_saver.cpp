// The helper of the kill trial (scripts/kill-trial): saves slot 1 over and
// over, each generation a different map and record, so that a kill lands in
// the middle of a save; and checks afterwards that the slot is one
// generation whole.
//
//   jexslotsaver init DIR    one save, generation 0
//   jexslotsaver save DIR    saves generations 1, 2, ... until killed
//   jexslotsaver check DIR   0 when slot 1 is whole and nothing is left over
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "hosts/headless/headless_platform.h"
#include "platform/platform.h"
#include "platform/runtime.h"
#include "world/level_map.h"
#include "world/map_file.h"
#include "world/saved_game.h"

namespace {

using namespace jex;

constexpr int kSlot = 1;
constexpr int16_t kMarkerRow = 1;
// The generation's number goes into the record's description and, byte by
// byte, into the first tiles of the map; the rest of the band is filled
// from it too, so that the map's size changes from save to save.
constexpr int kMarkerBytes = 4;

void PutGenerationInMap(uint32_t generation) {
    for (int i = 0; i < kMarkerBytes; ++i) {
        world::SetTileAt(static_cast<int16_t>(1 + i), kMarkerRow, 1, 0,
                         static_cast<uint8_t>(generation >> (8 * i)));
    }
    for (int16_t column = 0; column < world::kScreenTileColumns; ++column) {
        for (int16_t row = 3; row < world::kScreenTileRows; ++row) {
            uint32_t mix = generation * 2654435761u + static_cast<uint32_t>(column * 31 + row);
            world::SetTileAt(column, row, 2, 0, static_cast<uint8_t>((mix >> 13) % (generation % 7 + 1)));
        }
    }
}

void Save(uint32_t generation) {
    PutGenerationInMap(generation);
    world::SlotRecord record;
    record.Description = "generation " + std::to_string(generation);
    record.ScreenColumn = 1;
    record.Hero[10] = 100;  // health
    record.Hero[12] = 3;    // lives
    world::WriteSlot(kSlot, record);
}

int Check() {
    world::SlotRecord record = world::ReadSlotRecord(kSlot);
    world::LoadMap(world::SlotFileName(kSlot, "map"));
    uint32_t inMap = 0;
    for (int i = 0; i < kMarkerBytes; ++i) {
        inMap |= static_cast<uint32_t>(world::TileAt(static_cast<int16_t>(1 + i), kMarkerRow, 1, 0)) << (8 * i);
    }
    std::string expected = "generation " + std::to_string(inMap);
    int problems = 0;
    if (record.Description != expected) {
        std::printf("mixed: the record says \"%s\", the map is %s\n", record.Description.c_str(),
                    expected.c_str());
        ++problems;
    }
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        std::string leaf = entry.path().filename().string();
        if (leaf.size() > 5 && leaf.substr(leaf.size() - 5) == ".tmp~") {
            std::printf("left over: %s\n", leaf.c_str());
            ++problems;
        }
        if (leaf == world::SlotFileName(kSlot, "new")) {
            std::printf("left over: %s\n", leaf.c_str());
            ++problems;
        }
    }
    if (problems == 0) std::printf("whole: %s\n", record.Description.c_str());
    return problems == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: jexslotsaver init|save|check DIR\n");
        return 2;
    }
    std::string mode = argv[1];
    std::filesystem::current_path(argv[2]);
    hosts::headless::HeadlessPlatform host{hosts::common::HostOptions{}};
    platform::SetHost(&host);
    platform::ResetHeap();
    world::InitLevelMap();
    try {
        if (mode == "init") {
            Save(0);
        } else if (mode == "save") {
            for (uint32_t generation = 1;; ++generation) Save(generation);
        } else if (mode == "check") {
            return Check();
        }
    } catch (const platform::RuntimeError& e) {
        std::printf("%s\n", e.Report().c_str());
        return 1;
    } catch (const world::SlotRefused& refused) {
        std::printf("refused: %s\n", refused.Reason.c_str());
        return 1;
    }
    platform::RunExitSteps();
    return 0;
}
