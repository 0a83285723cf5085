#pragma once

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
    // The path of that strings file: "fonts/" + file head + "strings.xml".
    std::string stringsFilePath() const;

  private:
    AxInterNational() = default;

    std::string m_strFileHead;
    static AxInterNational* sm_pInstance;
};
