// The built assets against the committed manifest: every name the game asks for must exist in the
// build's asset folder and hold what its kind promises.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>

#include "asset_probes.h"
#include "engine/platform/armature_data.h"
#include "engine/platform/property_list.h"
#include "manifest.h"

namespace fs = std::filesystem;

namespace {

const fs::path kAssets = SHUTTLEDUEL_ASSET_DIR;

// Each case parses one line into a fresh manifest, which must give one entry, one error or
// neither. The charmap line without its sheet has four arguments where five are needed, so it
// counts as an error; the table line keeps two arguments because the trailing comment is cut
// before the words are split.
TEST(ManifestParse, AcceptsKnownKindsAndReportsBadLines) {
    struct Case {
        const char* line;
        size_t entries, errors;
    };
    const Case cases[] = {
        {"frame common/en_common btn_close.png", 1, 0},
        {"charmap common/en_common common/axTasknum.png 18 21 +", 1, 0},
        {"charmap common/axTasknum.png 18 21 +", 0, 1},
        {"table hat 23   # trailing comment", 1, 0},
        {"   # a comment only", 0, 0},
        {"", 0, 0},
        {"frame btn_close.png", 0, 1},
        {"sprite a.png", 0, 1},
        {"file a.png b.png", 0, 1},
    };
    for (const Case& c : cases) {
        manifest::Manifest m;
        manifest::parse(c.line, "case.txt", m);
        EXPECT_EQ(m.entries.size(), c.entries) << c.line;
        EXPECT_EQ(m.errors.size(), c.errors) << c.line;
        if (!m.errors.empty()) {
            EXPECT_NE(m.errors[0].find("case.txt:1"), std::string::npos) << c.line;
        }
    }
}

// The manifest is loaded once for the whole suite and shared read-only through m(), so the tests
// don't read the folder again and can run in any order.
class BuiltAssets : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        s_manifest = new manifest::Manifest(
            manifest::loadFolder(fs::path(SHUTTLEDUEL_SOURCE_DIR) / "assets/manifest"));
    }
    // gtest calls this after the suite's last test; the pointers that of() handed out lead into
    // this object and must not be kept beyond it.
    static void TearDownTestSuite() {
        delete s_manifest;
        s_manifest = nullptr;
    }
    const manifest::Manifest& m() const { return *s_manifest; }

    static manifest::Manifest* s_manifest;
};
manifest::Manifest* BuiltAssets::s_manifest = nullptr;

TEST_F(BuiltAssets, ManifestIsWellFormed) {
    // The loader only collects its errors. Here each becomes a failure of its own, so one run
    // shows every bad line.
    for (const std::string& e : m().errors) ADD_FAILURE() << e;
    // The other tests loop over the entries of one kind and would pass without checking anything
    // if that kind had none, so an empty kind has to fail here.
    for (const char* kind : {"frame", "file", "sound", "table", "stringkey", "shape", "charmap"})
        EXPECT_FALSE(m().of(kind).empty()) << "the manifest lists no " << kind;
}

// A built sheet: its frame list and the texture page it names, found as the engine finds it
// (beside the list, else from the asset folder: sheets drawn together share a page).
struct BuiltSheet {
    // Held by value, so the frame list stays usable after the parsed property list it came from is
    // gone.
    engine::ValueMap frames;
    probes::Picture page;
};

// Returns false with the reason in `error` at the first step that fails. `out` is to be used only
// after true: the frame list is already filled in when reading the page fails.
bool loadSheet(const std::string& sheet, BuiltSheet& out, std::string& error) {
    engine::Value root;
    if (!engine::plist::load((kAssets / (sheet + ".plist")).string(), root, &error)) return false;
    // The comma expression stores the reason and then yields false as the result; the checks below
    // use the same form.
    if (root.getType() != engine::Value::Type::Map) return error = "not a dictionary", false;
    const auto& top = root.asValueMap();
    auto framesIt = top.find("frames");
    auto metaIt = top.find("metadata");
    if (framesIt == top.end() || metaIt == top.end()) return error = "no frames or metadata", false;
    const auto& meta = metaIt->second.asValueMap();
    auto texIt = meta.find("textureFileName");
    if (texIt == meta.end()) return error = "no textureFileName", false;
    // For a sheet "a/one" that names "pages/p.png", the first place tried is a/pages/p.png under
    // the asset folder; if that does not exist, pages/p.png directly under the asset folder is
    // used.
    const fs::path beside = (kAssets / sheet).parent_path() / texIt->second.asString();
    const fs::path texture = fs::exists(beside) ? beside : kAssets / texIt->second.asString();
    out.frames = framesIt->second.asValueMap();
    return probes::readPng(texture, out.page, error);
}

