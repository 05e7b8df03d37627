/*
 * Gets a changed CGA picture into an SDL window by one of two ways: a streaming texture drawn by
 * an SDL renderer, or the window's own surface. Open settles on a way and leaves everything marked
 * as out of date, so the next Show lays out and draws the whole picture. Show then finds the
 * changed box, converts its rows into pixels_ and hands the box to ShowRenderer or ShowSurface.
 * Both work from the same scaler layout, which Relayout renews when the output size changes.
 */
#include "hosts/sdl/sdl_present.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "util/cga_picture.h"

namespace jex::hosts::sdl {

namespace {

constexpr uint32_t kGlRenderer = 0x1F01;  // GL_RENDERER, for glGetString
// The four CGA colours as opaque ARGB words, for the renderer's ARGB8888 texture; the surface path
// works out its own in Relayout.
constexpr std::array<uint32_t, 4> kArgb{0xFF000000, 0xFF00AAAA, 0xFFAA00AA, 0xFFAAAAAA};

// OpenGL drawn by the processor (Mesa's llvmpipe and softpipe, the old
// swrast) costs more than scaling in the game: it counts as no renderer.
bool SoftwareOpenGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    if (!(info.flags & SDL_RENDERER_ACCELERATED)) return true;
    // Six letters are compared, so "opengles2" matches as well as "opengl". Other accelerated
    // drivers have no GL name to ask for and count as hardware.
    if (std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(uint32_t);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    const char* name = reinterpret_cast<const char*>(getString(kGlRenderer));
    if (!name) return false;
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"}) {
        if (std::strstr(name, soft)) return true;
    }
    return false;
}

}  // namespace

bool SdlPresenter::Open(SDL_Window* window, util::PictureScaling scaling, hosts::common::PresentPath choice) {
    Close();
    window_ = window;
    scaling_ = scaling;
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    bool softwareAsked = driver && std::strcmp(driver, "software") == 0;
    bool ok = false;
    if (choice == hosts::common::PresentPath::Renderer) {
        ok = OpenRenderer(true);
    } else if (choice == hosts::common::PresentPath::Surface || softwareAsked) {
        ok = OpenSurface() || OpenRenderer(true);
    } else {
        // A hardware renderer comes first, then the surface, and a software renderer only when
        // both have failed.
        ok = OpenRenderer(false) || OpenSurface() || OpenRenderer(true);
    }
    if (!ok) return false;
    shown_.Invalidate();
    laidOut_ = false;
    return true;
}

bool SdlPresenter::OpenRenderer(bool acceptSoftware) {
    renderer_.reset(SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED));
    // The refused renderer is destroyed here because SDL does not allow a window's surface to be
    // used together with a renderer on the same window.
    if (renderer_ && !acceptSoftware && SoftwareOpenGl(renderer_.get())) {
        renderer_.reset();
        return false;
    }
    if (!renderer_ && acceptSoftware) renderer_.reset(SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE));
    if (!renderer_) return false;
    path_ = Path::Renderer;
    colours_ = kArgb;
    return true;
}

bool SdlPresenter::OpenSurface() {
    // The window's own pixels through the system's shared memory, not a
    // texture behind SDL's back.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    // The scaler writes whole 32-bit words into the surface, so another pixel size cannot be used.
    if (!s || s->format->BytesPerPixel != 4) return false;
    path_ = Path::Surface;
    put_.Attach(window_);
    return true;
}

void SdlPresenter::Close() {
    put_.Detach();
    // SDL textures belong to their renderer, so the texture has to go first.
    texture_.reset();
    renderer_.reset();
    textureFx_ = textureFy_ = 0;
    window_ = nullptr;
    laidOut_ = false;
}

std::string SdlPresenter::PathName() const {
    if (path_ == Path::Surface) return "window surface";
    SDL_RendererInfo info{};
    if (renderer_ && SDL_GetRendererInfo(renderer_.get(), &info) == 0) return std::string("renderer ") + info.name;
    return "renderer";
}

void SdlPresenter::ResetTextures() {
    texture_.reset();
    textureFx_ = textureFy_ = 0;
    shown_.Invalidate();
}

// Gives the size in pixels of what is drawn on; it stays 0 by 0 when there is no surface, which
// Show takes as nothing to draw on.
void SdlPresenter::OutputSize(int& w, int& h) const {
    w = h = 0;
    if (path_ == Path::Renderer) {
        SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    } else if (SDL_Surface* s = SDL_GetWindowSurface(window_)) {
        w = s->w;
        h = s->h;
    }
}

