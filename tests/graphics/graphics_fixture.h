// A headless machine with the CGA mode on, and small sprite files written
// by hand, for the drawing tests.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "game/effects.h"
#include "graphics/back_buffer.h"
#include "graphics/cga_draw.h"
#include "graphics/display.h"
#include "graphics/drawing.h"
#include "graphics/sprite_set.h"
#include "platform/machine.h"
#include "support/game_run.h"
#include "support/test_host.h"

class GraphicsTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        jex::graphics::InitLowLevelGraphics();
        jex::graphics::InitSpriteSets();
        jex::graphics::InitGraphicsFront();
        jex::game::ClearEffects();
        jex::graphics::SetCgaMode();
    }
    void TearDown() override {
        jex::graphics::FreeSpriteSet();
        HostTest::TearDown();
    }

    // Fills the screen with noise so that masks and clipping show.
    void Noise(unsigned seed = 1) {
        std::mt19937 r(seed);
        for (auto& b : jex::platform::Video()) b = static_cast<uint8_t>(r());
    }

    // The 320 x 200 pixels of the screen, row by row.
    static std::vector<uint8_t> Pixels() {
        std::vector<uint8_t> p;
        p.reserve(jex::graphics::kScreenWidth * jex::graphics::kScreenHeight);
        for (int16_t y = 0; y < jex::graphics::kScreenHeight; ++y) {
            for (int16_t x = 0; x < jex::graphics::kScreenWidth; ++x) p.push_back(jex::graphics::GetPixel(x, y));
        }
        return p;
    }

    // Writes the bytes as a file in a scratch folder and loads it.
    void LoadSprites(const std::vector<uint8_t>& file) {
        scratch_.Write("gdata.cga", std::string(file.begin(), file.end()));
        jex::graphics::LoadSpriteSet((scratch_ / "gdata.cga").string());
    }

    ScratchDir scratch_{false};
};

// Sprite k of a set of w x h: a pattern of all four colours that differs
// from sprite to sprite, with a black border column so boxes are not full.
inline std::vector<uint8_t> PatternSprite(int k, int w, int h) {
    std::vector<uint8_t> p(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            p[static_cast<std::size_t>(y) * w + x] = x == 0 ? 0 : static_cast<uint8_t>((x * 7 + y * 3 + k) % 4);
        }
    }
    return p;
}

inline std::vector<uint8_t> PatternSpriteFile(int count, int w = 10, int h = 10) {
    jex::graphics::SpriteFileContents c;
    c.Count = count;
    c.Width = w;
    c.Height = h;
    for (int k = 1; k <= count; ++k) c.Pixels.push_back(PatternSprite(k, w, h));
    return jex::graphics::EncodeSpriteFile(c);
}
