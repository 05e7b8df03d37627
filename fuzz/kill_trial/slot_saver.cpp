// The helper of the kill trial (scripts/kill-trial) and of the trial of two
// games in one folder (scripts/two-games-trial): saves slot 1 over and over,
// each generation a different map and record, so that a kill or another
// game lands in the middle of a save; records high scores; and checks
// afterwards that the slot is one generation whole.
//
//   jexslotsaver init DIR                 one save, generation 0
//   jexslotsaver save DIR [COUNT [WRITER]]  saves generations 1, 2, ... until
//                                         killed, or COUNT of them, marked
//                                         with WRITER (0 to 255)
//   jexslotsaver score DIR NAME SCORE     puts a high score into the table
//   jexslotsaver check DIR [NAME...]      0 when slot 1 is whole, nothing is
//                                         left over and every NAME is in the
//                                         high-score table
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "frontend/high_scores.h"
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

// The writer's number rides in the top byte of the generation.
constexpr int kWriterShift = 24;

void Save(uint32_t generation) {
    PutGenerationInMap(generation);
    world::SlotRecord record;
    record.Description = "generation " + std::to_string(generation);
    record.ScreenColumn = 1;
    record.Hero[10] = 100;  // health
    record.Hero[12] = 3;    // lives
    world::WriteSlot(kSlot, record);
}

int CheckScores(int argc, char** argv) {
    frontend::LoadHighScores();
    int missing = 0;
    for (int i = 3; i < argc; ++i) {
        bool found = false;
        for (const auto& entry : frontend::HighScores.Entries) found = found || entry.Name() == argv[i];
        if (!found) {
            std::printf("lost: the high score of %s\n", argv[i]);
            ++missing;
        }
    }
    return missing;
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
    if (argc < 3) {
        std::fprintf(stderr, "usage: jexslotsaver init|save|score|check DIR ...\n");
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
            uint32_t count = argc > 3 ? static_cast<uint32_t>(std::stoul(argv[3])) : 0;
            uint32_t writer = argc > 4 ? static_cast<uint32_t>(std::stoul(argv[4])) : 0;
            for (uint32_t generation = 1; count == 0 || generation <= count; ++generation) {
                Save(writer << kWriterShift | generation);
            }
        } else if (mode == "score" && argc == 5) {
            frontend::RecordHighScore(argv[3], static_cast<int32_t>(std::stol(argv[4])));
        } else if (mode == "check") {
            int problems = Check();
            return problems + CheckScores(argc, argv) == 0 ? 0 : 1;
        }
    } catch (const platform::RuntimeError& e) {
        std::printf("%s\n", e.Report().c_str());
        return 1;
    } catch (const std::exception& e) {
        std::printf("%s\n", e.what());
        return 1;
    } catch (const world::SlotRefused& refused) {
        std::printf("refused: %s\n", refused.Reason.c_str());
        return 1;
    }
    platform::RunExitSteps();
    return 0;
}
