// Fuzz target: a saved slot's "save1.dat" beside a sound map and episode.
#include "fuzz/fuzz_readers.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::MakePathsAbsolute(argc, argv);
    fuzz::EnterFuzzScratchDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)fuzz::RunSavedGame(data, size);
    return 0;
}
