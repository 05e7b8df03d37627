// Writing RGB pictures as PNG files, and pictures with an alpha channel as PNG bytes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace jex::util {

// Pixels are 0xRRGGBB, row by row. Returns false when the file cannot be
// written.
bool WritePng(const std::string& fileName, int width, int height, const std::vector<uint32_t>& pixels);
// The same into a file already open for writing, which stays open.
bool WritePng(std::FILE* file, int width, int height, const std::vector<uint32_t>& pixels);
// Pixels with their opacity, 0xAARRGGBB, row by row, as the bytes of a PNG
// file; empty when they cannot be coded.
std::vector<uint8_t> EncodePngWithAlpha(int width, int height, const std::vector<uint32_t>& pixels);
// Reads a PNG as 0xRRGGBB pixels; false when it is not a readable PNG.
bool ReadPng(const std::string& fileName, int& width, int& height, std::vector<uint32_t>& pixels);

}  // namespace jex::util
