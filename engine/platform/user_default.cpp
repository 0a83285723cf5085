/*
 * Keeps typed settings in memory and mirrors them in one XML file. The first getInstance loads the
 * file into m_values; getters read that map, and setters change it and mark it dirty. Nothing
 * reaches the disk until flush, which destroyInstance also calls. m_stored holds what the file is
 * known to contain, so flush can tell a real change from one that was undone, and m_readOnly bars
 * writing over a file that load could neither read nor move aside.
 */
#include "engine/platform/user_default.h"

#include <pugixml.hpp>

#include <cerrno>
#include <cstring>
#include <memory>
#include <sstream>

#include "engine/base/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/save_sync.h"

namespace engine {

namespace {
std::unique_ptr<UserDefault>& slot() {
    static std::unique_ptr<UserDefault> s;
    return s;
}

// These words are the type attribute in the file and must match those parseTyped knows. Types
// without a word of their own are stored as "string".
const char* typeName(Value::Type t) {
    switch (t) {
        case Value::Type::Bool:
            return "bool";
        case Value::Type::Int:
            return "int";
        case Value::Type::Float:
            return "float";
        case Value::Type::Double:
            return "double";
        default:
            return "string";
    }
}

// Strict about bool, where only "true" and "false" pass; numbers go through Value's own conversion
// from a string. An unknown or missing type gives false, which makes load treat the whole file as
// damaged.
bool parseTyped(const char* type, const char* text, Value& out) {
    if (std::strcmp(type, "bool") == 0) {
        if (std::strcmp(text, "true") != 0 && std::strcmp(text, "false") != 0) return false;
        out = Value(std::strcmp(text, "true") == 0);
    } else if (std::strcmp(type, "int") == 0) {
        out = Value(Value(std::string(text)).asInt());
    } else if (std::strcmp(type, "float") == 0) {
        out = Value(Value(std::string(text)).asFloat());
    } else if (std::strcmp(type, "double") == 0) {
        out = Value(Value(std::string(text)).asDouble());
    } else if (std::strcmp(type, "string") == 0) {
        out = Value(std::string(text));
    } else {
        return false;
    }
    return true;
}
}  // namespace

UserDefault* UserDefault::getInstance() {
    auto& s = slot();
    if (!s) {
        // The path is fixed here: a writable path set later takes effect only after
        // destroyInstance.
        s.reset(new UserDefault(FileUtils::getInstance()->getWritablePath() + kFileName));
        s->load();
    }
    return s.get();
}

void UserDefault::destroyInstance() {
    auto& s = slot();
    if (s) s->flush();
    s.reset();
}

UserDefault::UserDefault(std::string path) : m_path(std::move(path)) {}

// Ends with either all of the file's entries or none. An empty `why` means that nothing is wrong
// so far; once it has text, the remaining steps are skipped and the file is kept aside.
void UserDefault::load() {
    std::string data;
    const FileRead read = readFile(m_path, data, UserDefault::kMaxFileBytes);
    std::string why;
    switch (read) {
        case FileRead::Missing:
            return;  // first launch: nothing saved yet
        case FileRead::Failed:
        case FileRead::NotAFile:
            // The player's progress may be in there: it must not be taken for a first launch and
            // written over with defaults, nor moved (it may be a device a link points to). The next
            // run tries again.
            logWarning("UserDefault: cannot read %s (%s); using defaults and leaving the file as it is",
                       m_path.c_str(), describeFileRead(read, UserDefault::kMaxFileBytes).c_str());
            // From now on changes live in memory only, and flush reports false for them.
            m_readOnly = true;
            return;
        case FileRead::TooLarge:
            // No file the game wrote: damaged like one that does not parse, and kept aside as one.
            why = describeFileRead(read, UserDefault::kMaxFileBytes);
            break;
        case FileRead::Read:
            break;
    }

    pugi::xml_document doc;
    pugi::xml_node root;
    if (why.empty()) {
        const pugi::xml_parse_result parsed = doc.load_buffer(data.data(), data.size());
        root = doc.child("userDefaultRoot");
        if (!parsed) {
            why = parsed.description();
        } else if (!root) {
            why = "no userDefaultRoot element";
        }
    }
    if (why.empty()) {
        for (pugi::xml_node e = root.child("entry"); e; e = e.next_sibling("entry")) {
            const char* key = e.attribute("key").value();
            Value v;
            // A missing attribute reads as "", so an entry without a key or a type is caught here
            // as well.
            if (!*key || !parseTyped(e.attribute("type").value(), e.text().get(), v)) {
                why = std::string("bad entry \"") + key + "\"";
                break;
            }
            m_values[key] = std::move(v);
        }
    }
    if (why.empty()) {
        // Map and file agree now; flush compares against this snapshot.
        m_stored = m_values;
        return;
    }

    // Entries read before the bad one are dropped too, so the game does not run on half a save.
    m_values.clear();
    // Once the file is moved, its old name is free and the next flush can write a new one there.
    const std::string aside = keepDamagedCopy(m_path);
    if (aside.empty()) {
        // Not moved (and logged so): the file stays where it is, and no flush may write over it.
        m_readOnly = true;
        return;
    }
    logWarning("UserDefault: %s is malformed (%s); kept it as %s and using defaults", m_path.c_str(),
               why.c_str(), aside.c_str());
}

// The pointer leads into m_values and is good only until that entry is erased.
const Value* UserDefault::find(const std::string& key) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second;
}

