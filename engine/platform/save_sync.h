#pragma once

#include <functional>

namespace engine {

// Where the save's files last only once the platform copies them somewhere (a browser keeps them
// in memory until they are written into its own database), the backend installs a hook here, and
// whoever has just finished writing the save (a payment committed, the settings flushed) calls
// `saveWritten`. Elsewhere the files are on disk already and the call does nothing.
void setSaveWrittenHook(std::function<void()> hook);
void saveWritten();

}  // namespace engine
