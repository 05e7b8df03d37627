// Showing the CGA picture in the window at the least cost: only the box of
// lines and columns that changed is converted, scaled in one pass and sent
// on, and an unchanged picture is not shown again at all. With a real
// graphics card a renderer stretches one texture; without one (no renderer
// that the hardware runs) the game scales into the window's own surface and
// updates only the rows that changed.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "hosts/common/host_options.h"
#include "hosts/common/shown_picture.h"
#include "platform/machine.h"
#include "hosts/sdl/sdl_handles.h"
#include "hosts/sdl/sdl_x11_put.h"
#include "util/picture_scaler.h"

namespace jex::hosts::sdl {

class SdlPresenter {
public:
    enum class Path { Renderer, Surface };

    SdlPresenter() = default;
    SdlPresenter(const SdlPresenter&) = delete;
    SdlPresenter& operator=(const SdlPresenter&) = delete;

    // Picks the path for the window: the surface when asked or when the
    // only renderer is one the processor draws; false when neither works.
    [[nodiscard]] bool Open(SDL_Window* window, util::PictureScaling scaling,
                            hosts::common::PresentPath choice = hosts::common::PresentPath::Automatic);
    void Close();
    Path Current() const { return path_; }
    std::string PathName() const;

    // Shows the picture if it changed since the last time (or everything
    // when the window changed: Invalidate). Returns whether it presented.
    bool Show(const platform::VideoMemory& picture);
    void Invalidate() { shown_.Invalidate(); }
    // The renderer lost its textures (device reset).
    void ResetTextures();

private:
    bool OpenRenderer(bool acceptSoftware);
    bool OpenSurface();
    void OutputSize(int& w, int& h) const;
    void Relayout(int w, int h);
    bool ShowRenderer(util::PictureBox box);
    bool ShowSurface(const util::PictureBox& box, bool whole);

    SDL_Window* window_ = nullptr;
    util::PictureScaling scaling_ = util::PictureScaling::Sharp;
    Path path_ = Path::Surface;
    // The texture goes before the renderer that made it.
    RendererHandle renderer_;
    TextureHandle texture_;  // the virtual picture, stretched by the renderer
    int textureFx_ = 0, textureFy_ = 0;
    std::vector<uint32_t> upload_;
    util::PictureScaler scaler_;
    bool laidOut_ = false;
    int outW_ = 0, outH_ = 0;
    std::array<uint32_t, 4> colours_{};
    std::vector<uint32_t> pixels_;  // 320 × 200 in the output's pixel format
    hosts::common::ShownPicture shown_;
    X11Put put_;  // the surface's changed parts, straight to the X server
};

}  // namespace jex::hosts::sdl
