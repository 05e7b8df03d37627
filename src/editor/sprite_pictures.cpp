// Tile pictures through the game's own drawing, on a machine of the editor's
// own that only holds the screen: nothing waits, sounds or reads keys while
// the pictures are drawn.
#include "editor/sprite_pictures.h"

#include "game/effects.h"
#include "graphics/cga_draw.h"
#include "graphics/display.h"
#include "graphics/drawing.h"
#include "graphics/sprite_set.h"
#include "platform/platform.h"
#include "util/cga_picture.h"

namespace jex::editor {

namespace {

constexpr uint8_t kColourMask = 3;  // two bits a pixel

// A machine with a screen and nothing else, whose clock stands still.
class ScreenOnly : public platform::Platform {
public:
    uint64_t NowMicros() override { return 0; }
    void Poll() override {}
    void Yield() override {}
    void SetSpeaker(uint16_t, uint64_t) override {}
    platform::JoystickReading ReadJoystick() override { return {}; }
    uint32_t RandomSeed() override { return 0; }
    void OpenDisplay() override {}
    void CloseDisplay() override {}
    void Present() override {}
};

// The machine is the game's only while the pictures are drawn.
class HostForDrawing {
public:
    HostForDrawing() { platform::SetHost(&host_); }
    ~HostForDrawing() { platform::SetHost(nullptr); }
    HostForDrawing(const HostForDrawing&) = delete;
    HostForDrawing& operator=(const HostForDrawing&) = delete;

private:
    ScreenOnly host_;
};

}  // namespace

TilePictures DrawTilePictures(const std::string& spriteFile) {
    HostForDrawing drawing;
    graphics::InitLowLevelGraphics();
    graphics::InitSpriteSets();
    graphics::InitGraphicsFront();
    game::ClearEffects();
    graphics::SetCgaMode();
    graphics::LoadSpriteSet(spriteFile);
    TilePictures p;
    uint16_t width = 10, height = 10;
    graphics::SpriteSize(width, height);
    p.Width = width;
    p.Height = height;
    p.Count = graphics::SpriteCount();
    p.Tiles.resize(kTileCodes);
    for (int code = 0; code < kTileCodes; ++code) {
        p.Tiles[code].assign(static_cast<std::size_t>(p.Width) * static_cast<std::size_t>(p.Height),
                             util::kCgaPalette[0]);
        if (code < 1 || code > p.Count) continue;
        graphics::ClearScreen();
        graphics::DrawSprite(0, 0, static_cast<int16_t>(code), graphics::kDrawOpaque);
        for (int y = 0; y < p.Height; ++y) {
            for (int x = 0; x < p.Width; ++x) {
                p.Tiles[code][static_cast<std::size_t>(y * p.Width + x)] =
                    util::kCgaPalette[graphics::GetPixel(static_cast<int16_t>(x), static_cast<int16_t>(y)) &
                                      kColourMask];
            }
        }
    }
    graphics::FreeSpriteSet();
    return p;
}

}  // namespace jex::editor
