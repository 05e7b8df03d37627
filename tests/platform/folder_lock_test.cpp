// Two games in one folder: a game that starts, saves or ends a game while
// another saves waits for the other's hold on the folder, never removes its
// temporary files, and never loses the other's high score; a game that
// cannot have the lock in time says so and goes on. And every file renamed
// into place was synced first, its folder after.
#include "platform/folder_lock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "frontend/high_score_table.h"
#include "frontend/high_scores.h"
#include "frontend/settings_file.h"
#include "platform/files.h"
#include "play/save_slots.h"
#include "world/level_map.h"
#include "world/map_file.h"
#include "world/saved_game.h"
#include "world/world_fixture.h"

using namespace jex;

namespace {

// A child process that holds the folder's lock until it is killed.
class LockHolder {
public:
    LockHolder() {
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            int fd = ::open(platform::kFolderLockFileName, O_RDWR | O_CREAT, 0666);
            ::flock(fd, LOCK_EX);
            char c = 1;
            (void)!::write(ready[1], &c, 1);
            for (;;) ::pause();
        }
        ::close(ready[1]);
        char c = 0;
        (void)!::read(ready[0], &c, 1);
        ::close(ready[0]);
    }
    ~LockHolder() {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }

private:
    pid_t pid_ = -1;
};

// The game started in the current folder (the data from the game's own), as
// a second player would start it while this one saves.
class SecondGame {
public:
    SecondGame() {
        int out[2];
        EXPECT_EQ(::pipe(out), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], 1);
            ::dup2(out[1], 2);
            ::close(out[0]);
            ::execl(JEX_GAME, JEX_GAME, "--headless", "--data", JEX_GAME_DIR, "--exit-after", "5",
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        out_ = out[0];
    }
    // Its output, once it has ended.
    std::string Finish(int& exitCode) {
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = ::read(out_, buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<std::size_t>(n));
        ::close(out_);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return text;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
};

class FolderLockTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        frontend::InitFrontEnd();
    }
    void TearDown() override {
        platform::SetRenameHook(nullptr);
        platform::SetSyncHook(nullptr);
        WorldTest::TearDown();
    }
    // A one-band map whose first tiles say which save it is.
    static void MarkMap(uint8_t mark) {
        for (int16_t c = 0; c < world::kScreenTileColumns; ++c) world::SetTileAt(c, 2, 1, 0, mark);
    }
    static world::SlotRecord Record(const std::string& description) {
        world::SlotRecord r;
        r.Description = description;
        r.ScreenColumn = 1;
        r.Hero[12] = 3;  // lives
        return r;
    }
    // The slot's record and map belong to the same save.
    static void ExpectWhole(int slot, const std::string& description, uint8_t mark) {
        world::SlotRecord r = world::ReadSlotRecord(slot);
        EXPECT_EQ(r.Description, description);
        world::LoadMap(world::SlotFileName(slot, "map"));
        EXPECT_EQ(world::TileAt(5, 2, 1, 0), mark);
    }
    static std::vector<std::string> LeftOver() {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(".")) {
            std::string leaf = e.path().filename().string();
            if (leaf.ends_with(".tmp~") || leaf.ends_with(".new")) names.push_back(leaf);
        }
        return names;
    }
};

// The second game starts while the first is between its commit record and
// its renames: it must wait for the save, not take it for a killed one.
SecondGame* g_second = nullptr;

TEST_F(FolderLockTest, AGameStartingWhileAnotherSavesWaitsAndLeavesTheSaveWhole) {
    MarkMap(7);
    world::WriteSlot(1, Record("old"));
    MarkMap(8);
    static bool started = false;
    started = false;
    platform::SetRenameHook([](const std::string& target) {
        if (started || !target.ends_with("save1.map")) return;
        started = true;
        g_second = new SecondGame();
        // Time enough for it to reach its start-up tidying.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
    });
    world::WriteSlot(1, Record("new"));
    platform::SetRenameHook(nullptr);
    ASSERT_TRUE(started);
    int code = -1;
    std::string output = g_second->Finish(code);
    delete g_second;
    g_second = nullptr;
    EXPECT_EQ(code, 0) << output;
    EXPECT_EQ(output.find("finished the save"), std::string::npos) << output;
    ExpectWhole(1, "new", 8);
    EXPECT_TRUE(LeftOver().empty());
}

