// Sprites, lines, boxes and the bounding-box overlap test.
#include "graphics/drawing.h"

#include "graphics/cga_draw.h"
#include "graphics/sprite_set.h"

namespace jex::graphics {

void DrawSprite(int16_t x, int16_t y, int16_t sprite, int16_t mode) {
    // Sprite numbers start at 1, so slot 0 of the tables is never drawn; a number outside 1 to
    // Count, or no loaded set, draws nothing.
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

bool SpritesOverlap(int16_t x1, int16_t y1, int16_t sprite1, int16_t x2, int16_t y2, int16_t sprite2) {
    if (!Sprites.Loaded) return false;
    auto valid = [](int16_t s) { return s >= 1 && s <= static_cast<int>(Sprites.Count); };
    // A number outside the set has no box: the original read whatever lay
    // there; here it never touches.
    if (!valid(sprite1) || !valid(sprite2)) return false;
    const SpriteBox& b1 = Sprites.Boxes[sprite1];
    const SpriteBox& b2 = Sprites.Boxes[sprite2];
    // The differences are taken as int, so two far-apart 16-bit positions cannot wrap round into a
    // false touch.
    int dx = x1 - x2, dy = y1 - y2;
    // Both boxes are compared relative to the second sprite's position. Only a strict gap
    // separates them: with a Right of 10 and a Left of 0, dx -10 still touches and dx -11 does
    // not.
    if (dx + b1.Right < b2.Left || dy + b1.Bottom < b2.Top) return false;
    if (dx + b1.Left > b2.Right || dy + b1.Top > b2.Bottom) return false;
    return true;
}

}  // namespace jex::graphics
