#include "creatures/buckets.h"

void InitBuckets() {}
