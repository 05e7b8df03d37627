/*
 * Pins down the 21-byte settings file, first as bytes in memory through EncodeSettings and
 * DecodeSettings, then as "jex.cfg" on disk through LoadSettings and SaveSettings. The disk tests
 * work on the global Config and name no path, so their fixture makes a scratch folder the current
 * one first.
 */
#include "config/settings.h"
#include "frontend/settings_file.h"

#include <filesystem>
#include <fstream>

#include "platform/folder_lock.h"
#include "platform/runtime.h"
#include "support/game_run.h"
#include "support/test_host.h"

using namespace jex::config;
using namespace jex::frontend;
using namespace jex::platform;

namespace {

std::vector<uint8_t> Bytes(std::initializer_list<int> v) { return {v.begin(), v.end()}; }

TEST(SettingsFile, DefaultsGiveTheDocumentedBytes) {
    EXPECT_EQ(EncodeSettings(Settings{}, false),
              Bytes({0, 1, 2, 3, 0, 0, 15, 0, 0, 255, 75, 77, 57, 72, 49, 35, 34, 0, 0, 0, 0}));
}

// Without a device the byte is 15 whatever FmVolume holds, so the 9 set here is not stored.
TEST(SettingsFile, ByteSixIsTheFmVolumeOnlyWithAnFmDevice) {
    Settings s;
    s.FmVolume = 9;
    EXPECT_EQ(EncodeSettings(s, true)[6], 9);
    EXPECT_EQ(EncodeSettings(s, false)[6], 15);
}

// Byte 3 is not a signed byte: 255 alone stands for -3, while 253 stays 253. Bytes 4 and 9 count
// as on at 255 but not at 1; bytes 1, 7 and 8 are on at other non-zero values too.
TEST(SettingsFile, ReadsEachByteItsOwnWay) {
    struct Case {
        int Index, Byte;
        bool (*Check)(const Settings&);
    } cases[] = {
        {3, 255, [](const Settings& s) { return s.Difficulty == -3; }},
        {3, 253, [](const Settings& s) { return s.Difficulty == 253; }},
        {3, 5, [](const Settings& s) { return s.Difficulty == 5; }},
        {4, 255, [](const Settings& s) { return s.MonsterRespawn; }},
        {4, 1, [](const Settings& s) { return !s.MonsterRespawn; }},
        {9, 255, [](const Settings& s) { return s.CustomKeys; }},
        {9, 1, [](const Settings& s) { return !s.CustomKeys; }},
        {1, 7, [](const Settings& s) { return s.SoundEnabled; }},
        {7, 1, [](const Settings& s) { return s.JoystickEnabled; }},
        {8, 2, [](const Settings& s) { return s.MusicEnabled; }},
        {2, 9, [](const Settings& s) { return s.GameSpeed == 9; }},  // not range-tested
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> b(21, 0);
        b[c.Index] = static_cast<uint8_t>(c.Byte);
        Settings s;
        // DecodeSettings gets a bare pointer with no length, so the buffer must hold all 21 bytes.
        DecodeSettings(b.data(), s);
        EXPECT_TRUE(c.Check(s)) << "byte " << c.Index << " = " << c.Byte;
    }
}

TEST(SettingsFile, RoundTripsWhatItCanStore) {
    Settings s;
    s.Difficulty = kDifficultyInsane;
    s.MonsterRespawn = true;
    s.GameSpeed = 6;
    s.KeyBindings = {200, 205, 29, 56, 1, 2, 3};
    s.JoystickButtonMask = {16, 32, 64, 128};
    auto bytes = EncodeSettings(s, false);
    Settings back;
    DecodeSettings(bytes.data(), back);
    // Comparing encodings covers the stored fields at once; a changed field that decoding skipped
    // would come back as its default and alter a byte.
    EXPECT_EQ(EncodeSettings(back, false), bytes);
}

class SettingsFolderTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_.Path());
    }
    void TearDown() override {
        // Leaves the scratch folder before dir_ is destroyed, so the process does not stand in a
        // folder being removed.
        std::filesystem::current_path(old_);
        HostTest::TearDown();
    }
    ScratchDir dir_{false};
    std::filesystem::path old_;
};

TEST_F(SettingsFolderTest, AMissingFileGivesDefaultsAndIsNotCreated) {
    // Both start away from their defaults, to tell a field that loading resets from one it leaves
    // alone.
    Config.GameSpeed = 6;
    Config.FmDevice = 4;
    LoadSettings();
    EXPECT_EQ(Config.GameSpeed, 2);
    EXPECT_EQ(Config.FmDevice, 4);  // left as the modules set it
    EXPECT_FALSE(dir_.Exists("jex.cfg"));
}

TEST_F(SettingsFolderTest, AShortFileIsARuntimeErrorThatNamesItAndLeavesItAlone) {
    // One byte short of a whole file.
    dir_.Write("jex.cfg", std::string(20, '\x01'));
    try {
        LoadSettings();
        FAIL() << "a 20-byte file was accepted";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Code(), kReadFault);
        EXPECT_NE(e.Report().find("jex.cfg"), std::string::npos);
    }
    EXPECT_EQ(dir_.Read("jex.cfg"), std::string(20, '\x01'));
}

TEST_F(SettingsFolderTest, SavingReplacesTheFileWholeAndLeavesNoTemporary) {
    // Longer than the new file: writing over it in place without truncating would leave 40 bytes,
    // not 21.
    dir_.Write("jex.cfg", std::string(40, '\x07'));
    Config = Settings{};
    SaveSettings();
    EXPECT_EQ(dir_.Read("jex.cfg").size(), 21u);
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(dir_.Path())) {
        // The folder's lock file stays, by design.
        if (e.path().filename() != jex::platform::kFolderLockFileName) ++files;
    }
    EXPECT_EQ(files, 1);
}

TEST_F(SettingsFolderTest, AFolderThatRefusesWritesIsARuntimeError) {
    std::filesystem::create_directory(dir_ / "jex.cfg");  // a folder in the file's place
    EXPECT_THROW(SaveSettings(), RuntimeError);
    EXPECT_TRUE(std::filesystem::is_directory(dir_ / "jex.cfg"));
}

}  // namespace
