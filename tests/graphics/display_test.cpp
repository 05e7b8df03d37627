// Starting graphics: the driver setting, the back buffer by free memory, and
// the way back to text mode.
#include <gtest/gtest.h>

#include <filesystem>

#include "config/settings.h"
#include "game/effects.h"
#include "graphics_fixture.h"
#include "shell/reset_modules.h"

using namespace jex::config;
using namespace jex::game;
using namespace jex::graphics;
using namespace jex::hosts::common;
using namespace jex::platform;

namespace {

// Counts the display opening and closing.
class CountingHost : public jex::hosts::headless::HeadlessPlatform {
public:
    CountingHost() : HeadlessPlatform(HostOptions{}) {}
    // The overrides count and do not call the base class, so a test sees exactly how often the
    // display was opened or closed.
    void OpenDisplay() override { ++Opened; }
    void CloseDisplay() override { ++Closed; }
    int Opened = 0;
    int Closed = 0;
};

class DisplayStart : public ::testing::Test {
protected:
    // The host is installed before the graphics start-up calls. The folder change comes last
    // because the sprite file is looked up by its bare name in the current directory.
    void SetUp() override {
        jex::shell::ResetAllModules();
        SetHost(&host_);
        InitLowLevelGraphics();
        InitSpriteSets();
        DetectCpu();
        InitGraphicsFront();
        ClearEffects();
        old_ = std::filesystem::current_path();
        std::vector<uint8_t> file = PatternSpriteFile(20);
        dir_.Write("gdata.cga", std::string(file.begin(), file.end()));
        std::filesystem::current_path(dir_.Path());
    }
    // The old directory is restored before the scratch folder goes away with the fixture. Exit
    // steps run while the host is still installed, since they may close the display through it.
    void TearDown() override {
        std::filesystem::current_path(old_);
        RunExitSteps();
        SetHost(nullptr);
    }
    CountingHost host_;
    ScratchDir dir_{false};
    std::filesystem::path old_;
};

TEST_F(DisplayStart, TheAdapterIsAVgaAndTheProcessorA286) {
    EXPECT_EQ(DetectAdapter(), kAdapterVga);
    EXPECT_STREQ(AdapterName(DetectAdapter()), "VGA");
    EXPECT_STREQ(AdapterName(0), "");
    EXPECT_STREQ(AdapterName(1), "Hercules");
    EXPECT_EQ(Display.Cpu286OrLater, 1);
    // The setting after a reset is 2, which SelectGraphicsMode refuses, so tests that want
    // graphics first set the driver to 0.
    EXPECT_EQ(Config.DisplayDriver, 2);
}

TEST_F(DisplayStart, AnyDriverButCgaIsRefusedBeforeTheModeChanges) {
    for (uint8_t driver : std::initializer_list<uint8_t>{1, 2, 3}) {
        Config.DisplayDriver = driver;
        ::testing::internal::CaptureStdout();
        // The halt arrives as an exception, which lets one test try all three drivers; reaching
        // the line after the call means nothing was refused.
        try {
            SelectGraphicsMode();
            ADD_FAILURE();
        } catch (const ProgramHalt& h) {
            EXPECT_EQ(h.ExitCode, 0);
        }
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Graphics mode not supported\n");
        // The count stays at zero across the rounds, so the refusal comes before the display is
        // touched.
        EXPECT_EQ(host_.Opened, 0);
    }
}

TEST_F(DisplayStart, WithPlentyOfMemoryTheBackBufferStaysForTheMenus) {
    Config.DisplayDriver = 0;
    SelectGraphicsMode();
    EXPECT_EQ(host_.Opened, 1);
    EXPECT_EQ(SpriteCount(), 20);
    EXPECT_EQ(Display.BackBufferFlag, 1);
    EXPECT_EQ(BackBuffer.BackBufferMode, 2);
    // Although the back buffer is kept, drawing is pointed at the screen again once loading is
    // over.
    EXPECT_EQ(DrawTarget(), Video().data());
    // The sprites were drawn out of sight: the screen shows only the bar.
    for (int16_t y = 0; y < 10; ++y) {
        for (int16_t x = 0; x < 10; ++x) ASSERT_EQ(GetPixel(x, y), 0);
    }
    EXPECT_EQ(GetPixel(304, 180), 1);
    ShutdownGraphics();
    EXPECT_EQ(host_.Closed, 1);
    EXPECT_EQ(SpriteCount(), 0);
    RestoreTextMode();
    // ShutdownGraphics has already closed the display, so going back to text mode must not close
    // it a second time.
    EXPECT_EQ(host_.Closed, 1);
}

TEST_F(DisplayStart, WithAbout60000BytesFreeTheSpritesLoadOutOfSightButTheBufferGoes) {
    Config.DisplayDriver = 0;
    // Reserving all but 60000 bytes fixes what is left whatever the heap's size: with 400000 free,
    // 340000 are taken.
    HeapReserve(static_cast<std::size_t>(FreeHeap() - 60000), "the rest");
    SelectGraphicsMode();
    EXPECT_EQ(Display.BackBufferFlag, 0);
    EXPECT_EQ(BackBuffer.BackBufferMode, 0);
    EXPECT_EQ(GetPixel(5, 5), 0);  // loaded in the back buffer, not on the screen
    EXPECT_EQ(SpriteCount(), 20);
}

TEST_F(DisplayStart, TheModeIsSetOnceAndTheExitStepClosesTheDisplay) {
    SetCgaMode();
    SetCgaMode();
    EXPECT_EQ(host_.Opened, 1);
    // The second call must not save the mode again, or the graphics mode would replace the text
    // mode to return to.
    EXPECT_EQ(Display.SavedVideoMode, 3);
    RunExitSteps();
    EXPECT_EQ(host_.Closed, 1);
    EXPECT_EQ(Display.GraphicsOn, 0);
}

TEST_F(DisplayStart, AMissingSpriteFileIsARuntimeError) {
    // SetUp wrote this file, so it is removed here to make the load fail.
    std::filesystem::remove(dir_.Path() / "gdata.cga");
    Config.DisplayDriver = 0;
    try {
        SelectGraphicsMode();
        ADD_FAILURE();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Code(), kFileNotFound);
        EXPECT_EQ(e.File(), "gdata.cga");
    }
}

}  // namespace
