// A headless host for unit tests: each test gets a fresh machine (timer
// chip, keyboard ring, heap) and fresh modules, and runs the exit steps it
// registered.
#pragma once

#include <gtest/gtest.h>

#include "hosts/headless/headless_platform.h"
#include "platform/machine.h"
#include "platform/runtime.h"
#include "shell/reset_modules.h"

class HostTest : public ::testing::Test {
protected:
    HostTest() : host_(jex::hosts::common::HostOptions{}) {}
    void SetUp() override {
        jex::shell::ResetAllModules();
        jex::platform::SetHost(&host_);
        jex::platform::ResetPit(host_.NowMicros());
    }
    void TearDown() override {
        jex::platform::RunExitSteps();
        jex::platform::SetHost(nullptr);
    }
    jex::hosts::headless::HeadlessPlatform host_;
};
