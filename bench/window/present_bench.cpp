// The cost of showing one game frame in the window, for each way of
// presenting: the window's own surface scaled by the game, the renderer
// SDL picks, SDL's software renderer, and the way before (every pixel
// converted, drawn twice). Run under a display (Xvfb will do); the dummy
// driver works too but draws nowhere.
//
//   build/jexwindowbench --benchmark_filter=Present
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "hosts/sdl/sdl_present.h"
#include "util/cga_picture.h"

using namespace jex::hosts::common;
using namespace jex::platform;
using namespace jex::hosts::sdl;
using namespace jex::util;

namespace {

constexpr int kWindowWidth = 960;
constexpr int kWindowHeight = 720;

enum class Way { Surface, Renderer, SoftwareRenderer, Before };
enum class Frame { Walking, WholeScreen, Unchanged };

// A walking hero: 10 lines of the picture change between frames.
constexpr int kHeroTop = 140;
constexpr int kHeroLines = 10;

void Change(VideoMemory& v, Frame frame, int n) {
    auto line = [&](int y) { return v.data() + (y & 1) * 0x2000 + (y >> 1) * 80; };
    if (frame == Frame::Walking) {
        for (int y = kHeroTop; y < kHeroTop + kHeroLines; ++y) {
            std::memset(line(y), 0, 80);
            line(y)[(n % 70) + 2] = 0x55;
        }
    } else if (frame == Frame::WholeScreen) {
        for (int y = 0; y < kCgaHeight; ++y) std::memset(line(y), (n + y) & 0xFF, 80);
    }
}

// The display and a window on it, given back when it goes.
struct BenchWindow {
    explicit BenchWindow(benchmark::State& state) {
        if (!video.Ok()) {
            state.SkipWithError("no display");
            return;
        }
        window.reset(SDL_CreateWindow("present bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      kWindowWidth, kWindowHeight, 0));
        if (!window) state.SkipWithError("no window");
    }
    SdlSubsystem video{SDL_INIT_VIDEO};
    WindowHandle window;
};

// The presenting before: the whole picture converted into a streaming
// texture, drawn into an integer-scaled target, then stretched.
void PresentBefore(benchmark::State& state, Frame frame) {
    BenchWindow bench(state);
    if (!bench.window) return;
    SDL_Window* window = bench.window.get();
    RendererHandle renderer(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
    if (!renderer)
        renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE));
    if (!renderer) return state.SkipWithError("no renderer");
    SDL_Renderer* r = renderer.get();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    state.SetLabel(std::string("before, renderer ") + info.name);
    TextureHandle pictureTexture(
        SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kCgaWidth, kCgaHeight));
    TextureHandle scaledTexture(
        SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kCgaWidth * 3, kCgaHeight * 3));
    if (!pictureTexture || !scaledTexture) return state.SkipWithError("no textures");
    SDL_Texture* picture = pictureTexture.get();
    SDL_Texture* scaled = scaledTexture.get();
    SDL_SetTextureScaleMode(picture, SDL_ScaleModeNearest);
    SDL_SetTextureScaleMode(scaled, SDL_ScaleModeLinear);
    static constexpr std::array<uint32_t, 4> kArgb{0xFF000000, 0xFF00AAAA, 0xFFAA00AA, 0xFFAAAAAA};
    VideoMemory v{}, shown{};
    int n = 0;
    for (auto _ : state) {
        Change(v, frame, ++n);
        if (v == shown && frame == Frame::Unchanged && n > 1) continue;
        shown = v;
        void* pixels = nullptr;
        int pitch = 0;
        SDL_LockTexture(picture, nullptr, &pixels, &pitch);
        CgaPictureToPixels(shown.data(), kArgb, static_cast<uint32_t*>(pixels));
        SDL_UnlockTexture(picture);
        SDL_SetRenderTarget(r, scaled);
        SDL_RenderCopy(r, picture, nullptr, nullptr);
        SDL_SetRenderTarget(r, nullptr);
        SDL_RenderClear(r);
        SDL_Rect dest{0, 0, kWindowWidth, kWindowHeight};
        SDL_RenderCopy(r, scaled, nullptr, &dest);
        SDL_RenderPresent(r);
    }
}

void BM_Present(benchmark::State& state) {
    const Way way = static_cast<Way>(state.range(0));
    const Frame frame = static_cast<Frame>(state.range(1));
    // The way before took the renderer SDL picks, as the others but the second do.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, way == Way::SoftwareRenderer ? "software" : "");
    if (way == Way::Before) return PresentBefore(state, frame);
    BenchWindow bench(state);
    if (!bench.window) return;
    SdlPresenter presenter;
    if (!presenter.Open(bench.window.get(), PictureScaling::Sharp,
                        way == Way::Surface ? PresentPath::Surface : PresentPath::Renderer)) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    state.SetLabel(presenter.PathName());
    VideoMemory v{};
    presenter.Show(v);
    int n = 0;
    for (auto _ : state) {
        Change(v, frame, ++n);
        presenter.Show(v);
    }
}

void Ways(benchmark::internal::Benchmark* b) {
    b->ArgNames({"way", "frame"});
    for (int way : {0, 1, 2, 3})
        for (int frame : {0, 1, 2}) b->Args({way, frame});
    // The renderer draws on threads of its own (llvmpipe): count them too.
    b->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();
}

}  // namespace

// way: 0 the window's surface, 1 the renderer SDL picks, 2 SDL's software
// renderer, 3 the way before; frame: 0 a walking hero, 1 every line
// changed, 2 nothing changed.
BENCHMARK(BM_Present)->Apply(Ways);
