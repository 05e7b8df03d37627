// The sprite loader: reads "gdata.cga" record by record, draws each sprite
// in the top-left corner of the DrawTarget, keeps it as a StoredImage and its
// SpriteBox, and grows a progress bar at the bottom of the screen.
#include "graphics/sprite_set.h"

#include "graphics/back_buffer.h"
#include "graphics/cga_draw.h"
#include "platform/files.h"
#include "platform/runtime.h"

namespace jex::graphics {

SpriteSetState Sprites;

namespace {

// The progress bar: lines 180..185 of the DrawTarget, shown through lines
// 179..184 of the screen.
constexpr int16_t kBarTop = 180;
constexpr int16_t kBarBottom = 185;

void CheckHeader(int count, int width, int height, const std::string& fileName) {
    if (count > kMaxSprites) {
        platform::RaiseRuntimeError(platform::kReadFault, fileName,
                                    std::to_string(count) + " sprites, more than the " +
                                        std::to_string(kMaxSprites) + " the game can hold");
    }
    // Sprites are drawn at the top-left corner of the picture while they
    // load, so they must fit in it.
    if (count > 0 && (width < 1 || height < 1 || height > kScreenHeight)) {
        platform::RaiseRuntimeError(
            platform::kReadFault, fileName,
            "sprites of " + std::to_string(width) + " x " + std::to_string(height) + " pixels cannot be drawn");
    }
}

}  // namespace

void InitSpriteSets() {
    // A fresh start (the heap starts afresh too): nothing to release.
    Sprites = SpriteSetState{};
}

void ReadSpriteRecord(SpriteFileReader& in, int width, int height, std::vector<uint8_t>& pixels) {
    std::size_t total = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    pixels.assign(total, 0);
    if (total == 0) return;
    if (in.Peek() != kRunLengthMarker) {
        for (std::size_t i = 0; i < total; ++i) pixels[i] = in.Next();
        return;
    }
    in.Next();
    uint8_t colour = in.Next();
    uint8_t length = in.Next();
    for (std::size_t i = 0; i < total; ++i) {
        // A pair of length 0 read here gives 256 pixels; the first pair of
        // a record, read before any pixel, is simply replaced.
        if (length == 0) {
            colour = in.Next();
            length = in.Next();
        }
        pixels[i] = colour;
        length = static_cast<uint8_t>(length - 1);
    }
}

SpriteBox ComputeSpriteBox(const std::vector<uint8_t>& pixels, int width, int height) {
    SpriteBox box{0, static_cast<int16_t>(width), 0, static_cast<int16_t>(height)};
    // The tests compare with x and y but set x + 1 and y + 1, so Right and
    // Bottom end on the last non-zero column or row or one beyond it,
    // depending on where the earlier updates fell. Kept: the collisions of
    // the game depend on it.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (pixels[static_cast<std::size_t>(y) * width + x] == 0) continue;
            if (box.Right < x) box.Right = static_cast<int16_t>(x + 1);
            if (box.Left > x) box.Left = static_cast<int16_t>(x - 1);
            if (box.Bottom < y) box.Bottom = static_cast<int16_t>(y + 1);
            if (box.Top > y) box.Top = static_cast<int16_t>(y - 1);
        }
    }
    return box;
}

std::vector<uint8_t> EncodeSpriteRecord(const std::vector<uint8_t>& pixels) {
    std::vector<uint8_t> runs{kRunLengthMarker};
    for (std::size_t i = 0; i < pixels.size();) {
        std::size_t j = i;
        while (j < pixels.size() && pixels[j] == pixels[i] && j - i < 255) ++j;
        runs.push_back(pixels[i]);
        runs.push_back(static_cast<uint8_t>(j - i));
        i = j;
    }
    // A plain record may not begin with the marker byte.
    bool plainPossible = pixels.empty() || pixels[0] != kRunLengthMarker;
    if (plainPossible && pixels.size() <= runs.size()) return pixels;
    return runs;
}

