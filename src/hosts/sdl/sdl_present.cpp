#include "hosts/sdl/sdl_present.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "util/cga_picture.h"

namespace jex::hosts::sdl {

namespace {

constexpr int kLineBytes = 80;
constexpr int kOddLines = 0x2000;
constexpr uint32_t kGlRenderer = 0x1F01;  // GL_RENDERER, for glGetString
constexpr std::array<uint32_t, 4> kArgb{0xFF000000, 0xFF00AAAA, 0xFFAA00AA, 0xFFAAAAAA};

const uint8_t* CgaLine(const platform::VideoMemory& v, int y) {
    return v.data() + (y & 1) * kOddLines + (y >> 1) * kLineBytes;
}

// OpenGL drawn by the processor (Mesa's llvmpipe and softpipe, the old
// swrast) costs more than scaling in the game: it counts as no renderer.
bool SoftwareOpenGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    if (!(info.flags & SDL_RENDERER_ACCELERATED)) return true;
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
        ok = OpenRenderer(false) || OpenSurface() || OpenRenderer(true);
    }
    if (!ok) return false;
    whole_ = true;
    laidOut_ = false;
    return true;
}

bool SdlPresenter::OpenRenderer(bool acceptSoftware) {
    renderer_.reset(SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED));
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
    if (!s || s->format->BytesPerPixel != 4) return false;
    path_ = Path::Surface;
    return true;
}

void SdlPresenter::Close() {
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
    whole_ = true;
}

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
            uint32_t rgb = util::kCgaPalette[static_cast<std::size_t>(i)];
            colours_[static_cast<std::size_t>(i)] =
                SDL_MapRGB(s->format, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
        }
    }
    laidOut_ = true;
    whole_ = true;
}

bool SdlPresenter::Show(const platform::VideoMemory& picture) {
    if (!window_) return false;
    int w = 0, h = 0;
    OutputSize(w, h);
    if (w <= 0 || h <= 0) return false;
    if (!laidOut_ || w != outW_ || h != outH_) Relayout(w, h);
    int first = 0, last = util::kCgaHeight - 1;
    if (!whole_) {
        first = util::kCgaHeight;
        last = -1;
        for (int y = 0; y < util::kCgaHeight; ++y) {
            if (std::memcmp(CgaLine(picture, y), CgaLine(shown_, y), kLineBytes) != 0) {
                first = std::min(first, y);
                last = y;
            }
        }
        if (last < 0) return false;
    }
    shown_ = picture;
    if (pixels_.empty()) pixels_.assign(static_cast<std::size_t>(util::kCgaWidth) * util::kCgaHeight, 0);
    util::CgaRowsToPixels(shown_.data(), colours_, first, last, pixels_.data());
    bool shown = path_ == Path::Renderer ? ShowRenderer(first, last) : ShowSurface(first, last);
    if (shown) whole_ = false;
    return shown;
}

bool SdlPresenter::ShowRenderer(int first, int last) {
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
        first = 0;
        last = util::kCgaHeight - 1;
        util::CgaRowsToPixels(shown_.data(), colours_, first, last, pixels_.data());
    }
    const std::size_t pitch = static_cast<std::size_t>(util::kCgaWidth) * static_cast<std::size_t>(l.FactorX);
    const int rows = (last - first + 1) * l.FactorY;
    upload_.resize(pitch * static_cast<std::size_t>(rows));
    // Replicate writes rows at their own place; shift the band to the
    // buffer's start.
    util::PictureScaler::Replicate(pixels_.data() + static_cast<std::size_t>(first) * util::kCgaWidth, l.FactorX,
                                   l.FactorY, 0, last - first, upload_.data(), pitch);
    SDL_Rect band{0, first * l.FactorY, static_cast<int>(pitch), rows};
    SDL_UpdateTexture(texture_.get(), &band, upload_.data(), static_cast<int>(pitch * 4));
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer_.get());
    SDL_Rect dest{l.X, l.Y, l.W, l.H};
    SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, &dest);
    SDL_RenderPresent(renderer_.get());
    return true;
}

bool SdlPresenter::ShowSurface(int first, int last) {
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (!s) return false;
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
    const bool whole = whole_;
    if (whole) SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
    util::RowSpan span = scaler_.Render(pixels_.data(), first, last, static_cast<uint32_t*>(s->pixels),
                                        static_cast<std::size_t>(s->pitch / 4));
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    if (whole) return SDL_UpdateWindowSurface(window_) == 0;
    if (span.Empty()) return true;
    const util::PictureLayout& l = scaler_.Layout();
    SDL_Rect rect{l.X, span.First, l.W, span.Last - span.First};
    return SDL_UpdateWindowSurfaceRects(window_, &rect, 1) == 0;
}

}  // namespace jex::hosts::sdl
