/*
 * Keeps one shared object, made on first use, that puts the language's file head before a plain
 * name and looks texts up in the resulting strings file.
 */
#include "SDK/Cores/AxInterNational.h"

#include "engine/platform/file_utils.h"

AxInterNational* AxInterNational::sm_pInstance = nullptr;

AxInterNational* AxInterNational::instance() {
    if (!sm_pInstance) sm_pInstance = new AxInterNational();
    return sm_pInstance;
}

// A later instance() makes a new object with an empty file head.
void AxInterNational::releaseInstance() {
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

std::string AxInterNational::stringsFilePath() const {
    return "fonts/" + getFileName("strings.xml");
}

std::string AxInterNational::getString(const std::string& key) const {
    const engine::ValueMap strings = engine::FileUtils::getInstance()->getValueMapFromFile(stringsFilePath());
    auto it = strings.find(key);
    return it == strings.end() ? std::string() : it->second.asString();
}
