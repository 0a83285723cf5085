#pragma once

#include <filesystem>

namespace testing_support {

// A fresh folder under the system's temporary directory, removed with everything in it.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::string str() const { return m_path.string() + "/"; }

  private:
    std::filesystem::path m_path;
};

}  // namespace testing_support
