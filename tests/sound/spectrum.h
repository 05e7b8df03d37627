// Measuring the speaker's sound in tests: a Blackman-Harris windowed DFT of
// rendered samples, the frequency of the strongest partial, and the loudest
// partial that is not a harmonic of the note.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The frequency (Hz) of the strongest partial, refined between DFT bins.
double StrongestFrequency(const std::vector<float>& samples, double rate);

// The level, in dB relative to the partial at fundamental (Hz), of the
// loudest partial that lies farther than the window's main lobe from every
// harmonic of it (DC included as a non-harmonic).
double WorstNonHarmonicDb(const std::vector<float>& samples, double rate, double fundamental);

// 16-bit mono PCM samples of a WAV file's bytes, with its sample rate; an
// empty result when the file is not such a WAV.
struct WavSound {
    int Rate = 0;
    std::vector<float> Samples;
};
WavSound ReadWav(const std::string& bytes);
