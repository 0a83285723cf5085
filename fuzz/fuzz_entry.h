#pragma once

#include <cstddef>
#include <cstdint>

// Every target defines this one entry: libFuzzer calls it with each input it makes, the replay
// driver with each file of a corpus. It returns 0; a fault crashes, or aborts through checkThat.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
