// Spatial buckets: awake monsters filed by where they stand on the screen,
// so that a shot asks only the monsters near it.
#pragma once

#include <cstdint>

void InitBuckets();
void ClearBuckets();
// Files monster number index into every bucket its 10 × 10 box reaches.
void FileObject(int16_t x, int16_t y, uint8_t index);
