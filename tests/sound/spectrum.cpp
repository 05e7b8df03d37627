// A small FFT and the measurements built on it; enough for tests, no more.
#include <cmath>
#include <complex>
#include <cstdint>
#include <string>

#include "sound/spectrum.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Close to 0 at both ends and 1 in the middle, so the cut ends of a tone do not smear over the
// spectrum. It needs at least two samples, as n - 1 is a divisor.
std::vector<double> Window(std::size_t n) {
    std::vector<double> w(n);
    for (std::size_t i = 0; i < n; ++i) {
        double x = 2 * kPi * static_cast<double>(i) / static_cast<double>(n - 1);
        w[i] = 0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) - 0.01168 * std::cos(3 * x);
    }
    return w;
}

// Works in place, and the length must be a power of two.
void Fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    // Puts the values in bit-reversed order, with j running as the mirror image of i: for 8
    // values, 1 pairs with 4 and 3 with 6.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        // Swaps each pair once; without the test the second visit would undo it.
        if (i < j) std::swap(a[i], a[j]);
    }
    // Joins neighbouring transforms of half the length into one, doubling up to n.
    for (std::size_t len = 2; len <= n; len <<= 1) {
        std::complex<double> step = std::polar(1.0, -2 * kPi / static_cast<double>(len));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w = 1;
            for (std::size_t k = 0; k < len / 2; ++k) {
                std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

// Magnitudes of the windowed samples, zero-padded to a power of two at least
// four times their count; binHz is the spacing.
std::vector<double> Magnitudes(const std::vector<float>& x, double rate, double& binHz) {
    // 19200 samples need at least 76800 and get 131072, which at 48000 Hz puts the bins about 0.37
    // Hz apart.
    std::size_t n = 1;
    while (n < 4 * x.size()) n <<= 1;
    std::vector<double> w = Window(x.size());
    std::vector<std::complex<double>> a(n);
    for (std::size_t i = 0; i < x.size(); ++i) a[i] = x[i] * w[i];
    Fft(a);
    // The input is real, so the upper half mirrors the lower; bins 0 to n / 2 reach half the rate.
    std::vector<double> m(n / 2 + 1);
    for (std::size_t k = 0; k < m.size(); ++k) m[k] = std::abs(a[k]);
    binHz = rate / static_cast<double>(n);
    return m;
}

// |DTFT| of the windowed samples at one frequency.
double LevelAt(const std::vector<float>& x, const std::vector<double>& w, double f, double rate) {
    std::complex<double> sum = 0;
    // The turn from one sample to the next; multiplying it up saves a sine and cosine for every
    // sample.
    const std::complex<double> step = std::polar(1.0, -2 * kPi * f / rate);
    std::complex<double> turn = 1;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sum += x[i] * w[i] * turn;
        turn *= step;
    }
    return std::abs(sum);
}

}  // namespace

double StrongestFrequency(const std::vector<float>& x, double rate) {
    double binHz = 0;
    std::vector<double> m = Magnitudes(x, rate, binHz);
    // Starts at bin 1, so a constant offset is never taken for the tone.
    std::size_t best = 1;
    for (std::size_t k = 1; k < m.size(); ++k)
        if (m[k] > m[best]) best = k;
    // Golden-section search for the top of the peak, one bin either side.
    std::vector<double> w = Window(x.size());
    double lo = (static_cast<double>(best) - 1) * binHz, hi = (static_cast<double>(best) + 1) * binHz;
    // About 0.618. With this ratio one of the two probes can be reused when the range shrinks, so
    // each round measures just one new level.
    const double g = (std::sqrt(5.0) - 1) / 2;
    double a = hi - g * (hi - lo), b = lo + g * (hi - lo);
    double la = LevelAt(x, w, a, rate), lb = LevelAt(x, w, b, rate);
    // Forty rounds shrink the range to about 4e-9 of its width.
    for (int i = 0; i < 40; ++i) {
        if (la > lb) {
            hi = b;
            b = a;
            lb = la;
            a = hi - g * (hi - lo);
            la = LevelAt(x, w, a, rate);
        } else {
            lo = a;
            a = b;
            la = lb;
            b = lo + g * (hi - lo);
            lb = LevelAt(x, w, b, rate);
        }
    }
    return (lo + hi) / 2;
}

double WorstNonHarmonicDb(const std::vector<float>& x, double rate, double f0) {
    double binHz = 0;
    std::vector<double> m = Magnitudes(x, rate, binHz);
    // The window's main lobe reaches 4 / duration either side; a little more
    // keeps a harmonic's own skirt out of the count.
    const double lobe = 5.0 * rate / static_cast<double>(x.size());
    double fundamental = 0;
    for (std::size_t k = 0; k < m.size(); ++k) {
        // The fundamental seldom falls exactly on a bin, so the highest level near it is the
        // reference.
        if (std::abs(static_cast<double>(k) * binHz - f0) <= lobe) fundamental = std::max(fundamental, m[k]);
    }
    double worst = 0;
    for (std::size_t k = 0; k < m.size(); ++k) {
        double f = static_cast<double>(k) * binHz;
        // The nearest harmonic's number. Below half of f0 it is 0, so DC and low hum are counted
        // against the sound.
        double h = std::round(f / f0);
        if (h >= 1 && std::abs(f - h * f0) <= lobe) continue;
        worst = std::max(worst, m[k]);
    }
    // Avoids the logarithm of 0 when nothing is left over.
    if (worst <= 0) return -400;
    return 20 * std::log10(worst / fundamental);
}

// Expects the plain 44-byte header, with "fmt " at 12 and "data" at 36; a file with other chunks
// in between gives the empty result.
WavSound ReadWav(const std::string& b) {
    WavSound w;
    auto u16 = [&](std::size_t at) {
        // Through uint8_t first, or a byte above 127 could turn negative and spoil the higher
        // bits.
        return static_cast<uint32_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
    };
    auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
    // The size comes first, since the later checks read header bytes up to 43.
    if (b.size() < 44 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return w;
    if (b.compare(12, 4, "fmt ") != 0 || u16(20) != 1 || u16(22) != 1 || u16(34) != 16) return w;
    if (b.compare(36, 4, "data") != 0 || 44 + u32(40) != b.size()) return w;
    w.Rate = static_cast<int>(u32(24));
    for (std::size_t at = 44; at + 1 < b.size(); at += 2) {
        // int16_t brings the sign back: 0xFFFF becomes -1.
        w.Samples.push_back(static_cast<float>(static_cast<int16_t>(u16(at))) / 32767.0f);
    }
    return w;
}