TEST_F(BuiltAssets, EveryFrameIsDrawnInsideItsSheet) {
    // Grouping by sheet means each list is parsed and each page decoded once, however many of its
    // frames the manifest names. A sheet that cannot be loaded then gives one failure instead of
    // one per frame.
    std::map<std::string, std::vector<const manifest::Entry*>> bySheet;
    for (const auto* e : m().of("frame")) bySheet[e->args[0]].push_back(e);
    for (const auto& [sheet, frames] : bySheet) {
        BuiltSheet built;
        std::string error;
        if (!loadSheet(sheet, built, error)) {
            ADD_FAILURE() << sheet << ".plist: " << error;
            continue;
        }
        EXPECT_LE(built.page.width, 2048) << sheet;
        EXPECT_LE(built.page.height, 2048) << sheet;
        for (const auto* e : frames) {
            auto f = built.frames.find(e->args[1]);
            if (f == built.frames.end()) {
                ADD_FAILURE() << e->where << ": " << e->args[1] << " is not in " << sheet << ".plist";
                continue;
            }
            const auto& entry = f->second.asValueMap();
            auto rect = entry.find("frame");
            int x, y, w, h;
            // The order matters: the entry must be found before its text is read, and x, y, w and
            // h are used below only once parseRect has returned true.
            if (rect == entry.end() || !probes::parseRect(rect->second.asString(), x, y, w, h)) {
                ADD_FAILURE() << e->where << ": " << e->args[1] << " has no frame rectangle";
                continue;
            }
            EXPECT_TRUE(probes::showsArt(built.page, x, y, w, h, error))
                << e->where << ": " << e->args[1] << ": " << error;
        }
    }
}

// The extension picks the check. A file with an extension not handled below only has to exist and
// hold at least one byte.
TEST_F(BuiltAssets, EveryFileExistsAndIsValid) {
    for (const auto* e : m().of("file")) {
        fs::path file = kAssets / e->args[0];
        std::string ext = file.extension().string(), why;
        // is_regular_file has to come first, because this form of file_size throws when the file
        // is missing.
        if (!fs::is_regular_file(file) || fs::file_size(file) == 0) {
            ADD_FAILURE() << e->where << ": " << e->args[0] << " is missing or empty";
        } else if (ext == ".png") {
            probes::Picture pic;
            // The picture's width and height are read only after readPng has succeeded, since &&
            // evaluates its right side last; the whole picture is then the area that must show
            // art.
            bool ok =
                probes::readPng(file, pic, why) && probes::showsArt(pic, 0, 0, pic.width, pic.height, why);
            EXPECT_TRUE(ok) << e->where << ": " << e->args[0] << ": " << why;
        } else if (ext == ".ttf" || ext == ".ttc") {
            EXPECT_TRUE(probes::isTrueTypeFont(file)) << e->where << ": " << e->args[0] << " is not a font";
        } else if (ext == ".fnt") {
            EXPECT_TRUE(probes::checkBitmapFont(file, why)) << e->where << ": " << why;
        } else if (ext == ".ExportJson") {
            std::vector<std::shared_ptr<const engine::armature::ArmatureData>> armatures;
            std::string text = probes::head(file, fs::file_size(file));
            // A file that parses but holds no armature fails too; `why` may then have nothing to
            // say, but the manifest line is still named.
            EXPECT_TRUE(engine::armature::parseExportFile(text, armatures, why) && !armatures.empty())
                << e->where << ": " << why;
            for (const auto& a : armatures)
                for (const auto& [name, movement] : a->movements)
                    EXPECT_GT(movement.duration, 0) << e->where << ": movement " << name << " has no length";
        } else if (ext == ".plist" || ext == ".xml") {
            engine::Value v;
            EXPECT_TRUE(engine::plist::load(file.string(), v, &why)) << e->where << ": " << why;
        }
    }
}

