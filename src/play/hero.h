// The hero: key commands, controls, movement, screen and band passages, tile
// contact and the death sequence.
#pragma once

#include <cstdint>

namespace jex::play {

// The hero's collision box is a mover's (creatures::kBoxLeft ...).
// The two columns of the picture whose cells count as where the hero is: the
// tiles it touches, and the cells a passage to the band above or below must
// find open.
constexpr int16_t kHeroTouchLeft = 3;
constexpr int16_t kHeroTouchRight = 6;
constexpr int16_t kHeroRightmostX = 300;  // the last position on a screen
constexpr int16_t kHeroLowestY = 150;
// Rises given by the jump input: from the ground, and a flying stroke.
constexpr int16_t kJumpRise = 10;
constexpr int16_t kFlyingStroke = 6;
// The most shots of the hero's that may be in flight for bullets to fire.
constexpr int16_t kMaxHeroBullets = 5;

// One keystroke from the BIOS buffer (two for an extended key).
void HandleKeyCommand();
// The stick and buttons, once per frame when a joystick is on.
void ApplyJoystick();
// The held keys of the custom bindings, once per frame when they are on.
void ApplyKeyState();
// One frame of the hero: rise, walk, gravity, passages, tiles, death.
void UpdateHero();
// The playfield and the hero drawn again, and the frame timer brought back.
void RedrawPlayfield();

// The joystick buttons' memories back to released (a new run of play).
void ResetHeroControls();

// The actions every input path shares.
void FireHeroWeapon();
void ThrowGrenade();
void DrinkBottle();

}  // namespace jex::play
