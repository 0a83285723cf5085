#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// What every target shares: one temporary folder per process holding an asset folder (searched
// before the built assets) and the writable folder where saves live, and an engine on the headless
// renderer with its log kept off stderr (FUZZ_VERBOSE=1 shows it).
namespace fuzz {

// Starts the engine afresh (every cache and singleton dropped, paths set again) and empties both
// folders, so one input never sees what the one before it left.
void resetEngine();

// The asset folder and the writable folder, each ending with '/'.
const std::string& assetFolder();
const std::string& saveFolder();

// Writes the bytes as the asset `name` (making its folders) and returns the full path.
std::string writeInput(const std::string& name, const uint8_t* data, size_t size);
// Writes the bytes at a full path.
void writeFile(const std::string& path, const uint8_t* data, size_t size);

// A property every input must keep: when it does not hold, say which and abort, so the fuzzer keeps
// the input and the replay fails.
void checkThat(bool holds, const char* what);

}  // namespace fuzz
