// Files planted or damaged by someone else: links where the game writes its
// temporary files, pipes and devices where it reads, files of absurd sizes,
// files it may not read, and kills in the middle of a slot save.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>

#include "config/settings.h"
#include "frontend/episode_picker.h"
#include "frontend/high_score_table.h"
#include "frontend/high_scores.h"
#include "frontend/settings_file.h"
#include "graphics/display.h"
#include "graphics/font.h"
#include "graphics/sprite_set.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "hosts/headless/headless_platform.h"
#include "hosts/common/input_script.h"
#include "platform/runtime.h"
#include "play/level_sequence.h"
#include "play/save_slots.h"
#include "shell/run_sequence.h"
#include "world/map_file.h"
#include "world/saved_game.h"
#include "world/tile_codes.h"
#include "world/world_fixture.h"

namespace fs = std::filesystem;
using namespace jex;
using namespace jex::config;
using namespace jex::frontend;
using namespace jex::graphics;
using namespace jex::platform;
using namespace jex::hosts::common;
using namespace jex::play;
using namespace jex::world;

namespace {

constexpr uint64_t kHundredGigabytes = 100ull << 30;

// A sound one-band map under that name.
void WriteFlatMap(const std::string& name) {
    std::vector<uint8_t> flat = FlatRunLengthBand(0);
    flat.push_back(0);
    std::ofstream(name, std::ios::binary)
        .write(reinterpret_cast<const char*>(flat.data()), static_cast<std::streamsize>(flat.size()));
}

class HostileFilesTest : public WorldTest {
protected:
    void TearDown() override {
        platform::SetRenameHook(nullptr);
        WorldTest::TearDown();
    }
    // The runtime error a call raises (code 0 when it raises none).
    static RuntimeError ErrorOf(const std::function<void()>& call) {
        try {
            call();
        } catch (const RuntimeError& e) {
            return e;
        }
        return RuntimeError(0, "", "");
    }
    void SetUp() override {
        WorldTest::SetUp();
        Write("ep/maps.lst", "One\r\nm1\r\nTwo\r\nm2\r\n");
        std::vector<uint8_t> flat = FlatRunLengthBand(0);
        flat.push_back(0);
        Write("ep/m1.map", flat);
        Write("ep/m2.map", flat);
    }
    static std::vector<std::string> TempFilesHere() {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(".")) {
            std::string leaf = entry.path().filename().string();
            if (leaf.size() > 5 && leaf.substr(leaf.size() - 5) == ".tmp~") found.push_back(leaf);
        }
        return found;
    }
};

TEST_F(HostileFilesTest, AHugeSparseDataFileIsARuntimeErrorNamingIt) {
    struct Case {
        const char* File;
        std::function<void()> Read;
    } cases[] = {
        {"jex.cfg", [] { frontend::LoadSettings(); }},
        {"litt.chr", [] { graphics::LoadFont("litt.chr"); }},
        {"gdata.cga",
         [] {
             graphics::InitSpriteSets();
             graphics::Sprites.SpriteMode = true;  // as the display start sets it
             graphics::LoadSpriteSet("gdata.cga");
         }},
        {"epps.lst", [] { (void)frontend::ReadEpisodeList(); }},
        {"hiscorez.dat", [] { frontend::LoadHighScores(); }},
        // Read byte by byte, these would take hours: a map, a saved game's
        // record (one endless line), an episode's lists.
        {"level.map", [] { world::LoadMap("level.map"); }},
        {"save1.dat",
         [] {
             WriteFlatMap("save1.map");
             (void)world::ReadCheckedSlotRecord(1);
         }},
        {"ep/maps.lst", [] { world::LoadEpisode("ep"); }},
    };
    for (const Case& c : cases) {
        fs::remove(c.File);
        { std::ofstream touch(c.File); }
        fs::resize_file(c.File, kHundredGigabytes);  // sparse: no disk taken
        platform::RuntimeError e = ErrorOf(c.Read);
        EXPECT_EQ(e.Code(), platform::kReadFault) << c.File;
        EXPECT_TRUE(e.File().ends_with(c.File)) << e.File();
        EXPECT_NE(e.Reason().find("107374182400 bytes"), std::string::npos) << e.Report();
        fs::remove(c.File);
    }
}

