#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "engine/base/value.h"

namespace engine {

// Typed settings kept in "UserDefault.xml" in the writable directory.
//
// Setters change memory; `flush` writes the file through a temporary file, a sync and a rename, so a
// crash at any moment leaves either the previous file or the new one. A file that cannot be parsed,
// or one larger than kMaxFileBytes, is kept aside as "UserDefault.xml.corrupt" (".corrupt.1", ...
// when that name is taken), one line says so, and every getter answers its default. A file that is
// there but cannot be read now, or a device or a pipe in its place, is left untouched: one line says
// so, getters answer their defaults and no flush writes over it.
// A value stored as one type and read as another is converted (an int read as a bool is true when
// non-zero). Main thread only.
class UserDefault {
  public:
    static constexpr const char* kFileName = "UserDefault.xml";
    // The game keeps a few dozen short values: a file much larger is not one it wrote.
    static constexpr std::size_t kMaxFileBytes = std::size_t(1) << 20;

    static UserDefault* getInstance();
    // Flushes unsaved changes and forgets the instance (the next getInstance reads the file again).
    static void destroyInstance();

    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0.f) const;
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;
    bool hasKey(const std::string& key) const { return m_values.count(key) != 0; }

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);
    void deleteValueForKey(const std::string& key);

    // Writes the file if its values would change (a change undone before the flush writes nothing). False
    // when the write failed or the file could not be read at start (the old file is then untouched and the
    // changes stay pending).
    bool flush();

    const std::string& getFilePath() const { return m_path; }

  private:
    explicit UserDefault(std::string path);
    void load();
    void set(const std::string& key, Value v);
    const Value* find(const std::string& key) const;

    std::string m_path;
    std::map<std::string, Value> m_values;
    std::map<std::string, Value> m_stored;  // what the file holds: as read, or as last written
    bool m_dirty = false;
    bool m_readOnly = false;  // the file could not be read, or not kept aside: never write over it
};

}  // namespace engine
