/*
 * Checks how the engine reads, finds and stores files, using real files in the fixture's temporary
 * folder. The first test covers the bounded read of single paths, and the next the search that
 * turns a relative name into a path. Property lists are then written and read back, fed broken
 * input and nested up to their depth limit, and the last test covers the writable folder. Refusals
 * are checked by their log lines as well as by their results, with a LogCapture made just before
 * the call it watches.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/atomic_file.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/property_list.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using namespace engine;

class FilesTest : public testing_support::EngineFixture {
  protected:
    // Creates the parent folders, so a name may hold subfolders, and replaces a file of the same
    // name. The stream is a temporary that closes at the end of its statement, so the text is on
    // file before the path is returned.
    std::string write(const std::string& name, const std::string& text) {
        const std::string path = m_dir.str() + name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path) << text;
        return path;
    }
};

// Every loader reads through one bounded read of regular files: a device, a pipe, a folder or a file
// beyond the bound is refused at once and said so, never read into memory or waited on.
TEST_F(FilesTest, OnlyRegularFilesUpToTheirBoundAreRead) {
    // Four bytes long: a bound of 4 reads it and a bound of 3 refuses it, so the bound itself is
    // still allowed.
    const std::string small = write("small.txt", "abcd");
    const std::string pipe = m_dir.str() + "pipe";
    // Nothing ever writes to this pipe, so a reader that opened it in the ordinary blocking way
    // would hang the test.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    const std::string link = m_dir.str() + "zero";
    // Reading /dev/zero never reaches an end, so the link has to be judged by what it points to
    // before its contents are read.
    std::filesystem::create_symlink("/dev/zero", link);
    const std::string toSmall = m_dir.str() + "to-small";
    std::filesystem::create_symlink(small, toSmall);
    const struct {
        std::string path;
        std::size_t bound;
        FileRead result;
        // The reason expected in the log; null where the case checks no message.
        const char* says;
    } cases[] = {
        {small, 4, FileRead::Read, nullptr},
        {toSmall, 4, FileRead::Read, nullptr},  // a link to a file reads the file
        {small, 3, FileRead::TooLarge, "it is larger than 3 bytes"},
        {link, kMaxFileBytes, FileRead::NotAFile, "it is not a regular file"},
        {"/dev/null", kMaxFileBytes, FileRead::NotAFile, "it is not a regular file"},
        {pipe, kMaxFileBytes, FileRead::NotAFile, "it is not a regular file"},
        {m_dir.str(), kMaxFileBytes, FileRead::NotAFile, "it is not a regular file"},
        {m_dir.str() + "none", kMaxFileBytes, FileRead::Missing, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // A failed read must leave the caller's string as it was, which the old text makes
        // visible.
        std::string out = "old";
        EXPECT_EQ(readFile(c.path, out, c.bound), c.result);
        EXPECT_EQ(out, c.result == FileRead::Read ? "abcd" : "old");
        // Made after readFile, so it sees only what readWholeFile logs.
        testing_support::LogCapture logs;
        EXPECT_EQ(readWholeFile(c.path, out, c.bound), c.result == FileRead::Read);
        if (c.says) {
            EXPECT_EQ(describeFileRead(c.result, c.bound), c.says);
            EXPECT_TRUE(logs.contains(std::string("not read ") + c.path + ": " + c.says))
                << logs.lines().size();
        }
    }
    // Assets are found only as regular files, and read with the same bound.
    FileUtils::getInstance()->setSearchPaths({m_dir.str()});
    std::string out;
    EXPECT_FALSE(FileUtils::getInstance()->getContents("zero", out));
    EXPECT_FALSE(FileUtils::getInstance()->getContents("pipe", out));
}

// The name a.ogg is in both folders and the first one wins, giving "1"; b.ogg is found by going on
// to the second. One folder is given with a closing slash and one without, and both must work.
TEST_F(FilesTest, SearchPathsAreTriedInOrderAndMissingFilesGiveEmpty) {
    write("first/sound/a.ogg", "1");
    write("second/sound/a.ogg", "2");
    write("second/sound/b.ogg", "3");
    FileUtils* f = FileUtils::getInstance();
    f->setSearchPaths({m_dir.str() + "first", m_dir.str() + "second/"});
    EXPECT_EQ(f->getStringFromFile("sound/a.ogg"), "1");
    EXPECT_EQ(f->getStringFromFile("sound/b.ogg"), "3");
    EXPECT_EQ(f->fullPathForFilename("sound/c.ogg"), "");
    EXPECT_FALSE(f->isFileExist("sound/c.ogg"));
    // An absolute path is taken as it is.
    EXPECT_EQ(f->fullPathForFilename(m_dir.str() + "second/sound/b.ogg"), m_dir.str() + "second/sound/b.ogg");
}

TEST_F(FilesTest, PropertyListsRoundTripEveryValueType) {
    ValueMap dict;
    // Quotes, the ampersand and angle brackets mean something in XML, so they come back intact
    // only if writing escapes them and reading undoes it.
    dict["name"] = Value("shuttle \"quoted\" & <tagged>");
    dict["count"] = Value(42);
    dict["ratio"] = Value(0.5);
    dict["flag"] = Value(true);
    dict["list"] = Value(ValueVector{Value(1), Value("two")});
    ValueMap inner;
    inner["x"] = Value(-3.25);
    dict["inner"] = Value(inner);
    const std::string path = m_dir.str() + "round.plist";
    ASSERT_TRUE(FileUtils::getInstance()->writeToFile(dict, path));
    // Reading with at() makes a lost key throw, where a default value could hide it.
    const ValueMap back = FileUtils::getInstance()->getValueMapFromFile(path);
    EXPECT_EQ(back.at("name").asString(), "shuttle \"quoted\" & <tagged>");
    EXPECT_EQ(back.at("count").asInt(), 42);
    EXPECT_DOUBLE_EQ(back.at("ratio").asDouble(), 0.5);
    EXPECT_TRUE(back.at("flag").asBool());
    EXPECT_EQ(back.at("list").asValueVector().at(1).asString(), "two");
    EXPECT_DOUBLE_EQ(back.at("inner").asValueMap().at("x").asDouble(), -3.25);
}

// A dictionary holding `levels` dictionaries one inside the other.
std::string nestedDicts(int levels) {
    // Two levels give a dict whose k holds a dict whose k holds true; the opening and closing tags
    // grow together, so the text is well formed at any depth.
    std::string open, close;
    for (int i = 0; i < levels; ++i) {
        open += "<dict><key>k</key>";
        close += "</dict>";
    }
    return "<plist>" + open + "<true/>" + close + "</plist>";
}

TEST_F(FilesTest, MalformedOrMissingPropertyListsGiveAnEmptyDictionaryAndOneLine) {
    // Some of these are not complete XML; others are well formed but break the dictionary's rules,
    // with an array at the root, a value without a key or an unknown tag.
    const std::string cases[] = {
        "",
        "<plist><dict><key>a</key>",
        "not xml at all",
        "<plist><array/></plist>",
        "<plist><dict><integer>1</integer></dict></plist>",
        "<plist><dict><key>a</key><thing/></dict></plist>",
        "\xff\xfe<\x00p\x00",
        nestedDicts(65),
        nestedDicts(200000),  // once the reader's recursion ran out of stack
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        // A fresh capture for each case, so one line means one line for this text and not a
        // running total.
        testing_support::LogCapture logs;
        const std::string path = write("bad.plist", text);
        EXPECT_TRUE(FileUtils::getInstance()->getValueMapFromFile(path).empty());
        EXPECT_EQ(logs.lines().size(), 1u);
    }
    testing_support::LogCapture logs;
    EXPECT_TRUE(FileUtils::getInstance()->getValueMapFromFile("fonts/none_strings.xml").empty());
    EXPECT_EQ(logs.lines().size(), 1u);
}

TEST_F(FilesTest, PropertyListsNestedToTheLimitStillRead) {
    Value v;
    std::string error;
    // The value inside the innermost dictionary counts as a level: 63 dictionaries and the true
    // make 64, which is allowed, and one more dictionary makes 65.
    EXPECT_TRUE(plist::parse(nestedDicts(63), v, &error)) << error;
    EXPECT_FALSE(plist::parse(nestedDicts(64), v, &error));
    EXPECT_EQ(error, "nested deeper than 64 levels");
}

TEST_F(FilesTest, WritablePathEndsWithASlashAndIsMadeWhenMissing) {
    // Neither deeper nor save is created by the test, and the path is given without its slash.
    // Callers can append a file name to the result directly.
    FileUtils::getInstance()->setWritablePath(m_dir.str() + "deeper/save");
    const std::string w = FileUtils::getInstance()->getWritablePath();
    EXPECT_EQ(w.back(), '/');
    EXPECT_TRUE(std::filesystem::is_directory(w));
}

}  // namespace
