#pragma once

#include <string>
#include <vector>

#include "engine/base/value.h"

namespace engine {

// Finds assets along the search paths and knows the writable directory (where saves live).
// Asset names are relative paths such as "sound/menu.mp3"; an absolute path is taken as it is.
class FileUtils {
  public:
    static FileUtils* getInstance();
    static void destroyInstance();

    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return m_searchPaths; }

    // The first existing file of that name along the search paths; "" when there is none.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;

    // Whole-file reads by asset name (or absolute path). Empty/false when missing.
    std::string getStringFromFile(const std::string& name) const;
    bool getContents(const std::string& name, std::string& out) const;
    // A property-list dictionary (an empty map, and a log line, when missing or malformed).
    ValueMap getValueMapFromFile(const std::string& name) const;
    ValueVector getValueVectorFromFile(const std::string& name) const;
    // Writes a dictionary as a property list at a full path, atomically.
    bool writeToFile(const ValueMap& dict, const std::string& fullPath) const;

    // Ends with '/'. Made on first use when missing.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& dir);

    bool removeFile(const std::string& fullPath) const;
    bool renameFile(const std::string& from, const std::string& to) const;
    bool copyFile(const std::string& from, const std::string& to) const;

  private:
    FileUtils();

    std::vector<std::string> m_searchPaths;
    std::string m_writablePath;
};

}  // namespace engine
