// A headless host for unit tests: each test gets a fresh machine (timer
// chip, keyboard ring, heap) and runs the exit steps it registered.
#pragma once

#include <gtest/gtest.h>

#include "platform/headless/headless_platform.h"
#include "platform/machine.h"
#include "platform/runtime.h"

class HostTest : public ::testing::Test {
protected:
    HostTest() : host_(jex::host::HostOptions{}) {}
    void SetUp() override {
        jex::platform::SetHost(&host_);
        jex::platform::ResetHeap();
        jex::platform::ResetKeyboardMachine();
        jex::platform::ResetPit(host_.NowMicros());
    }
    void TearDown() override {
        jex::platform::RunExitSteps();
        jex::platform::SetHost(nullptr);
    }
    jex::headless::HeadlessPlatform host_;
};
