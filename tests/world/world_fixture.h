// A fresh machine and world for each test, working in a scratch folder of its
// own (the world's files are named relative to the current directory).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "config/settings.h"
#include "game/game_state.h"
#include "play/frame_loop.h"
#include "support/game_run.h"
#include "support/test_host.h"
#include "world/buffered_file.h"
#include "world/episode.h"
#include "world/level_map.h"

class WorldTest : public HostTest {
protected:
    WorldTest() : dir_(false) {}
    void SetUp() override {
        HostTest::SetUp();
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_.Path());
        savedConfig_ = jex::config::Config;
        jex::config::Config.Difficulty = jex::config::kDifficultyMedium;
        jex::config::Config.MonsterRespawn = false;
        jex::world::InitLevelMap();
        jex::play::InitGamePlay();
        jex::world::InitEpisode();
        jex::world::SetWriteFailureHook(nullptr);
    }
    void TearDown() override {
        jex::world::SetWriteFailureHook(nullptr);
        jex::config::Config = savedConfig_;
        std::filesystem::current_path(old_);
        HostTest::TearDown();
    }
    void Write(const std::string& name, const std::string& bytes) { dir_.Write(name, bytes); }
    void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        dir_.Write(name, std::string(bytes.begin(), bytes.end()));
    }
    std::string Read(const std::string& name) { return dir_.Read(name); }
    bool Exists(const std::string& name) { return dir_.Exists(name); }

    ScratchDir dir_;
    std::filesystem::path old_;
    jex::config::Settings savedConfig_;
};

// Bytes of a plain band where every cell holds value (first byte must not be 255).
inline std::vector<uint8_t> PlainBand(uint8_t value) {
    return std::vector<uint8_t>(jex::world::kBandBytes, value);
}
// A run-length band of one value: 255, eight runs of 255 and a run of 17.
inline std::vector<uint8_t> FlatRunLengthBand(uint8_t value) {
    std::vector<uint8_t> b{255};
    for (int i = 0; i < 8; ++i) {
        b.push_back(value);
        b.push_back(255);
    }
    b.push_back(value);
    b.push_back(17);
    return b;
}
inline void Append(std::vector<uint8_t>& to, const std::vector<uint8_t>& more) {
    to.insert(to.end(), more.begin(), more.end());
}
