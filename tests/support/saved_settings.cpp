/*
 * Writes the settings file, replacing an existing one; entries go in as given, without escaping.
 */
#include "tests/support/saved_settings.h"

#include <fstream>

namespace testing_support {

void writeSavedSettings(const std::string& dir, const std::string& entries) {
    std::ofstream(dir + "UserDefault.xml")
        << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<userDefaultRoot>\n"
        << entries << "\n</userDefaultRoot>\n";
}

}  // namespace testing_support