TEST_F(HostileFilesTest, APipeOrADeviceInPlaceOfAFileIsRefusedWithoutWaiting) {
    ASSERT_EQ(::mkfifo("level.map", 0600), 0);
    platform::RuntimeError map = ErrorOf([] { LoadMap("level.map"); });
    EXPECT_EQ(map.Code(), platform::kAccessDenied);
    EXPECT_EQ(map.Report(), "Runtime error 5: level.map: is not a file (a pipe or a device)");

    ASSERT_EQ(::mkfifo("jex.cfg", 0600), 0);
    EXPECT_EQ(ErrorOf([] { frontend::LoadSettings(); }).File(), "jex.cfg");

    play::SaveGameSlot(2, "fine");
    fs::remove("save2.dat");
    ASSERT_EQ(::mkfifo("save2.dat", 0600), 0);
    EXPECT_TRUE(world::SlotExists(2));  // listed, and refused when read
    EXPECT_EQ(ErrorOf([] { (void)world::ReadCheckedSlotRecord(2); }).File(), "save2.dat");

    // An endless device as the input script: refused, not read for ever.
    platform::RuntimeError script = ErrorOf([] { (void)InputScript::Load("/dev/zero"); });
    EXPECT_EQ(script.Code(), platform::kAccessDenied);
    EXPECT_EQ(script.File(), "/dev/zero");
    platform::RuntimeError folder = ErrorOf([] { (void)ReadWholeFile(".", 100); });
    EXPECT_EQ(folder.Reason(), "is a folder, not a file");
}

TEST_F(HostileFilesTest, AFileThatCannotBeReadIsAccessDeniedNotMissing) {
    Write("jex.cfg", std::string(21, '\0'));
    ASSERT_EQ(::chmod("jex.cfg", 0), 0);
    // As root the file's modes do not stop a read: read as nobody then.
    bool asRoot = ::geteuid() == 0;
    if (asRoot) {
        ASSERT_EQ(::seteuid(65534), 0);
    }
    platform::RuntimeError e = ErrorOf([] { LoadSettings(); });
    if (asRoot) {
        ASSERT_EQ(::seteuid(0), 0);
    }
    EXPECT_EQ(e.Report(), "Runtime error 5: jex.cfg: access denied");
    EXPECT_EQ(ErrorOf([] { (void)platform::ReadWholeFile("missing.cfg", 100); }).Code(), platform::kFileNotFound);
}

TEST_F(HostileFilesTest, APlantedLinkAtATemporaryNameRedirectsNoWrite) {
    Write("outside", "keep me");
    const fs::path outside = fs::absolute("outside");
    // The fixed name of the older writers, and the next name the writer
    // will try (learnt from the one it just used).
    fs::create_symlink(outside, "jex.cfg.tmp~");
    std::string used;
    std::fclose(platform::CreateTempFileBeside("probe", used, "probe"));
    std::string counter = used.substr(used.rfind('-') + 1);
    counter = counter.substr(0, counter.size() - 5);
    std::string next = "jex.cfg" + used.substr(5, used.rfind('-') - 5 + 1) + [&] {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%lx", std::stoul(counter, nullptr, 16) + 1);
        return std::string(buffer);
    }() + ".tmp~";
    fs::create_symlink(outside, next);
    for (const std::string& slotFile : {std::string("save3.map.tmp~"), std::string("save3.dat.tmp~")}) {
        fs::create_symlink(outside, slotFile);
    }

    frontend::SaveSettings();
    play::SaveGameSlot(3, "planted");
    EXPECT_EQ(Read("outside"), "keep me");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("jex.cfg")));
    EXPECT_EQ(Read("jex.cfg").size(), static_cast<std::size_t>(config::kSettingsFileBytes));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("save3.map")));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("save3.dat")));
    EXPECT_EQ(play::LoadGameSlot(3), "planted");
}

// The start-up check of whether the current folder may be written writes a
// file of its own too: a link planted under its older fixed name is left be.
TEST_F(HostileFilesTest, TheWritableFolderCheckFollowsNoPlantedLink) {
    Write("outside", "keep me");
    fs::create_symlink(fs::absolute("outside"), "jexvorz-write-check.tmp~");
    EXPECT_TRUE(platform::FolderIsWritable("."));
    EXPECT_EQ(Read("outside"), "keep me");
    EXPECT_EQ(TempFilesHere(), std::vector<std::string>{"jexvorz-write-check.tmp~"}) << "the check leaves nothing";
}