void SdlPresenter::Relayout(int w, int h) {
    outW_ = w;
    outH_ = h;
    scaler_.SetLayout(util::LayoutPicture(w, h, scaling_));
    if (path_ == Path::Surface) {
        SDL_Surface* s = SDL_GetWindowSurface(window_);
        for (int i = 0; i < 4; ++i) {
            // The palette holds 0xRRGGBB, so cyan, 0x00AAAA, splits into 0, 0xAA and 0xAA before
            // SDL packs it in the surface's own format.
            uint32_t rgb = util::kCgaPalette[static_cast<std::size_t>(i)];
            colours_[static_cast<std::size_t>(i)] =
                SDL_MapRGB(s->format, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
        }
    }
    laidOut_ = true;
    shown_.Invalidate();
}

bool SdlPresenter::Show(const platform::VideoMemory& picture) {
    if (!window_) return false;
    // A new size comes with a window event, which invalidates: an unchanged
    // picture needs no look at the window at all.
    if (!shown_.Invalidated() && picture == shown_.Picture()) return false;
    int w = 0, h = 0;
    OutputSize(w, h);
    // Leaving before Take keeps the change pending for a later call.
    if (w <= 0 || h <= 0) return false;
    if (!laidOut_ || w != outW_ || h != outH_) Relayout(w, h);
    // Asked before Take records the new picture, and after Relayout, which may itself have
    // invalidated.
    const bool whole = shown_.Invalidated();
    const util::PictureBox box = shown_.Take(picture);
    if (box.Empty()) return false;
    // The buffer lives on between calls: only the rows of the box are converted anew, the others
    // keep their earlier pixels.
    if (pixels_.empty()) pixels_.assign(static_cast<std::size_t>(util::kCgaWidth) * util::kCgaHeight, 0);
    util::CgaRowsToPixels(shown_.Picture().data(), colours_, box.Top, box.Bottom, pixels_.data());
    bool shown = path_ == Path::Renderer ? ShowRenderer(box) : ShowSurface(box, whole);
    // What did not reach the screen goes whole the next time.
    if (!shown) shown_.Invalidate();
    return shown;
}

bool SdlPresenter::ShowRenderer(util::PictureBox box) {
    const util::PictureLayout& l = scaler_.Layout();
    if (!texture_ || textureFx_ != l.FactorX || textureFy_ != l.FactorY) {
        texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                         util::kCgaWidth * l.FactorX, util::kCgaHeight * l.FactorY));
        if (!texture_) return false;
        // Whole multiples only need no filtering; a stretch blends the rows
        // (and, shrunk or smooth, the columns) the linear way.
        bool exact = l.W == util::kCgaWidth * l.FactorX && l.H == util::kCgaHeight * l.FactorY;
        SDL_SetTextureScaleMode(texture_.get(), exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        textureFx_ = l.FactorX;
        textureFy_ = l.FactorY;
        // A new texture holds nothing yet, so the box grows to the whole picture, and all rows are
        // converted because Show did only those of the smaller box.
        box = util::PictureBox::Whole();
        util::CgaRowsToPixels(shown_.Picture().data(), colours_, box.Top, box.Bottom, pixels_.data());
    }
    // The box's edges are inclusive: Left 10 and Right 13 at FactorX 3 give (13 - 10 + 1) * 3 = 12
    // texture pixels, starting at x 30.
    const int width = (box.Right - box.Left + 1) * l.FactorX;
    const int rows = (box.Bottom - box.Top + 1) * l.FactorY;
    const std::size_t pitch = static_cast<std::size_t>(width);
    upload_.resize(pitch * static_cast<std::size_t>(rows));
    util::PictureScaler::Replicate(pixels_.data(), l.FactorX, l.FactorY, box, upload_.data(), pitch);
    SDL_Rect part{box.Left * l.FactorX, box.Top * l.FactorY, width, rows};
    SDL_UpdateTexture(texture_.get(), &part, upload_.data(), static_cast<int>(pitch * 4));
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    // Only the upload is partial. The back buffer's contents cannot be relied on after a present,
    // so each frame is cleared and the full texture copied again, which also blackens the borders.
    SDL_RenderClear(renderer_.get());
    SDL_Rect dest{l.X, l.Y, l.W, l.H};
    SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, &dest);
    SDL_RenderPresent(renderer_.get());
    return true;
}

bool SdlPresenter::ShowSurface(const util::PictureBox& box, bool whole) {
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (!s) return false;
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
    // Black goes down before the picture, to clear what an earlier layout left in the borders.
    if (whole) SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
    // SDL's pitch counts bytes while the scaler steps in 32-bit pixels, hence the division by 4.
    util::OutputRect part = scaler_.Render(pixels_.data(), box, static_cast<uint32_t*>(s->pixels),
                                           static_cast<std::size_t>(s->pitch / 4));
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    // The borders were repainted too, and part covers the scaled box alone, so the full window is
    // sent.
    if (whole) return SDL_UpdateWindowSurface(window_) == 0;
    if (part.Empty()) return true;
    SDL_Rect rect{part.X, part.Y, part.W, part.H};
    // The direct put is tried first; when it declines, SDL updates the same rectangle.
    if (put_.Put(s, rect)) return true;
    return SDL_UpdateWindowSurfaceRects(window_, &rect, 1) == 0;
}

}  // namespace jex::hosts::sdl
