// Fuzz target: a level's ".map" file, loaded, checked, saved, loaded again and played.
#include "fuzz/fuzz_readers.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::MakePathsAbsolute(argc, argv);
    fuzz::EnterFuzzScratchDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)fuzz::RunMapFile(data, size);
    return 0;
}
