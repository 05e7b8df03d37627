// A whole game machine for the front-end screens' tests: every module
// started as at start-up, in a scratch copy of the game folder (the slots
// and the high-score file are named relative to the current directory),
// with keys typed from a script at given ticks. A screen still waiting for
// a key when the script has run out ends the test's run with CloseRequest,
// so that a missing key fails the test instead of hanging it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "frontend/menu_screen.h"
#include "config/settings.h"
#include "graphics/display.h"
#include "graphics/font.h"
#include "hosts/headless/headless_platform.h"
#include "platform/key_codes.h"
#include "platform/machine.h"
#include "platform/runtime.h"
#include "shell/reset_modules.h"
#include "shell/run_sequence.h"
#include "support/game_run.h"

class ScreenTest : public ::testing::Test {
protected:
    void TearDown() override {
        if (host_) {
            jex::platform::RunExitSteps();
            jex::platform::SetHost(nullptr);
        }
        std::filesystem::current_path(old_);
        jex::config::Config = savedConfig_;
    }

    // Starts the machine with the script of keys ("TICK down CODE", ...);
    // the run ends `spare` ticks after the last event.
    void Start(const std::string& script, uint64_t exitAfter = 2000) {
        dir_.Write("keys.txt", script);
        std::filesystem::current_path(dir_.Path());
        jex::hosts::common::HostOptions options;
        options.Headless = true;
        options.ScriptFile = (dir_ / "keys.txt").string();
        options.ExitAfter = exitAfter;
        options.Seed = 1;
        host_ = std::make_unique<jex::hosts::headless::HeadlessPlatform>(options);
        jex::shell::ResetAllModules();
        jex::platform::SetHost(host_.get());
        jex::platform::ResetPit(host_->NowMicros());
        jex::shell::InitAllModules();
        jex::config::Config = jex::config::Settings{};
        jex::config::Config.DisplayDriver = 0;  // the shell forces the CGA driver
        jex::graphics::LoadFont("litt.chr");
        jex::graphics::SelectGraphicsMode();
    }

    // Runs a screen until it returns; false when the run ended while it was
    // still waiting for a key.
    template <typename F>
    static bool Runs(F&& screen) {
        try {
            screen();
            return true;
        } catch (const jex::platform::CloseRequest&) {
            return false;
        }
    }

    bool Exists(const std::string& name) const { return dir_.Exists(name); }
    std::string Read(const std::string& name) const { return dir_.Read(name); }
    void Write(const std::string& name, const std::string& bytes) const { dir_.Write(name, bytes); }

    ScratchDir dir_{true};
    std::filesystem::path old_ = std::filesystem::current_path();
    std::unique_ptr<jex::hosts::headless::HeadlessPlatform> host_;
    jex::config::Settings savedConfig_ = jex::config::Config;
};

// Script lines for a keystroke (press and release) at a tick, and for an
// extended key, which the BIOS gives as 0 and then its scan code.
inline std::string Key(int tick, int scan) {
    return std::to_string(tick) + " down " + std::to_string(scan) + "\n" + std::to_string(tick) + " up " +
           std::to_string(scan) + "\n";
}
inline std::string Text(int tick, const std::string& text) {
    return std::to_string(tick) + " text " + text + "\n";
}
