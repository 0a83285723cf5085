#pragma once

#include <string>

namespace testing_support {

// A settings file in `dir` (with its trailing slash) holding `entries`, the store's own lines
// (`<entry key="tutorial" type="bool">false</entry>`), for a game to boot on.
void writeSavedSettings(const std::string& dir, const std::string& entries);

// The entry that says the tutorial match is done.
inline const char* const kTutorialDone = R"(<entry key="tutorial" type="bool">false</entry>)";

}  // namespace testing_support
