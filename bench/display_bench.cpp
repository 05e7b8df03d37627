// The cost of turning the CGA picture into the window's pixels, done once
// for every picture that changed.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "util/cga_picture.h"

using namespace jex::util;

static void BM_CgaPictureToPixels(benchmark::State& state) {
    std::vector<uint8_t> picture(16384);
    for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<uint8_t>(i * 37);
    std::vector<uint32_t> out(kCgaWidth * kCgaHeight);
    const std::array<uint32_t, 4> colours{0xFF000000, 0xFF00AAAA, 0xFFAA00AA, 0xFFAAAAAA};
    for (auto _ : state) {
        CgaPictureToPixels(picture.data(), colours, out.data());
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_CgaPictureToPixels);