TEST_F(FolderLockTest, AHighScoreIsPutIntoTheTableAsAnotherGameLeftIt) {
    // Both games read the default table at start; the other ends its game
    // first and writes its name.
    frontend::HighScoreTable other = frontend::DefaultHighScoreTable();
    frontend::InsertHighScore(other, 0, "ann", 500);
    platform::WriteFileAtomically(frontend::kHighScoreFileName, frontend::EncodeHighScores(other));
    frontend::RecordHighScore("bob", 300);
    std::vector<std::string> problems;
    std::string bytes = Read(frontend::kHighScoreFileName);
    frontend::HighScoreTable stored =
        frontend::DecodeHighScores(std::vector<uint8_t>(bytes.begin(), bytes.end()), problems);
    EXPECT_EQ(stored.Entries[0].Name(), "ann");
    EXPECT_EQ(stored.Entries[0].Score, 500);
    EXPECT_EQ(stored.Entries[1].Name(), "bob");
    EXPECT_EQ(stored.Entries[1].Score, 300);
    // And the table shown is the merged one.
    EXPECT_EQ(frontend::HighScores.Entries[0].Name(), "ann");
}

TEST_F(FolderLockTest, AGameThatCannotHaveTheLockSaysSoAndGoesOnWithoutSaving) {
    platform::SetFolderLockWait(100);
    MarkMap(7);
    world::WriteSlot(2, Record("kept"));
    LockHolder other;
    world::Map.ScreenColumn = 1;
    game::Game.Hero.Lives = 3;
    try {
        play::SaveGameSlot(2, "lost");
        FAIL() << "saved while another game held the folder";
    } catch (const world::SlotRefused& refused) {
        EXPECT_NE(refused.Reason.find("another game in this folder"), std::string::npos) << refused.Reason;
    }
    EXPECT_EQ(world::ReadCheckedSlotRecord(2).Description, "kept");
    EXPECT_TRUE(LeftOver().empty());
    // The high score stays in the table shown, and the file is not written.
    testing::internal::CaptureStdout();
    frontend::RecordHighScore("cat", 100);
    std::string said = testing::internal::GetCapturedStdout();
    EXPECT_NE(said.find("the high score was not saved: another game in this folder"), std::string::npos) << said;
    EXPECT_EQ(frontend::HighScores.Entries[0].Name(), "cat");
    EXPECT_FALSE(Exists(frontend::kHighScoreFileName));
    // Loading waits for the lock too.
    EXPECT_THROW(play::LoadGameSlot(2), world::SlotRefused);
}

TEST_F(FolderLockTest, HoldsNestAndAreReleasedWhenTheOutermostEnds) {
    {
        platform::FolderLock outer;
        platform::FolderLock inner;
        EXPECT_EQ(platform::FolderLocks.Depth, 2);
    }
    EXPECT_EQ(platform::FolderLocks.Depth, 0);
    // Another process can have it now.
    pid_t child = ::fork();
    if (child == 0) {
        int fd = ::open(platform::kFolderLockFileName, O_RDWR);
        ::_exit(::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(FolderLockTest, ALinkInPlaceOfTheLockFileIsRefused) {
    std::filesystem::create_symlink("elsewhere", platform::kFolderLockFileName);
    EXPECT_THROW(platform::FolderLock(), platform::FolderBusy);
    EXPECT_FALSE(Exists("elsewhere"));
}

// Every file of a save is synced before it is renamed into place, and the
// folder after the renames; so is each file written whole.
std::vector<std::string> g_steps;

TEST_F(FolderLockTest, EachFileIsSyncedBeforeItsRenameAndTheFolderAfter) {
    g_steps.clear();
    platform::SetSyncHook([](platform::SyncKind kind, const std::string& name) {
        g_steps.push_back(kind == platform::SyncKind::File
                              ? "file " + std::filesystem::path(name).filename().string()
                              : std::string("folder"));
    });
    platform::SetRenameHook([](const std::string& target) { g_steps.push_back("rename " + target); });
    world::WriteSlot(3, Record("synced"));
    frontend::SaveSettings();
    platform::SetSyncHook(nullptr);
    platform::SetRenameHook(nullptr);
    ASSERT_FALSE(g_steps.empty());
    for (std::size_t i = 0; i < g_steps.size(); ++i) {
        if (!g_steps[i].starts_with("rename ")) continue;
        std::string target = g_steps[i].substr(7);
        bool synced = false;
        for (std::size_t j = 0; j < i; ++j) synced = synced || g_steps[j].starts_with("file " + target + ".");
        EXPECT_TRUE(synced) << target << " renamed before it was synced";
        bool folderAfter = false;
        for (std::size_t j = i + 1; j < g_steps.size(); ++j) folderAfter = folderAfter || g_steps[j] == "folder";
        EXPECT_TRUE(folderAfter) << "no folder sync after " << target;
    }
    // The slot's two files are renamed only once its commit record lasts.
    auto at = [](const std::string& step) {
        return std::find(g_steps.begin(), g_steps.end(), step) - g_steps.begin();
    };
    EXPECT_LT(at("rename save3.new"), at("rename save3.map"));
    EXPECT_LT(std::find(g_steps.begin() + at("rename save3.new"), g_steps.end(), "folder") - g_steps.begin(),
              at("rename save3.map"));
}

}  // namespace
