// What of the picture a host shows: all of it first and after the screen
// lost it, the changed box after that, and nothing when nothing changed.
#include <gtest/gtest.h>

#include "hosts/common/shown_picture.h"

using namespace jex;
using hosts::common::ShownPicture;
using util::PictureBox;

namespace {

TEST(ShownPicture, AnUnchangedPictureIsNotShownAgain) {
    ShownPicture shown;
    platform::VideoMemory picture{};
    picture[123] = 0x40;
    EXPECT_EQ(shown.Take(picture), PictureBox::Whole()) << "the first picture goes whole";
    EXPECT_TRUE(shown.Take(picture).Empty());
    EXPECT_TRUE(shown.Take(picture).Empty());
    // Byte 123 of the even bank: line 2 (80 bytes a line), pixels 172..175.
    picture[123] = 0x41;
    EXPECT_EQ(shown.Take(picture), (PictureBox{2, 2, 172, 175}));
    EXPECT_TRUE(shown.Take(picture).Empty());
    EXPECT_EQ(shown.Picture(), picture);
}

TEST(ShownPicture, AScreenThatLostThePictureGetsItWhole) {
    ShownPicture shown;
    platform::VideoMemory picture{};
    shown.Take(picture);
    shown.Invalidate();
    EXPECT_TRUE(shown.Invalidated());
    EXPECT_EQ(shown.Take(picture), PictureBox::Whole()) << "even unchanged";
    EXPECT_FALSE(shown.Invalidated());
    EXPECT_TRUE(shown.Take(picture).Empty());
}

}  // namespace
