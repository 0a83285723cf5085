/*
 * Puts the file head into the strings file's path and looks texts up there by key. getWords tries
 * the key's "_keys" variant first while AxInputMode reports keys, and fills in its control marks
 * through the namer.
 */
#include "SDK/Cores/AxInterNational.h"

#include "SDK/Cores/AxInputMode.h"
#include "engine/platform/file_utils.h"

AxInterNational* AxInterNational::sm_pInstance = nullptr;

AxInterNational* AxInterNational::instance() {
    if (!sm_pInstance) sm_pInstance = new AxInterNational();
    return sm_pInstance;
}

void AxInterNational::releaseInstance() {
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

std::string AxInterNational::stringsFilePath() const {
    return "fonts/" + getFileName("strings.xml");
}

std::string AxInterNational::getWords(const std::string& key) const {
    if (AxInputMode::instance()->usingKeys()) {
        std::string text = getString(key + "_keys");
        // A missing variant and an empty one look the same here; both fall through to the plain
        // key.
        if (!text.empty()) {
            for (const char* control : {"left", "right", "jump", "swing", "skill", "pause"}) {
                const std::string mark = std::string("{") + control + "}";
                for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
                    const std::string names = m_keyNamer ? m_keyNamer(control) : "?";
                    text.replace(at, mark.size(), names);
                    // Skipping the inserted names keeps a name that itself contains the mark from
                    // being replaced forever. In "Press {jump}", at is 6 and becomes 11 after
                    // "Space" goes in.
                    at += names.size();
                }
            }
            return text;
        }
    }
    return getString(key);
}

std::string AxInterNational::getString(const std::string& key) const {
    const engine::ValueMap strings = engine::FileUtils::getInstance()->getValueMapFromFile(stringsFilePath());
    auto it = strings.find(key);
    return it == strings.end() ? std::string() : it->second.asString();
}
