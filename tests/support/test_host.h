// A headless host for unit tests: each test gets a fresh machine (timer
// chip, keyboard ring, heap) and runs the exit steps it registered.
#pragma once

#include <gtest/gtest.h>

#include "platform/headless/headless_platform.h"
#include "platform/machine.h"
#include "platform/runtime.h"

class HostTest : public ::testing::Test {
protected:
    HostTest() : host_(HostOptions{}) {}
    void SetUp() override {
        SetHost(&host_);
        ResetHeap();
        ResetKeyboardMachine();
        ResetPit(host_.NowMicros());
    }
    void TearDown() override {
        RunExitSteps();
        SetHost(nullptr);
    }
    HeadlessPlatform host_;
};
