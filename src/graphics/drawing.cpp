// Sprites, lines, boxes, the playfield with its frame, the bounding-box
// overlap test and the short sprite animations called effects.
#include "graphics/drawing.h"

#include "graphics/cga_draw.h"
#include "graphics/sprite_set.h"
#include "sound/sound_effects.h"
#include "world/level_map.h"

EffectTable Effects;

namespace {

// The playfield: 31 x 16 cells of 10 x 10 pixels at the top left.
constexpr int kPlayfieldColumns = 31;
constexpr int kPlayfieldRows = 16;
constexpr int kCellPixels = 10;

struct EffectKindInfo {
    int16_t First;
    int16_t End;
    int Sound;  // 0 for none
};

constexpr EffectKindInfo kEffectKinds[] = {
    {102, 107, 7},   // EffectBurst
    {126, 135, 7},   // EffectLongBurst
    {98, 102, 10},   // EffectRise
    {98, 102, 11},   // EffectFall
    {111, 116, 0},   // EffectQuiet
};

}  // namespace

void DrawSprite(int16_t x, int16_t y, int16_t sprite, int16_t mode) {
    if (!Sprites.Loaded || sprite < 1 || sprite > static_cast<int>(Sprites.Count)) return;
    const uint8_t* image = Sprites.Images[sprite].data();
    if (mode == 0) {
        PutImage(x, y, image);
    } else if (mode == 1) {
        XorImage(x, y, image);
    }
}

void DrawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour) {
    DrawLineCga(x1, y1, x2, y2, MapColourToCga(colour));
}

void FillBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour) {
    FillBoxCga(x1, y1, x2, y2, MapColourToCga(colour));
}

void ClearScreen() { FillBytes(DrawTarget(), 0, kPictureBytes); }

void DrawPlayfield() {
    FillBox(0, 0, 310, 160, 0);
    // The bevelled frame on the right and the bottom, outside in.
    FillBox(0, 160, 312, 161, 15);
    FillBox(311, 0, 312, 161, 15);
    FillBox(0, 161, 313, 162, 7);
    FillBox(312, 0, 313, 162, 7);
    FillBox(0, 162, 313, 162, 8);
    FillBox(313, 0, 313, 162, 8);
    for (int16_t i = 0; i < kPlayfieldRows; ++i) {
        for (int16_t j = 0; j < kPlayfieldColumns; ++j) {
            uint8_t tile = GetViewTile(j, i);
            if (tile != 0) {
                DrawSprite(static_cast<int16_t>(kCellPixels * j), static_cast<int16_t>(kCellPixels * i),
                           tile, 0);
            }
        }
    }
}

bool SpritesOverlap(int16_t x1, int16_t y1, int16_t sprite1, int16_t x2, int16_t y2,
                    int16_t sprite2) {
    if (!Sprites.Loaded) return false;
    auto valid = [](int16_t s) { return s >= 1 && s <= static_cast<int>(Sprites.Count); };
    // A number outside the set has no box: the original read whatever lay
    // there; here it never touches.
    if (!valid(sprite1) || !valid(sprite2)) return false;
    const SpriteBox& b1 = Sprites.Boxes[sprite1];
    const SpriteBox& b2 = Sprites.Boxes[sprite2];
    int dx = x1 - x2, dy = y1 - y2;
    if (dx + b1.Right < b2.Left || dy + b1.Bottom < b2.Top) return false;
    if (dx + b1.Left > b2.Right || dy + b1.Top > b2.Bottom) return false;
    return true;
}

void AddEffect(int kind, int16_t x, int16_t y) {
    if (kind < EffectBurst || kind > EffectQuiet) return;
    const EffectKindInfo& info = kEffectKinds[kind];
    // The sound starts even when the table is full.
    if (info.Sound != 0) PlayEffect(info.Sound);
    if (kind == EffectQuiet) {
        if (x < 0) x = 0;
        if (y < 0) y = 0;
    }
    if (Effects.EffectCount >= kMaxEffects) return;
    Effects.Effects[Effects.EffectCount] = Effect{1, x, y, info.First, info.End};
    ++Effects.EffectCount;
}

void AnimateEffects() {
    int i = 0;
    while (i < Effects.EffectCount) {
        Effect& e = Effects.Effects[i];
        if (e.Fresh == 0) {
            DrawSprite(e.X, e.Y, e.Frame, 1);
            ++e.Frame;
        }
        e.Fresh = 0;
        if (e.Frame < e.End) {
            DrawSprite(e.X, e.Y, e.Frame, 1);
            ++i;
            continue;
        }
        // Over: the last slot takes its place and is looked at next.
        e = Effects.Effects[Effects.EffectCount - 1];
        --Effects.EffectCount;
    }
}

void ClearEffects() { Effects.EffectCount = 0; }

int EffectCount() { return Effects.EffectCount; }