TEST_F(HostileFilesTest, LeftoverTemporaryFilesOfTheGamesOwnNamesGoAtTheNextStart) {
    for (const char* name : {"jex.cfg.tmp~", "hiscorez.dat.1f2e-3.tmp~", "save1.map.tmp~", "save9.dat.ab-0.tmp~",
                             "SAVE2.MAP.7-7.tmp~", "save4.new.1-2.tmp~"}) {
        Write(name, "left");
    }
    fs::create_symlink("/nowhere", "save5.dat.tmp~");
    Write("notes.txt.tmp~", "someone else's");
    Write("save1.map.tmpfile", "not ours");
    world::RecoverSlots();
    platform::RemoveLeftoverTempFiles({config::kSettingsFileName, frontend::kHighScoreFileName});
    EXPECT_EQ(TempFilesHere(), std::vector<std::string>{"notes.txt.tmp~"});
    EXPECT_TRUE(Exists("save1.map.tmpfile"));
}

// A host whose every call finds the machine's memory gone.
class StarvedHost : public hosts::headless::HeadlessPlatform {
public:
    StarvedHost() : HeadlessPlatform(hosts::common::HostOptions{}) {}
    uint64_t NowMicros() override { throw std::bad_alloc(); }
    void Poll() override { throw std::bad_alloc(); }
    void Yield() override { throw std::bad_alloc(); }
};

TEST_F(HostileFilesTest, MemoryRunningOutAnywhereIsARuntimeErrorNotAnAbort) {
    // With the game's files the start gets as far as the title screen's wait.
    for (const char* file : {"litt.chr", "gdata.cga", "epps.lst"})
        fs::copy_file(fs::path(JEX_GAME_DIR) / file, file);
    StarvedHost starved;
    platform::SetHost(&starved);
    testing::internal::CaptureStdout();
    int code = -1;
    try {
        code = shell::RunGame({});
    } catch (...) {
        ADD_FAILURE() << "an exception left the game";
    }
    std::string printed = testing::internal::GetCapturedStdout();
    platform::SetHost(&host_);
    EXPECT_EQ(code, 1);
    EXPECT_NE(printed.find("Runtime error 203"), std::string::npos) << printed;
}

// ---- Kills during a slot save ----------------------------------------------

int g_killAtRename = 0;
int g_renames = 0;

// Runs a save of slot 1 in a child process that dies, as a kill would
// (no destructor, no clean-up), just before its nth rename.
void SaveKilledAtRename(int n) {
    std::fflush(stdout);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        g_killAtRename = n;
        g_renames = 0;
        platform::SetRenameHook([](const std::string&) {
            if (++g_renames == g_killAtRename) ::_exit(0);
        });
        world::SetTileAt(2, 2, 1, 0, world::kTileTreasure25);
        play::SaveGameSlot(1, "new");
        ::_exit(1);  // the save ended before the chosen rename
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the save has fewer than " << n << " renames";
}

TEST_F(HostileFilesTest, AKillAtAnyRenameOfASlotSaveLeavesTheOldSlotOrTheNewOneWhole) {
    world::LoadEpisode("ep");
    play::AdvanceLevel();
    play::SaveGameSlot(1, "old");
    const std::string oldMap = Read("save1.map"), oldDat = Read("save1.dat");
    world::SetTileAt(2, 2, 1, 0, world::kTileTreasure25);
    play::SaveGameSlot(2, "new");
    const std::string newMap = Read("save2.map"), newDat = Read("save2.dat");
    world::SetTileAt(2, 2, 1, 0, 0);
    fs::remove("save2.map");
    fs::remove("save2.dat");
    ASSERT_NE(oldMap, newMap);

    // The renames: the commit record, the map, the data file.
    struct Case {
        int Rename;
        bool NewSlot;
    } cases[] = {{1, false}, {2, true}, {3, true}};
    for (const Case& c : cases) {
        Write("save1.map", oldMap);
        Write("save1.dat", oldDat);
        SaveKilledAtRename(c.Rename);
        world::RecoverSlots();  // as the next start does
        EXPECT_EQ(Read("save1.map"), c.NewSlot ? newMap : oldMap) << "killed at rename " << c.Rename;
        EXPECT_EQ(Read("save1.dat"), c.NewSlot ? newDat : oldDat) << "killed at rename " << c.Rename;
        EXPECT_FALSE(Exists("save1.new"));
        EXPECT_TRUE(TempFilesHere().empty());
    }
}

TEST_F(HostileFilesTest, ACommitRecordNamingOtherFilesMovesNothing) {
    play::SaveGameSlot(1, "old");
    const std::string oldMap = Read("save1.map");
    Write("elsewhere", "not a map");
    Write("save1.new", "elsewhere\r\n../save1.dat.1-1.tmp~\r\n");
    world::RecoverSlots();
    EXPECT_EQ(Read("save1.map"), oldMap);
    EXPECT_EQ(Read("elsewhere"), "not a map");
    EXPECT_FALSE(Exists("save1.new"));
}

}  // namespace
