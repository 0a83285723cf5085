/*
 * Finds asset files by name along an ordered list of search paths and reads them as text or
 * property lists, and also handles files given by full path, such as those in the writable folder.
 * The reading methods resolve names through fullPathForFilename, where an empty result means not
 * found. Writing, removing, renaming and copying take their paths as given and skip the search.
 */
#include "engine/platform/file_utils.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

#include "engine/base/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/property_list.h"

namespace fs = std::filesystem;

namespace engine {

namespace {
std::unique_ptr<FileUtils>& slot() {
    static std::unique_ptr<FileUtils> s;
    return s;
}

// An empty folder stays empty, so it means the working directory and does not turn into "/".
std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

// The desktop save folder: $XDG_DATA_HOME/shuttleduel, or ~/.local/share/shuttleduel.
std::string defaultWritablePath() {
    // A variable that is set but empty counts as unset and falls through to the next choice.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return withSlash(std::string(xdg) + "/shuttleduel");
    if (const char* home = std::getenv("HOME"); home && *home)
        return withSlash(std::string(home) + "/.local/share/shuttleduel");
    return withSlash((fs::temp_directory_path() / "shuttleduel").string());
}
}  // namespace

FileUtils::FileUtils() : m_writablePath(defaultWritablePath()) {}

FileUtils* FileUtils::getInstance() {
    auto& s = slot();
    if (!s) s.reset(new FileUtils());
    return s.get();
}

void FileUtils::destroyInstance() {
    slot().reset();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    m_searchPaths.clear();
    for (const auto& p : paths) m_searchPaths.push_back(withSlash(p));
}

// Order matters because the first folder holding the file wins: a path added at the front
// overrides the same name in later ones.
void FileUtils::addSearchPath(const std::string& path, bool front) {
    if (front) {
        m_searchPaths.insert(m_searchPaths.begin(), withSlash(path));
    } else {
        m_searchPaths.push_back(withSlash(path));
    }
}

// An absolute name bypasses the search paths. Only regular files match, so a folder of that name
// is passed over, and a path that cannot be examined counts as not found.
std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
    std::error_code ec;
    if (name.front() == '/') return fs::is_regular_file(name, ec) ? name : "";
    for (const auto& dir : m_searchPaths) {
        std::string candidate = dir + name;
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return "";
}

bool FileUtils::isFileExist(const std::string& name) const {
    return !fullPathForFilename(name).empty();
}

bool FileUtils::getContents(const std::string& name, std::string& out) const {
    const std::string path = fullPathForFilename(name);
    return !path.empty() && readWholeFile(path, out);
}

// Gives "" for a file that cannot be read as well as for an empty one; getContents tells the two
// apart.
std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::string s;
    getContents(name, s);
    return s;
}

ValueMap FileUtils::getValueMapFromFile(const std::string& name) const {
    const std::string path = fullPathForFilename(name);
    if (path.empty()) {
        logWarning("property list not found: %s", name.c_str());
        return {};
    }
    Value v;
    std::string why;
    if (!plist::load(path, v, &why)) {
        logWarning("property list %s is malformed: %s", path.c_str(), why.c_str());
        return {};
    }
    if (v.getType() != Value::Type::Map) {
        logWarning("property list %s holds no dictionary", path.c_str());
        return {};
    }
    return v.asValueMap();
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& name) const {
    const std::string path = fullPathForFilename(name);
    Value v;
    std::string why;
    // The path test comes first so that load is not called with an empty path, and the log line
    // then says "not found" instead of using `why`.
    if (path.empty() || !plist::load(path, v, &why)) {
        logWarning("property list %s cannot be read: %s", name.c_str(),
                   path.empty() ? "not found" : why.c_str());
        return {};
    }
    return v.asValueVector();
}

bool FileUtils::writeToFile(const ValueMap& dict, const std::string& fullPath) const {
    return plist::save(Value(dict), fullPath);
}

// Creates the folder on each call, so callers can write into it straight away. An error in
// creating it is not reported here, and the path is returned all the same.
std::string FileUtils::getWritablePath() const {
    std::error_code ec;
    fs::create_directories(m_writablePath, ec);
    return m_writablePath;
}

void FileUtils::setWritablePath(const std::string& dir) {
    m_writablePath = withSlash(dir);
}

// False also when there was nothing to remove.
bool FileUtils::removeFile(const std::string& fullPath) const {
    std::error_code ec;
    return fs::remove(fullPath, ec);
}

// On POSIX an existing file at `to` is replaced. A rename cannot cross file systems and gives
// false there.
bool FileUtils::renameFile(const std::string& from, const std::string& to) const {
    std::error_code ec;
    fs::rename(from, to, ec);
    return !ec;
}

// Holds the whole file in memory. `to` is touched only after `from` was read completely, and it is
// then replaced in one step, so a failed copy leaves no half-written target.
bool FileUtils::copyFile(const std::string& from, const std::string& to) const {
    std::string data;
    return readWholeFile(from, data) && writeFileAtomically(to, data);
}

}  // namespace engine
