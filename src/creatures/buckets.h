// Spatial buckets: awake monsters filed by screen strip for shot hit tests.
#pragma once

void InitBuckets();