SpriteFileContents DecodeSpriteFile(const std::vector<uint8_t>& bytes, const std::string& fileName) {
    SpriteFileReader in(bytes);
    SpriteFileContents c;
    c.Count = in.Next();
    c.Width = in.Next();
    c.Height = in.Next();
    CheckHeader(c.Count, c.Width, c.Height, fileName);
    c.Pixels.resize(static_cast<std::size_t>(c.Count));
    for (auto& p : c.Pixels) ReadSpriteRecord(in, c.Width, c.Height, p);
    return c;
}

std::vector<uint8_t> EncodeSpriteFile(const SpriteFileContents& contents) {
    std::vector<uint8_t> out{static_cast<uint8_t>(contents.Count), static_cast<uint8_t>(contents.Width),
                             static_cast<uint8_t>(contents.Height)};
    for (const auto& p : contents.Pixels) {
        std::vector<uint8_t> record = EncodeSpriteRecord(p);
        out.insert(out.end(), record.begin(), record.end());
    }
    return out;
}

void LoadSpriteSet(std::string_view fileName) {
    if (!Sprites.SpriteMode) return;
    if (Sprites.Loaded) FreeSpriteSet();
    std::string name(fileName);
    // The images go onto the game's heap: a file larger than it is no sprite set.
    SpriteFileReader in(platform::ReadWholeFile(name, platform::kHeapSize));
    int count = in.Next();
    int width = in.Next();
    int height = in.Next();
    CheckHeader(count, width, height, name);
    Sprites.Count = static_cast<uint16_t>(count);
    Sprites.Width = static_cast<uint16_t>(width);
    Sprites.Height = static_cast<uint16_t>(height);
    std::vector<uint8_t> pixels;
    for (int i = 1; i <= count; ++i) {
        ReadSpriteRecord(in, width, height, pixels);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                SetPixel(static_cast<int16_t>(x), static_cast<int16_t>(y),
                         pixels[static_cast<std::size_t>(y) * width + x]);
            }
        }
        // On a heap overflow the box goes back; the sprites before this one
        // stay counted, and FreeSpriteSet releases them.
        platform::HeapReservation box(kSpriteBoxBytes, "sprite box");
        Sprites.Boxes[i] = ComputeSpriteBox(pixels, width, height);
        uint32_t size = ImageSize(static_cast<uint16_t>(width), static_cast<uint16_t>(height));
        platform::HeapReserve(size, "sprite image");
        box.Keep();
        Sprites.Sizes[i] = static_cast<uint16_t>(size);
        Sprites.Images[i].assign(size, 0);
        // Counted as loaded from the first sprite on, so that a heap
        // overflow half way still releases what was reserved.
        Sprites.Loaded = true;
        Sprites.Count = static_cast<uint16_t>(i);
        GetImage(0, 0, static_cast<int16_t>(width - 1), static_cast<int16_t>(height - 1),
                 Sprites.Images[i].data());
        int16_t f = static_cast<int16_t>(static_cast<double>(i) / count * 320.0);
        FillBoxCga(0, kBarTop, f, kBarBottom, 1);
        CopyRect(0, kBarTop - 1, kScreenWidth - 1, kBarBottom - kBarTop + 1, 0);
    }
    Sprites.Count = static_cast<uint16_t>(count);
    Sprites.Loaded = true;
}

void FreeSpriteSet() {
    if (Sprites.Loaded) {
        for (int i = 1; i <= Sprites.Count; ++i) {
            platform::HeapRelease(kSpriteBoxBytes);
            platform::HeapRelease(Sprites.Sizes[i]);
            Sprites.Images[i].clear();
            Sprites.Images[i].shrink_to_fit();
        }
    }
    Sprites.Loaded = false;
}

uint16_t SpriteCount() { return Sprites.Loaded ? Sprites.Count : 0; }

void SpriteSize(uint16_t& width, uint16_t& height) {
    if (!Sprites.Loaded) return;
    width = Sprites.Width;
    height = Sprites.Height;
}

uint16_t SpriteMemorySize(uint16_t width, uint16_t height) {
    return static_cast<uint16_t>(ImageSize(width, height));
}

}  // namespace jex::graphics
