// When a host may nap: only outside play, and only a full second after the
// last picture, tone or key; a nap ends a quarter of a second on at most.
#include <gtest/gtest.h>

#include "hosts/common/idle_nap.h"
#include "support/test_host.h"

using namespace jex;
using hosts::common::IdleNap;

namespace {

using IdleNapTest = HostTest;

TEST_F(IdleNapTest, QuietOnlyOutsidePlayAndASecondAfterTheLastActivity) {
    IdleNap nap;
    nap.Active(5'000'000);
    platform::InputContextScope menu(platform::InputContext::Menu);
    EXPECT_FALSE(nap.Quiet(5'000'000 + IdleNap::kQuietMicros - 1));
    EXPECT_TRUE(nap.Quiet(5'000'000 + IdleNap::kQuietMicros));
    {
        platform::InputContextScope play(platform::InputContext::Play);
        EXPECT_FALSE(nap.Quiet(9'000'000)) << "play runs tick by tick";
    }
    platform::InputContextScope typing(platform::InputContext::TextEntry);
    EXPECT_TRUE(nap.Quiet(9'000'000));
    nap.Active(9'000'000);
    EXPECT_FALSE(nap.Quiet(9'000'001));
}

TEST(IdleNap, ANapEndsAtTheLaterOfTheDeadlineAndAQuarterSecondOn) {
    EXPECT_EQ(IdleNap::Until(1000, 2000), 1000 + IdleNap::kNapMicros);
    EXPECT_EQ(IdleNap::Until(1000, 1000 + IdleNap::kNapMicros + 1), 1000 + IdleNap::kNapMicros + 1);
}

}  // namespace
