// When the page listens for gamepads: after a click at once, after the keys
// only once they have rested, never while one is held, not long after the
// last input, and for good once a pad showed itself.
#include <gtest/gtest.h>

#include "hosts/common/pad_listening.h"

using jex::hosts::common::PadListening;

namespace {

constexpr uint64_t kStart = 3'000'000;

TEST(PadListening, NotBeforeThePlayerDidAnything) {
    PadListening listening;
    EXPECT_FALSE(listening.Wanted(0));
    EXPECT_FALSE(listening.Wanted(kStart));
}

TEST(PadListening, AClickListensAtOnceUntilTheQuietEnds) {
    PadListening listening;
    listening.PlayerInput(kStart);
    EXPECT_TRUE(listening.Wanted(kStart));
    EXPECT_TRUE(listening.Wanted(kStart + PadListening::kListenMicros - 1));
    EXPECT_FALSE(listening.Wanted(kStart + PadListening::kListenMicros));
}

TEST(PadListening, KeysHeldOrJustLetGoStopIt) {
    PadListening listening;
    listening.PlayerInput(kStart);
    listening.KeysHeld(true, kStart);
    EXPECT_FALSE(listening.Wanted(kStart + 5'000'000)) << "a key held for five seconds";
    // Walking: one arrow let go as the other is pressed.
    listening.PlayerInput(kStart + 5'000'000);
    listening.KeysHeld(false, kStart + 5'000'000);
    listening.KeysHeld(true, kStart + 5'000'001);
    EXPECT_FALSE(listening.Wanted(kStart + 5'000'000 + PadListening::kKeysRestMicros + 1));
    const uint64_t letGo = kStart + 6'000'000;
    listening.PlayerInput(letGo);
    listening.KeysHeld(false, letGo);
    EXPECT_FALSE(listening.Wanted(letGo + PadListening::kKeysRestMicros - 1));
    EXPECT_TRUE(listening.Wanted(letGo + PadListening::kKeysRestMicros));
    EXPECT_FALSE(listening.Wanted(letGo + PadListening::kListenMicros));
}

TEST(PadListening, APadSeenListensForGood) {
    PadListening listening;
    listening.PadSeen();
    listening.KeysHeld(true, kStart);
    EXPECT_TRUE(listening.Wanted(kStart));
    EXPECT_TRUE(listening.Wanted(kStart + 100 * PadListening::kListenMicros));
}

}  // namespace
