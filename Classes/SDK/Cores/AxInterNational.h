#pragma once

#include <functional>
#include <string>

// Chooses which language's files the game reads: every localised file name is the file head
// ("en_", "cn_") followed by the plain name.
class AxInterNational {
  public:
    static AxInterNational* instance();
    static void releaseInstance();
    virtual ~AxInterNational() = default;

    void setFileHead(const std::string& head) { m_strFileHead = head; }
    const std::string& getFileHead() const { return m_strFileHead; }
    std::string getFileName(const std::string& name) const { return m_strFileHead + name; }

    // The text under `key` in the strings file of the current language; "" when the key or the
    // file is missing. The file is read afresh each time (look-ups happen when screens are built).
    std::string getString(const std::string& key) const;
    // The words for how the player plays now: while keys are in use (AxInputMode), the text of
    // key + "_keys" when the strings file has one, its {left}, {right}, {jump}, {swing}, {skill} and
    // {pause} naming the keys that do that (setKeyNamer); otherwise getString(key).
    std::string getWords(const std::string& key) const;
    // Who names the keys of a control ("left", "jump", ...) for getWords; the game sets it.
    void setKeyNamer(std::function<std::string(const std::string& control)> namer) { m_keyNamer = std::move(namer); }
    // The path of that strings file: "fonts/" + file head + "strings.xml".
    std::string stringsFilePath() const;

  private:
    AxInterNational() = default;

    std::string m_strFileHead;
    std::function<std::string(const std::string&)> m_keyNamer;
    static AxInterNational* sm_pInstance;
};
