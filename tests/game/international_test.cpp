/*
 * Checks how AxInterNational picks a strings file by its head and turns a key into text. Tests
 * write small plist files into a temporary folder that is searched first, set the head, then look
 * keys up. The last lookups cover texts that cannot be found, which come back empty.
 */
#include <fstream>

#include "SDK/Cores/AxInputMode.h"
#include "SDK/Cores/AxInterNational.h"
#include "engine/platform/file_utils.h"
#include "tests/support/engine_fixture.h"

namespace {

class InterNationalTest : public testing_support::EngineFixture {
  protected:
    // Releasing the singleton keeps the head and the key namer of one test out of the next.
    void TearDown() override {
        AxInterNational::releaseInstance();
        EngineFixture::TearDown();
    }
    // Puts a strings file under fonts/ in a folder searched before the built assets.
    void writeStrings(const std::string& name, const std::string& body) {
        std::filesystem::create_directories(m_dir.path() / "assets/fonts");
        // The stream is a temporary that closes at the end of the statement, so the whole file is
        // on disk before a lookup reads it. Writing the same name again replaces the old text.
        std::ofstream(m_dir.path() / "assets/fonts" / name)
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" << body
            << "</dict></plist>\n";
        engine::FileUtils::getInstance()->addSearchPath(m_dir.str() + "assets", true);
    }
    AxInterNational* text() { return AxInterNational::instance(); }
};

TEST_F(InterNationalTest, FileNamesCarryTheHeadAndAnUnsetHeadGivesThePlainName) {
    EXPECT_EQ(text()->stringsFilePath(), "fonts/strings.xml");
    text()->setFileHead("cn_");
    EXPECT_EQ(text()->getFileName("strings.xml"), "cn_strings.xml");
    EXPECT_EQ(text()->stringsFilePath(), "fonts/cn_strings.xml");
}

TEST_F(InterNationalTest, TextsAreLookedUpInTheFileOfTheLanguageAndReadAfreshEachTime) {
    writeStrings("en_strings.xml", "<key>lockme</key><string>Locked!</string>");
    writeStrings("cn_strings.xml", "<key>lockme</key><string>未解锁</string>");
    text()->setFileHead("en_");
    EXPECT_EQ(text()->getString("lockme"), "Locked!");
    text()->setFileHead("cn_");
    EXPECT_EQ(text()->getString("lockme"), "未解锁");
    // The head stays cn_ here, so the new text can only come from reading the file again.
    writeStrings("cn_strings.xml", "<key>lockme</key><string>锁定</string>");
    EXPECT_EQ(text()->getString("lockme"), "锁定");
}

// On the keys the words name the player's keys; with touches, or with no keys' words, they stay.
TEST_F(InterNationalTest, WordsNameTheKeysWhileKeysAreInUse) {
    writeStrings("en_strings.xml",
                 "<key>t_jump</key><string>Tap the jump button.</string>"
                 "<key>t_jump_keys</key><string>Press {jump} to jump, {jump} again to go on.</string>"
                 "<key>lockme</key><string>Locked!</string>");
    text()->setFileHead("en_");
    // Any name but jump gives "?", so a placeholder passed on wrongly would show in the text.
    text()->setKeyNamer([](const std::string& control) { return control == "jump" ? "W / \u2191" : "?"; });
    AxInputMode::instance()->setUsingKeys(false);
    EXPECT_EQ(text()->getWords("t_jump"), "Tap the jump button.");
    // With keys in use, t_jump is looked up as t_jump_keys first, and both {jump} marks in it are
    // replaced.
    AxInputMode::instance()->setUsingKeys(true);
    EXPECT_EQ(text()->getWords("t_jump"), "Press W / \u2191 to jump, W / \u2191 again to go on.");
    EXPECT_EQ(text()->getWords("lockme"), "Locked!") << "no keys' words: the plain ones";
    // TearDown does not release this singleton, so the test does it itself to keep the keys mode
    // from reaching later tests.
    AxInputMode::releaseInstance();
}

TEST_F(InterNationalTest, AMissingKeyOrFileGivesEmptyText) {
    writeStrings("en_strings.xml", "<key>no_money</key><string>Not enough coins</string>");
    text()->setFileHead("en_");
    EXPECT_EQ(text()->getString("lockai"), "");
    text()->setFileHead("xx_");
    EXPECT_EQ(text()->getString("no_money"), "");
    // The key is never closed before writeStrings adds the end of the dict, so this file is there
    // but is not well-formed XML.
    writeStrings("yy_strings.xml", "<key>broken");
    text()->setFileHead("yy_");
    EXPECT_EQ(text()->getString("no_money"), "");
}

}  // namespace
