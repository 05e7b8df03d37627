// The numbers of the sprites the code draws by name (a tile is drawn with
// the sprite of its own code, a monster with its kind plus its frame).
#pragma once

#include <cstdint>

namespace jex::graphics {

inline constexpr int16_t kSpriteCornerCount = 8;  // sprites 1..8 deck a menu frame's corners
inline constexpr int16_t kSpriteBottle = 9;       // the health bottle, also the status-bar icon
inline constexpr int16_t kSpriteMenuPointer = 44;
inline constexpr int16_t kSpriteBulletLeft = 47;  // and 48 flying right; also the bullets icon
inline constexpr int16_t kSpriteGrenade = 49;     // also the falling shot
inline constexpr int16_t kSpriteLightning = 50;
// The effects: the first sprite of each run and the first after it.
inline constexpr int16_t kSpriteSparkleFirst = 98;
inline constexpr int16_t kSpriteSparkleEnd = 102;
inline constexpr int16_t kSpriteBurstFirst = 102;
inline constexpr int16_t kSpriteBurstEnd = 107;
inline constexpr int16_t kSpritePuffFirst = 111;
inline constexpr int16_t kSpritePuffEnd = 116;
inline constexpr int16_t kSpriteLongBurstFirst = 126;
inline constexpr int16_t kSpriteLongBurstEnd = 135;
// The hero: frame 1..4 is sprite kSpriteHeroBase + frame (107, 108 facing
// right, 109, 110 facing left); flying, 121 and 122.
inline constexpr int16_t kSpriteHeroBase = 106;
inline constexpr int16_t kSpriteHeroRight = 107;
inline constexpr int16_t kSpriteFlyingHero = 121;
inline constexpr int16_t kSpriteRemains = 135;  // left where the hero died
inline constexpr int16_t kSpriteKey1 = 151;
inline constexpr int16_t kSpriteKey2 = 152;

}  // namespace jex::graphics
