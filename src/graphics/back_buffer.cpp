// The back buffer and the saved background. On the PC the screen was the
// video memory; here it is the platform's picture, and every copy between
// the two is a plain byte copy in the same layout.
#include "graphics/back_buffer.h"

#include "graphics/cga_draw.h"
#include "graphics/display.h"
#include "platform/machine.h"
#include "platform/runtime.h"

namespace jex::graphics {

BackBufferState BackBuffer;

namespace {

uint8_t* Screen() { return platform::Video().data(); }

void ReleaseBackground() {
    if (BackBuffer.BackgroundImage.empty()) return;
    platform::HeapRelease(BackBuffer.BackgroundImage.size());
    BackBuffer.BackgroundImage.clear();
    BackBuffer.BackgroundImage.shrink_to_fit();
}

}  // namespace

void ResetBackBuffer() {
    // A fresh start (the heap starts afresh too): nothing to release.
    BackBuffer = BackBufferState{};
    SetDrawTarget(Screen());
}

bool SetBackBufferMode(uint8_t mode) {
    if (!Display.GraphicsOn) return false;
    if (BackBuffer.BackBufferMode == 0 && mode != 0) {
        if (platform::FreeHeap() < kPictureBytes) return false;
        platform::HeapReserve(kPictureBytes, "back buffer");
        BackBuffer.Buffer.assign(kPictureBytes, 0);
    } else if (BackBuffer.BackBufferMode != 0 && mode == 0) {
        platform::HeapRelease(BackBuffer.Buffer.size());
        BackBuffer.Buffer.clear();
        BackBuffer.Buffer.shrink_to_fit();
        BackBuffer.BackBufferMode = 0;
        SetDrawTarget(Screen());
        return true;
    }
    BackBuffer.BackBufferMode = mode;
    if (mode == 1) SetDrawTarget(BackBuffer.Buffer.data());
    if (mode == 2) SetDrawTarget(Screen());
    return true;
}

void PresentBackBuffer() {
    if (BackBuffer.BackBufferMode == 0) return;
    MoveBytes(BackBuffer.Buffer.data(), Screen(), kPictureBytes);
}

void CaptureScreen() {
    if (BackBuffer.BackBufferMode == 0) return;
    MoveBytes(Screen(), BackBuffer.Buffer.data(), kPictureBytes);
}

void SaveScreen() {
    if (BackBuffer.ScreenSaved) return;
    BackBuffer.ScreenSaved = true;
    CaptureScreen();
}

void RestoreScreen() {
    if (!BackBuffer.ScreenSaved) return;
    BackBuffer.ScreenSaved = false;
    PresentBackBuffer();
}

void CopyRect(int16_t x, int16_t y, int16_t w, int16_t h, int16_t direction) {
    if (OffScreen(x, y) || OffScreen(static_cast<int16_t>(x + w - 1), static_cast<int16_t>(y + h - 1)) ||
        BackBuffer.BackBufferMode == 0) {
        return;
    }
    const uint8_t* from = direction != 0 ? Screen() : BackBuffer.Buffer.data();
    uint8_t* to = direction != 0 ? BackBuffer.Buffer.data() : Screen();
    // (w div 4) + 1 bytes may reach a byte past the line's end; it falls in
    // the next line of the bank or the unused bytes after the last one.
    std::size_t bytes = static_cast<std::size_t>(w / 4 + 1);
    for (int line = y; line < y + h; ++line) {
        int offset = PixelOffset(x, line);
        MoveBytes(from + offset, to + offset, bytes);
    }
}

void SaveBackground(int16_t x, int16_t y, int16_t w, int16_t h) {
    ReleaseBackground();
    BackBuffer.BackgroundX = x;
    BackBuffer.BackgroundY = y;
    BackBuffer.BackgroundSaved = true;
    uint32_t size = ImageSize(static_cast<uint16_t>(w + 1), static_cast<uint16_t>(h + 1));
    if (static_cast<int64_t>(size) > platform::FreeHeap()) {
        RestoreTextMode();
        platform::ConsoleLine("out of memory");
        throw platform::ProgramHalt{0};
    }
    platform::HeapReserve(size, "saved background");
    BackBuffer.BackgroundImage.assign(size, 0);
    // A rectangle with a corner off screen is not captured: the image stays
    // empty (its size 0 x 0), so putting it back draws nothing.
    GetImage(x, y, static_cast<int16_t>(x + w), static_cast<int16_t>(y + h), BackBuffer.BackgroundImage.data());
}

void ReleaseSavedBackground() {
    ReleaseBackground();
    BackBuffer.BackgroundSaved = false;
}

void RestoreBackground() {
    if (!BackBuffer.BackgroundSaved) return;
    PutImage(BackBuffer.BackgroundX, BackBuffer.BackgroundY, BackBuffer.BackgroundImage.data());
    ReleaseBackground();
    BackBuffer.BackgroundSaved = false;
}

}  // namespace jex::graphics
