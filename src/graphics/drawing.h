// Drawing on the DrawTarget (the screen or the back buffer): sprites, lines,
// boxes, the playfield and the effect animations.
#pragma once

#include <array>
#include <cstdint>

enum EffectKind : int {
    EffectBurst = 0,
    EffectLongBurst = 1,
    EffectRise = 2,
    EffectFall = 3,
    EffectQuiet = 4,
};

// The most animations that run at once.
constexpr int kMaxEffects = 61;

struct Effect {
    uint8_t Fresh = 0;  // added and not yet drawn
    int16_t X = 0;
    int16_t Y = 0;
    int16_t Frame = 0;  // the sprite shown now
    int16_t End = 0;    // the first sprite after the last frame
};

struct EffectTable {
    std::array<Effect, kMaxEffects> Effects{};
    int16_t EffectCount = 0;
};

extern EffectTable Effects;

// Mode 0 opaque, mode 1 exclusive-or; other modes draw nothing.
void DrawSprite(int16_t x, int16_t y, int16_t sprite, int16_t mode);
void DrawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour);
void FillBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour);
void ClearScreen();
void DrawPlayfield();
bool SpritesOverlap(int16_t x1, int16_t y1, int16_t sprite1, int16_t x2, int16_t y2,
                    int16_t sprite2);
void AddEffect(int kind, int16_t x, int16_t y);
void AnimateEffects();
void ClearEffects();
int EffectCount();
