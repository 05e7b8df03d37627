// Stand-in until the buckets are built.
#include "creatures/buckets.h"

void InitBuckets() {}
void ClearBuckets() {}
void FileObject(int16_t, int16_t, uint8_t) {}
