/*
 * Creates a uniquely named folder and deletes it on destruction, ignoring errors.
 */
#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <string>

namespace testing_support {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "shuttleduel-test-XXXXXX").string();
    // mkdtemp fills in the X's in place. If it fails, m_path stays empty and nothing is deleted
    // later.
    if (char* made = ::mkdtemp(pattern.data())) m_path = made;
}

TempDir::~TempDir() {
    std::error_code ec;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
}

}  // namespace testing_support