// The default is for a missing key alone; a stored value of another type is converted. The other
// getters work the same way.
bool UserDefault::getBoolForKey(const std::string& key, bool d) const {
    const Value* v = find(key);
    return v ? v->asBool() : d;
}

int UserDefault::getIntegerForKey(const std::string& key, int d) const {
    const Value* v = find(key);
    return v ? v->asInt() : d;
}

float UserDefault::getFloatForKey(const std::string& key, float d) const {
    const Value* v = find(key);
    return v ? v->asFloat() : d;
}

double UserDefault::getDoubleForKey(const std::string& key, double d) const {
    const Value* v = find(key);
    return v ? v->asDouble() : d;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& d) const {
    const Value* v = find(key);
    return v ? v->asString() : d;
}

void UserDefault::set(const std::string& key, Value v) {
    auto it = m_values.find(key);
    // Setting an equal value again does not mark the store dirty, so it causes no write.
    if (it != m_values.end() && it->second == v) return;
    m_values[key] = std::move(v);
    m_dirty = true;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    set(key, Value(value));
}
void UserDefault::setIntegerForKey(const std::string& key, int value) {
    set(key, Value(value));
}
void UserDefault::setFloatForKey(const std::string& key, float value) {
    set(key, Value(value));
}
void UserDefault::setDoubleForKey(const std::string& key, double value) {
    set(key, Value(value));
}
void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    set(key, Value(value));
}

void UserDefault::deleteValueForKey(const std::string& key) {
    if (m_values.erase(key)) m_dirty = true;
}

// True means that the file matches the values in memory. Every entry is written, not only the
// changed ones.
bool UserDefault::flush() {
    if (!m_dirty) return true;
    // Changes undone before the flush leave the file as it is: no write, no sync.
    if (m_values == m_stored) {
        // Setting 3 to 4 and back to 3 ends here. This comes before the read-only check, so a
        // store without real changes reports success even then.
        m_dirty = false;
        return true;
    }
    if (m_readOnly) return false;
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    pugi::xml_node root = doc.append_child("userDefaultRoot");
    for (const auto& [key, value] : m_values) {
        pugi::xml_node e = root.append_child("entry");
        e.append_attribute("key") = key.c_str();
        e.append_attribute("type") = typeName(value.getType());
        e.text() = value.asString().c_str();
    }
    std::ostringstream os;
    doc.save(os, "  ");
    // On failure m_dirty and m_stored keep their values, so the next flush tries again.
    if (!writeFileAtomically(m_path, os.str())) return false;
    m_stored = m_values;
    m_dirty = false;
    // Called last, when the new file is in place, since the hook may copy it elsewhere.
    saveWritten();
    return true;
}

}  // namespace engine