// A missing file skips the remaining checks, while a short one is still tested for its format, so
// both faults can show in one run. The size must exceed 1024 bytes: exactly 1024 fails.
TEST_F(BuiltAssets, EverySoundIsEncodedAudio) {
    for (const auto* e : m().of("sound")) {
        fs::path file = kAssets / e->args[0];
        if (!fs::is_regular_file(file)) {
            ADD_FAILURE() << e->where << ": " << e->args[0] << " is missing";
            continue;
        }
        EXPECT_GT(fs::file_size(file), 1024u)
            << e->where << ": " << e->args[0] << " is too short to be heard";
        if (file.extension() == ".ogg")
            EXPECT_TRUE(probes::isOggVorbis(file)) << e->where << ": not Ogg Vorbis";
        else if (file.extension() == ".mp3")
            EXPECT_TRUE(probes::isMp3(file)) << e->where << ": not MP3";
        else
            ADD_FAILURE() << e->where << ": sounds are .ogg or .mp3";
    }
}

TEST_F(BuiltAssets, DatabaseTablesHaveTheirRows) {
    sqlite3* db = nullptr;
    // Opened read-only, SQLite does not create a missing file, so an absent database fails here
    // instead of turning into an empty one without tables.
    ASSERT_EQ(sqlite3_open_v2((kAssets / "badminton.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    for (const auto* e : m().of("table")) {
        const std::string& name = e->args[0];
        // A table name cannot be bound as an SQL parameter, so it is pasted into the query text
        // below. Limiting it to letters, digits and underscores keeps a quote in the manifest from
        // ending the quoted name early.
        bool identifier =
            !name.empty() &&
            name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") ==
                std::string::npos;
        if (!identifier) {
            ADD_FAILURE() << e->where << ": table name " << name << " is not an identifier";
            continue;
        }
        std::string sql = "SELECT COUNT(*) FROM \"" + name + "\"";
        sqlite3_stmt* stmt = nullptr;
        // SQLite resolves table names while preparing, so a table that does not exist is reported
        // here and the loop goes on to the next entry.
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << e->where << ": " << sqlite3_errmsg(db);
            continue;
        }
        // COUNT(*) without GROUP BY gives exactly one row even for an empty table, so SQLITE_ROW
        // is expected whatever the count is.
        ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
        // The parser checks how many arguments a line has, not what they hold, so a row count that
        // does not start with a number makes stoi throw.
        EXPECT_EQ(sqlite3_column_int(stmt, 0), std::stoi(e->args[1])) << e->where << ": rows of " << name;
        // The statement must be finalized before the connection closes, because sqlite3_close
        // refuses while prepared statements remain.
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
}

TEST_F(BuiltAssets, StringKeysHaveTextInBothLanguages) {
    for (const char* file : {"fonts/en_strings.xml", "fonts/cn_strings.xml"}) {
        engine::Value root;
        std::string error;
        // Without a readable dictionary no key can be looked up, so this ends the test, and a
        // failure in the first language leaves the second unchecked.
        ASSERT_TRUE(engine::plist::load((kAssets / file).string(), root, &error)) << file << ": " << error;
        ASSERT_EQ(root.getType(), engine::Value::Type::Map) << file;
        const auto& texts = root.asValueMap();
        for (const auto* e : m().of("stringkey")) {
            auto it = texts.find(e->args[0]);
            // The type is tested before the text is read, so a key that holds a number or a
            // dictionary counts as having no text.
            bool filled = it != texts.end() && it->second.getType() == engine::Value::Type::String &&
                          !it->second.asString().empty();
            EXPECT_TRUE(filled) << e->where << ": " << file << " has no text for " << e->args[0];
        }
    }
}

TEST_F(BuiltAssets, ShapeBodiesArePresent) {
    engine::Value root;
    std::string error;
    ASSERT_TRUE(engine::plist::load((kAssets / "HeroPhysics.plist").string(), root, &error)) << error;
    ASSERT_EQ(root.getType(), engine::Value::Type::Map);
    auto bodies = root.asValueMap().find("bodies");
    ASSERT_NE(bodies, root.asValueMap().end());
    ASSERT_EQ(bodies->second.getType(), engine::Value::Type::Map);
    for (const auto* e : m().of("shape"))
        EXPECT_TRUE(bodies->second.asValueMap().count(e->args[0])) << e->where << ": no body " << e->args[0];
}

// The match loads its own copies of the characters' and the items' sheets (on its pages): every
// frame of the menus' sheet is there, the same size and the same pixels.
TEST_F(BuiltAssets, TheMatchsCopiesOfSheetsShowWhatTheMenusSheetsShow) {
    const std::pair<const char*, const char*> copies[] = {
        {"rolelayer/roleitems", "gamelayer/roleitems"},
        {"equiplayer/equipitems", "turntablelayer/equipitems"},
    };
    for (const auto& [original, copy] : copies) {
        BuiltSheet a, b;
        std::string error;
        ASSERT_TRUE(loadSheet(original, a, error)) << original << ": " << error;
        ASSERT_TRUE(loadSheet(copy, b, error)) << copy << ": " << error;
        // Names are unique within a list, so equal counts, together with the lookup of each name
        // below, mean that neither sheet has a frame the other lacks.
        EXPECT_EQ(a.frames.size(), b.frames.size()) << copy;
        for (const auto& [name, entry] : a.frames) {
            auto other = b.frames.find(name);
            if (other == b.frames.end()) {
                ADD_FAILURE() << name << " of " << original << " is not in " << copy;
                continue;
            }
            const auto& ea = entry.asValueMap();
            const auto& eb = other->second.asValueMap();
            // These values are compared as text, so even different spacing would count as a
            // difference. The "frame" rectangle is left out because its position may differ
            // between pages; only its size must agree.
            for (const char* key : {"offset", "sourceSize", "sourceColorRect"})
                EXPECT_EQ(ea.at(key).asString(), eb.at(key).asString()) << copy << " " << name << " " << key;
            int ax, ay, aw, ah, bx, by, bw, bh;
            ASSERT_TRUE(probes::parseRect(ea.at("frame").asString(), ax, ay, aw, ah));
            ASSERT_TRUE(probes::parseRect(eb.at("frame").asString(), bx, by, bw, bh));
            // The row comparison below uses the first sheet's width and height for both pages, so
            // unequal sizes have to stop the test before it.
            ASSERT_EQ(aw, bw) << copy << " " << name;
            ASSERT_EQ(ah, bh) << copy << " " << name;
            int differing = 0;
            // Each row is compared in one go, four bytes to a pixel. On a page 100 wide, a frame
            // at (10, 2) has its first row at byte (2 * 100 + 10) * 4 = 840. The result counts
            // differing rows, not pixels.
            for (int y = 0; y < ah; ++y)
                differing += std::memcmp(&a.page.rgba[(static_cast<size_t>(ay + y) * a.page.width + ax) * 4],
                                         &b.page.rgba[(static_cast<size_t>(by + y) * b.page.width + bx) * 4],
                                         static_cast<size_t>(aw) * 4) != 0;
            EXPECT_EQ(differing, 0) << copy << " " << name << ": rows differing from " << original;
        }
    }
}

// A char map lives in a sheet stored whole (its cells on the grid the label counts), its digits in
// code order.
TEST_F(BuiltAssets, CharMapsHoldEveryDigitInCodeOrder) {
    for (const auto* e : m().of("charmap")) {
        BuiltSheet built;
        std::string why;
        if (!loadSheet(e->args[0], built, why)) {
            ADD_FAILURE() << e->where << ": " << why;
            continue;
        }
        auto f = built.frames.find(e->args[1]);
        if (f == built.frames.end()) {
            ADD_FAILURE() << e->where << ": " << e->args[1] << " is not in " << e->args[0] << ".plist";
            continue;
        }
        const auto& entry = f->second.asValueMap();
        int x = 0, y = 0, w = 0, h = 0, sourceW = 0, sourceH = 0;
        ASSERT_TRUE(probes::parseRect(entry.at("frame").asString(), x, y, w, h)) << e->where;
        ASSERT_EQ(std::sscanf(entry.at("sourceSize").asString().c_str(), "{%d,%d}", &sourceW, &sourceH), 2);
        EXPECT_FALSE(entry.at("rotated").asBool()) << e->where;
        // A zero offset and a source size equal to the stored size together mean nothing was
        // trimmed. Trimming would shift the glyphs off the grid that the arithmetic below relies
        // on.
        EXPECT_EQ(entry.at("offset").asString(), "{0,0}") << e->where << ": stored whole";
        EXPECT_EQ(sourceW, w) << e->where << ": stored whole";
        EXPECT_EQ(sourceH, h) << e->where << ": stored whole";

        int gw = std::stoi(e->args[2]), gh = std::stoi(e->args[3]);
        // The parser splits on whitespace and never yields an empty word, so a first character
        // exists; any further ones are ignored.
        char first = e->args[4][0];
        EXPECT_EQ(h, gh) << e->where << ": one row of glyphs " << gh << " high";
        EXPECT_EQ(w % gw, 0) << e->where << ": whole glyph cells " << gw << " wide";
        int count = w / gw;
        ASSERT_LE(first, '0') << e->where;
        // The last glyph's code is first + count - 1. A map that starts at '+' (43) needs at least
        // 15 cells to reach '9' (57), which at 18 pixels a cell is a strip 270 wide.
        ASSERT_GE(first + count - 1, '9') << e->where << ": the digits must all be there";
        // Each digit's cell is found by its distance from the first glyph: with '+' first and
        // cells 18 wide, '0' is 48 - 43 = 5 cells in, at x + 90.
        for (char c = '0'; c <= '9'; ++c)
            EXPECT_TRUE(probes::showsArt(built.page, x + (c - first) * gw, y, gw, gh, why))
                << e->where << ": glyph '" << c << "': " << why;
    }
}

}  // namespace

namespace {

// The gift-box panel plays "Animation2" until the box is opened, then waits for "Animation3" to
// complete; every piece it draws must be a frame of the armature's own sheet.
TEST(GiftBoxAnimation, HasTheArmatureAndMovementsThePanelPlays) {
    fs::path file = kAssets / "giftbox/giftboxAnim.ExportJson";
    ASSERT_TRUE(fs::is_regular_file(file));
    std::vector<std::shared_ptr<const engine::armature::ArmatureData>> armatures;
    std::string why;
    ASSERT_TRUE(engine::armature::parseExportFile(probes::head(file, fs::file_size(file)), armatures, why))
        << why;
    // Stays null when no armature has the name, which the next assertion catches before `box` is
    // used.
    std::shared_ptr<const engine::armature::ArmatureData> box;
    for (const auto& a : armatures)
        if (a->name == "giftboxAnim") box = a;
    ASSERT_TRUE(box) << "no armature giftboxAnim";
    // Both movements must be known to exist before at() reads them below, as at() throws for a
    // missing key.
    ASSERT_TRUE(box->movements.count("Animation2"));
    ASSERT_TRUE(box->movements.count("Animation3"));
    EXPECT_TRUE(box->movements.at("Animation2").loop) << "the closed box waits until it is opened";
    EXPECT_FALSE(box->movements.at("Animation3").loop) << "opening must complete to show the prize";

    engine::Value sheet;
    ASSERT_TRUE(engine::plist::load((kAssets / "giftbox/giftboxAnim0.plist").string(), sheet, &why)) << why;
    const auto& frames = sheet.asValueMap().at("frames").asValueMap();
    // Gathers names from the bones' own displays and from the keys of all movements, not just the
    // two checked above. The set drops repeats, so a missing piece is reported once.
    std::set<std::string> shown;
    for (const auto& bone : box->bones)
        if (!bone.display.empty()) shown.insert(bone.display);
    // A key may carry no display, or an empty one; neither names a picture, so both are passed
    // over.
    for (const auto& [name, movement] : box->movements)
        for (const auto& [bone, track] : movement.tracks)
            for (const auto& key : track)
                if (key.display && !key.display->empty()) shown.insert(*key.display);
    for (const std::string& f : shown)
        EXPECT_TRUE(frames.count(f)) << f << " is not in giftbox/giftboxAnim0.plist";
}

}  // namespace
