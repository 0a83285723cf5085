// The body shape cache: what a shape file becomes, and how every malformed piece of one is reported
// and skipped without reaching Box2D.
#include <string>

#include <gtest/gtest.h>

#include "SDK/Tools/TxBox2d/GB2BodyUserData.h"
#include "SDK/Tools/TxBox2d/GB2ShapeCache.h"
#include "SDK/Tools/TxBox2d/GB2ShapeFileReader.h"
#include "tests/physics/physics_fixture.h"

namespace physics_test {
namespace {

using gbox2d::GB2ShapeCache;

// Each call gives the same shared instance, so loads add up within a test. Loops that run several
// files through it therefore call reset() first, or a body named b from one case would still be
// there in the next.
GB2ShapeCache* cache() {
    return GB2ShapeCache::sharedGB2ShapeCache();
}

// One fixture dictionary; `extra` replaces the shape part, `common` the shared values.
std::string fixture(const std::string& shape, const std::string& common = "") {
    // A non-empty common replaces all seven default values and is not merged with them, so a
    // caller has to spell out each key it wants present. The shape part follows the values, which
    // keeps the offsets of the shared values the same whatever the shape is.
    const std::string values = common.empty() ? "<key>density</key><real>2</real>"
                                                "<key>friction</key><real>0.5</real>"
                                                "<key>restitution</key><real>0.25</real>"
                                                "<key>isSensor</key><false/>"
                                                "<key>filter_categoryBits</key><integer>65537</integer>"
                                                "<key>filter_maskBits</key><integer>65535</integer>"
                                                "<key>filter_groupIndex</key><integer>-2</integer>"
                                              : common;
    return "<dict>" + values + shape + "</dict>";
}

// The outer array is the list of polygons and the inner one the vertices of a single polygon, so
// this gives a fixture with exactly one. The points arrive already wrapped in their string
// elements.
std::string polygon(const std::string& points) {
    return "<key>fixture_type</key><string>POLYGON</string><key>polygons</key><array><array>" + points +
           "</array></array>";
}

// In pixels. At the ratio of 32 that writeShapeFile uses by default this is a rectangle of 2 m by
// 1 m, and with the default density of 2 it weighs 4 kg.
const std::string kSquare =
    "<string>{0,0}</string><string>{64,0}</string><string>{64,32}</string><string>{0,32}</string>";

// The fixtures argument is plain concatenated XML, so several fixture() results joined with +
// become several entries of the array. Both keys are always written; a test that wants one of them
// absent has to build its body by hand.
std::string body(const std::string& name, const std::string& fixtures,
                 const std::string& anchor = "{0.5,0.25}") {
    return "<key>" + name + "</key><dict><key>anchorpoint</key><string>" + anchor +
           "</string><key>fixtures</key><array>" + fixtures + "</array></dict>";
}

// Counts entries of the definition list, not dictionaries of the file: a fixture with two polygons
// counts as two. An unknown body and a known body without fixtures both give 0, so hasShape() is
// needed to tell them apart.
int fixtureCount(const std::string& name) {
    int n = 0;
    if (const auto* def = cache()->bodyDef(name))
        for (const auto* f = def->fixtures.get(); f; f = f->next.get()) ++n;
    return n;
}

class ShapeCacheTest : public PhysicsFixture {};

// Follows one body from the file through the cached definitions into a real Box2D body, checking
// the values at both stages.
TEST_F(ShapeCacheTest, ConversionsOfASoundFile) {
    // One fixture holding two polygons, with an id. The id is written as a string, and is expected
    // back both as text in the user data and as the number 7 in callbackData.
    const std::string twoPolygons =
        "<key>fixture_type</key><string>POLYGON</string><key>id</key><string>7</string><key>polygons</"
        "key><array>"
        "<array>" +
        kSquare +
        "</array><array><string>{0,0}</string><string>{32,0}</string><string>{0,32}</string></array></array>";
    // At ratio 32 the radius of 16 becomes 0.5 m and the position {32, -64} becomes (1, -2) m. The
    // space after the comma is part of what is tested.
    const std::string circle =
        "<key>fixture_type</key><string>CIRCLE</string><key>circle</key><dict><key>radius</key><real>16</"
        "real>"
        "<key>position</key><string>{32, -64}</string></dict>";
    // Two dictionaries go in and three definitions come out, since each polygon gets a Box2D shape
    // of its own.
    ASSERT_TRUE(cache()->addShapesWithFile(
        writeShapeFile("shapes.plist", body("thing", fixture(twoPolygons) + fixture(circle)))));
    EXPECT_FALSE(m_log.contains("Assert failed"));
    EXPECT_FLOAT_EQ(cache()->getPtmRatio(), 32.f);
    EXPECT_EQ(cache()->anchorPointForShape("thing"), engine::Vec2(0.5f, 0.25f));
    ASSERT_EQ(fixtureCount("thing"), 3);

    // The list keeps the order of the file: the two polygons, then the circle. The static casts
    // below depend on that, as b2Shape is cast without looking at its type. These pointers belong
    // to the cache and hold only as long as it keeps the body.
    const auto* first = cache()->bodyDef("thing")->fixtures.get();
    const auto* second = first->next.get();
    const auto* third = second->next.get();
    // {64,32} at ratio 32 is (2, 1) m.
    const auto* square = static_cast<const b2PolygonShape*>(first->fixture.shape);
    // The vertex is searched for and not read at a fixed index, because Box2D may reorder vertices
    // when it builds a polygon's hull. Exact comparison is fine here: 64/32 and 32/32 have no
    // rounding in a float.
    bool found = false;
    for (int i = 0; i < square->m_count; ++i) found = found || square->m_vertices[i] == b2Vec2(2.f, 1.f);
    EXPECT_TRUE(found);
    // Box2D's usual polygon skin, twice its linear slop of 0.005 m.
    EXPECT_FLOAT_EQ(square->m_radius, 0.01f);
    // Two polygons of one fixture share every value.
    for (const auto* f : {first, second}) {
        EXPECT_FLOAT_EQ(f->fixture.density, 2.f);
        EXPECT_FLOAT_EQ(f->fixture.friction, 0.5f);
        EXPECT_FLOAT_EQ(f->fixture.restitution, 0.25f);
        EXPECT_FALSE(f->fixture.isSensor);
        EXPECT_EQ(f->fixture.filter.categoryBits, 1);  // 65537 keeps its low 16 bits
        EXPECT_EQ(f->fixture.filter.maskBits, 0xFFFF);
        // The sign has to survive the conversion: in Box2D a negative group means its members
        // never collide with each other, a positive one that they always do.
        EXPECT_EQ(f->fixture.filter.groupIndex, -2);
        EXPECT_EQ(f->callbackData, 7);
        // The pointer is read as a std::string on the next line, so a null one has to end the test
        // here.
        ASSERT_NE(f->fixture.userData.pointer, 0u);
        EXPECT_EQ(*reinterpret_cast<const std::string*>(f->fixture.userData.pointer), "7");
    }
    // No id: no user data, callbackData 0.
    EXPECT_EQ(third->fixture.userData.pointer, 0u);
    EXPECT_EQ(third->callbackData, 0);
    const auto* round = static_cast<const b2CircleShape*>(third->fixture.shape);
    EXPECT_FLOAT_EQ(round->m_radius, 0.5f);
    EXPECT_EQ(round->m_p, b2Vec2(1.f, -2.f));

    // A body takes them, and the named filter operations find only the fixtures with that id.
    auto* node = gbox2d::GB2Node::initWithDynamicBody("thing", engine::Node::create());
    // The anchor from the file is also applied to the view node handed in, not just kept in the
    // cache.
    EXPECT_EQ(node->getViewNode()->getAnchorPoint(), engine::Vec2(0.5f, 0.25f));
    // Only the two polygon fixtures carry the id 7. If the name were ignored, the circle would
    // change as well and the count below would be 3.
    node->setCollisionMaskBits(0x0F, "7");
    int withId = 0, changed = 0;
    for (b2Fixture* f = node->getBody()->GetFixtureList(); f; f = f->GetNext()) {
        withId += gbox2d::fixtureId(f) != nullptr;
        changed += f->GetFilterData().maskBits == 0x0F;
    }
    EXPECT_EQ(withId, 2);
    EXPECT_EQ(changed, 2);
}

TEST_F(ShapeCacheTest, SecondLoadReplacesTheBodiesItDefines) {
    ASSERT_TRUE(cache()->addShapesWithFile(writeShapeFile(
        "a.plist", body("kept", fixture(polygon(kSquare))) +
                       body("swapped", fixture(polygon(kSquare)) + fixture(polygon(kSquare))))));
    // Fixtures made from the first reading outlive it: their ids are the cache's no longer.
    auto* node = gbox2d::GB2Node::initWithDynamicBody("swapped", nullptr);
    // The second file defines only swapped. Its fixtures drop from two to one, which shows the old
    // definition is replaced and not appended to, while kept stays as the first file left it.
    ASSERT_TRUE(cache()->addShapesWithFile(
        writeShapeFile("b.plist", body("swapped", fixture(polygon(kSquare)), "{0,1}"))));
    EXPECT_EQ(fixtureCount("kept"), 1);
    EXPECT_EQ(fixtureCount("swapped"), 1);
    EXPECT_EQ(cache()->anchorPointForShape("swapped"), engine::Vec2(0.f, 1.f));
    cache()->reset();
    EXPECT_FALSE(cache()->hasShape("kept"));
    // No fixture has this id, so nothing should change. The call just has to walk the body's
    // fixtures after the cache has let go of its definitions.
    node->setCollisionCategoryBits(2, "anything");
    // Box2D clones a shape when it creates a fixture, so the body keeps its fixtures after
    // reset().
    EXPECT_NE(node->getBody()->GetFixtureList(), nullptr);
}

TEST_F(ShapeCacheTest, FileLevelFailures) {
    // The report is a piece of text the log must contain, and read says whether body b must be in
    // the cache afterwards. The two are separate because a file can be complained about and still
    // be loaded.
    struct Case {
        const char* what;
        std::string path;
        const char* report;
        bool read;
    };
    // Written by hand, as the dictionary has to have no keys at all.
    std::string empty = m_dir.str() + "empty.plist";
    {
        std::FILE* f = std::fopen(empty.c_str(), "w");
        std::fputs("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict/></plist>", f);
        // Closing flushes the buffered text to disk, which must happen before the cache opens the
        // file.
        std::fclose(f);
    }
    // Building the table writes all its files before the first load, so each needs its own name.
    const Case cases[] = {
        {"missing file", m_dir.str() + "nothing.plist", "Assert failed: Shape-file not found", false},
        {"empty dictionary", empty, "Assert failed: plist file empty or not existing", false},
        {"format 2 is still read",
         writeShapeFile("f2.plist", body("b", fixture(polygon(kSquare))), "<real>32</real>",
                        "<integer>2</integer>"),
         "Assert failed: Format not supported", true},
        {"ptm_ratio 0", writeShapeFile("r0.plist", body("b", fixture(polygon(kSquare))), "<real>0</real>"),
         "ptm_ratio", false},
        {"ptm_ratio negative",
         writeShapeFile("rn.plist", body("b", fixture(polygon(kSquare))), "<real>-32</real>"), "ptm_ratio",
         false},
        {"ptm_ratio a string",
         writeShapeFile("rs.plist", body("b", fixture(polygon(kSquare))), "<string>x</string>"), "ptm_ratio",
         false},
    };
    for (const Case& c : cases) {
        // The format 2 case does leave a body b behind. Without this reset the ptm_ratio cases
        // after it would find that body and fail.
        cache()->reset();
        m_log.clear();
        // The return value is not checked here; the log and hasShape() decide the outcome.
        cache()->addShapesWithFile(c.path);
        EXPECT_TRUE(m_log.contains(c.report)) << c.what;
        EXPECT_EQ(cache()->hasShape("b"), c.read) << c.what;
    }
}

TEST_F(ShapeCacheTest, MalformedFixturesAreReportedAndSkipped) {
    // Lacks filter_groupIndex, which is one case by itself; others append it and then swap a
    // value. Those find the offset in the shorter text and use it on the longer one, which works
    // because the added key comes after everything already there. The replaced lengths are exact:
    // 14 characters for the density's real element, 8 for the false element.
    const std::string commonWithout =
        "<key>density</key><real>1</real><key>friction</key><real>0.5</real>"
        "<key>restitution</key><real>0</real><key>isSensor</key><false/>"
        "<key>filter_categoryBits</key><integer>1</integer>"
        "<key>filter_maskBits</key><integer>65535</integer>";
    // Left open on purpose: each case adds its radius and position and then closes the circle's
    // dictionary itself.
    const std::string circleOf = "<key>fixture_type</key><string>CIRCLE</string><key>circle</key><dict>";
    struct Case {
        const char* what;
        std::string fixtureXml;
        const char* report;
    };
    // Lengths are in pixels at 32 to the metre, so the limit of a hundred metres lies at 3200:
    // 3300 is 103.125 m and refused for its distance, while 3190 is 99.6875 m and has to be caught
    // by the mass check. The heavy square is 187.5 m wide at density 9000, below the density limit
    // of 10000, yet weighs about 316 million kg.
    const Case cases[] = {
        {"two vertices", fixture(polygon("<string>{0,0}</string><string>{32,0}</string>")),
         "needs 3 to 8 vertices"},
        {"nine vertices",
         fixture(polygon(
             "<string>{0,0}</string><string>{10,-5}</string><string>{20,-6}</string><string>{30,-5}</string>"
             "<string>{40,0}</string><string>{30,5}</string><string>{20,6}</string><string>{10,5}</string>"
             "<string>{5,4}</string>")),
         "needs 3 to 8 vertices"},
        {"non-convex",
         fixture(polygon(
             "<string>{0,0}</string><string>{64,0}</string><string>{16,16}</string><string>{0,64}</string>")),
         "is not convex"},
        {"self-crossing",
         fixture(polygon(
             "<string>{0,0}</string><string>{64,64}</string><string>{64,0}</string><string>{0,64}</string>")),
         "not convex"},
        {"collinear",
         fixture(polygon("<string>{0,0}</string><string>{32,0}</string><string>{64,0}</string>")),
         "degenerate"},
        {"repeated vertex",
         fixture(polygon(
             "<string>{0,0}</string><string>{0,0}</string><string>{64,0}</string><string>{0,64}</string>")),
         "same spot"},
        {"vertex not a point",
         fixture(polygon("<string>{0,0}</string><string>{64}</string><string>{0,64}</string>")),
         "not a point string"},
        {"vertex not finite",
         fixture(polygon("<string>{0,0}</string><string>{inf,0}</string><string>{0,64}</string>")),
         "not a point string"},
        {"vertex far away",
         fixture(polygon("<string>{0,0}</string><string>{1e38,0}</string><string>{0,64}</string>")),
         "beyond a hundred metres"},
        {"vertex beyond the court",
         fixture(polygon("<string>{0,0}</string><string>{3300,0}</string><string>{0,64}</string>")),
         "beyond a hundred metres"},
        {"circle far away",
         fixture(circleOf +
                 "<key>radius</key><real>1e37</real><key>position</key><string>{0,0}</string></dict>"),
         "beyond a hundred metres"},
        // Finite but extreme: a speck of a polygon far from its body's origin leaves Box2D an inertia
        // about the centre of mass of 0 or below (its own assertion ends the program), a speck of a
        // circle has next to no mass, and a dense one far too much.
        {"a speck far from the origin",
         fixture(polygon("<string>{3190,3190}</string><string>{3190.1,3190}</string>"
                         "<string>{3190.1,3190.1}</string><string>{3190,3190.1}</string>")),
         "out of range"},
        {"a speck of a circle",
         fixture(circleOf +
                 "<key>radius</key><real>1e-12</real><key>position</key><string>{0,0}</string></dict>"),
         "out of range"},
        {"far too heavy",
         fixture(
             polygon("<string>{-3000,-3000}</string><string>{3000,-3000}</string><string>{3000,3000}</string>"
                     "<string>{-3000,3000}</string>"),
             "<key>density</key><real>9000</real><key>friction</key><real>0.5</real>"
             "<key>restitution</key><real>0</real><key>isSensor</key><false/>"
             "<key>filter_categoryBits</key><integer>1</integer><key>filter_maskBits</key>"
             "<integer>65535</integer><key>filter_groupIndex</key><integer>0</integer>"),
         "out of range"},
        {"polygons missing", fixture("<key>fixture_type</key><string>POLYGON</string>"),
         "polygons is missing"},
        {"zero radius",
         fixture(circleOf +
                 "<key>radius</key><real>0</real><key>position</key><string>{0,0}</string></dict>"),
         "radius must be a number above 0"},
        {"negative radius",
         fixture(circleOf +
                 "<key>radius</key><real>-3</real><key>position</key><string>{0,0}</string></dict>"),
         "radius must be a number above 0"},
        {"circle without position", fixture(circleOf + "<key>radius</key><real>3</real></dict>"),
         "circle position"},
        {"unknown type", fixture("<key>fixture_type</key><string>EDGE</string>"),
         "Assert failed: Unknown fixtureType"},
        {"missing group", fixture(polygon(kSquare), commonWithout), "filter_groupIndex is missing"},
        {"density a string",
         fixture(polygon(kSquare), commonWithout + "<key>filter_groupIndex</key><integer>0</integer>")
             .replace(fixture(polygon(kSquare), commonWithout).find("<real>1</real>"), 14,
                      "<string>heavy</string>"),
         "density is not a number"},
        {"negative density",
         fixture(polygon(kSquare),
                 "<key>density</key><real>-1</real><key>friction</key><real>0.5</real>"
                 "<key>restitution</key><real>0</real><key>isSensor</key><false/>"
                 "<key>filter_categoryBits</key><integer>1</integer><key>filter_maskBits</key>"
                 "<integer>65535</integer><key>filter_groupIndex</key><integer>0</integer>"),
         "density must be 0 or above"},
        {"density beyond any material",
         fixture(polygon(kSquare),
                 "<key>density</key><real>1e30</real><key>friction</key><real>0.5</real>"
                 "<key>restitution</key><real>0</real><key>isSensor</key><false/>"
                 "<key>filter_categoryBits</key><integer>1</integer><key>filter_maskBits</key>"
                 "<integer>65535</integer><key>filter_groupIndex</key><integer>0</integer>"),
         "density must be 0 or above and at most 10000"},
        {"a bounce that adds energy",
         fixture(polygon(kSquare),
                 "<key>density</key><real>1</real><key>friction</key><real>0.5</real>"
                 "<key>restitution</key><real>1.5</real><key>isSensor</key><false/>"
                 "<key>filter_categoryBits</key><integer>1</integer><key>filter_maskBits</key>"
                 "<integer>65535</integer><key>filter_groupIndex</key><integer>0</integer>"),
         "restitution must be 0 or above and at most 1"},
        {"friction beyond any surface",
         fixture(polygon(kSquare),
                 "<key>density</key><real>1</real><key>friction</key><real>3e38</real>"
                 "<key>restitution</key><real>0</real><key>isSensor</key><false/>"
                 "<key>filter_categoryBits</key><integer>1</integer><key>filter_maskBits</key>"
                 "<integer>65535</integer><key>filter_groupIndex</key><integer>0</integer>"),
         "friction must be 0 or above and at most 10"},
        {"sensor a string",
         fixture(polygon(kSquare), commonWithout + "<key>filter_groupIndex</key><integer>0</integer>")
             .replace(fixture(polygon(kSquare), commonWithout).find("<false/>"), 8, "<string>no</string>"),
         "isSensor is not a boolean"},
        {"fixture not a dictionary", "<string>box</string>", "not a dictionary"},
    };
    for (const Case& c : cases) {
        cache()->reset();
        // A report left from an earlier case could otherwise satisfy this one, since several cases
        // share the same text.
        m_log.clear();
        // The bad fixture sits between two sound ones: both of those are kept.
        const std::string good = fixture(polygon(kSquare));
        // The load still succeeds: a bad fixture costs only itself, not its body or the file.
        ASSERT_TRUE(
            cache()->addShapesWithFile(writeShapeFile("bad.plist", body("b", good + c.fixtureXml + good))))
            << c.what;
        EXPECT_TRUE(m_log.contains(c.report))
            << c.what << ": " << (m_log.lines().empty() ? "" : m_log.lines().back());
        // Exactly 2 matters: 3 would mean the bad fixture was accepted, and 1 that reading stopped
        // at it and lost the sound one behind it.
        EXPECT_EQ(fixtureCount("b"), 2) << c.what;
        // And a body made from it is sound.
        auto* node = gbox2d::GB2Node::initWithDynamicBody("b", nullptr);
        // The two rectangles lie on the same spot, but Box2D adds up mass per fixture, so about 8
        // kg is expected.
        EXPECT_GT(node->mass(), 0.f) << c.what;
        // All cases share the test's one world, so each body is removed before the next is made.
        node->destroyBody();
    }
}

// Alone on its body, a speck far from the body's origin is what Box2D's own check of the mass data
// stops the program for: its inertia about the centre of mass comes out of a subtraction of two
// nearly equal floats, 0 or below. Such a fixture is refused, and the body is made without it.
TEST_F(ShapeCacheTest, AFixtureBox2DCannotGiveAMassToIsRefused) {
    const struct {
        const char* what;
        std::string at;  // the speck's corner, in pixels (32 to the metre)
    } cases[] = {
        {"a thousand metres out", "32000"},
        {"just inside the court's reach", "3190"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cache()->reset();
        m_log.clear();
        // The two names give the speck's opposite corners, 0.1 pixel or 0.003125 m apart. For a
        // square that size, inertia about its own centre is mass times 1.6e-6, while at 99.6875 m
        // on both axes the inertia about the origin is mass times 19875. The ratio is near 1e-10,
        // far below what a float resolves, so the subtraction leaves only rounding error.
        const std::string far = c.at, near = c.at + ".1";
        ASSERT_TRUE(cache()->addShapesWithFile(writeShapeFile(
            "speck.plist",
            body("speck", fixture(polygon("<string>{" + far + "," + far + "}</string><string>{" + near + "," +
                                          far + "}</string><string>{" + near + "," + near +
                                          "}</string><string>{" + far + "," + near + "}</string>"))))));
        EXPECT_EQ(fixtureCount("speck"), 0);
        // Only the start of the message is matched, so the test does not fix which check refuses
        // the speck. Fixtures are numbered from 1 in reports, and a single line is expected for
        // each.
        EXPECT_EQ(m_log.count("Assert failed: Body speck fixture 1"), 1);
        auto* node = gbox2d::GB2Node::initWithDynamicBody("speck", nullptr);
        // The body itself is still created; it just has nothing attached.
        EXPECT_EQ(node->getBody()->GetFixtureList(), nullptr);
        node->destroyBody();
    }
}

TEST_F(ShapeCacheTest, BodyLevelProblems) {
    // Three faulty entries in one file, so the test also shows that one of them does not keep the
    // others from being read.
    cache()->addShapesWithFile(writeShapeFile(
        "bodies.plist",
        "<key>noanchor</key><dict><key>fixtures</key><array>" + fixture(polygon(kSquare)) +
            "</array></dict><key>nofixtures</key><dict><key>anchorpoint</key><string>{0,0}</string></dict>"
            "<key>notadict</key><string>x</string>"));
    EXPECT_TRUE(m_log.contains("Body noanchor: anchorpoint missing"));
    // Without an anchor in the file the cache falls back to the middle, and the body's fixtures
    // are still used.
    EXPECT_EQ(cache()->anchorPointForShape("noanchor"), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(fixtureCount("noanchor"), 1);
    EXPECT_TRUE(m_log.contains("Body nofixtures: fixtures missing"));
    // A body without fixtures is still entered under its name, unlike an entry that is no
    // dictionary.
    EXPECT_TRUE(cache()->hasShape("nofixtures"));
    EXPECT_TRUE(m_log.contains("body notadict is not a dictionary"));
    // A name the cache lacks: logged, no fixtures, no crash.
    auto* node = gbox2d::GB2Node::initWithDynamicBody("unheard-of", engine::Node::create());
    EXPECT_EQ(node->getBody()->GetFixtureList(), nullptr);
    EXPECT_TRUE(m_log.contains("no body shape named unheard-of"));
}

TEST_F(ShapeCacheTest, TheGamesShapeFileDefinesEveryBodyCleanly) {
    loadGameShapes();
    // This covers the whole file, as any failed check during the load would be logged. The names
    // below are only a sample of its bodies.
    EXPECT_FALSE(m_log.contains("Assert failed")) << (m_log.lines().empty() ? "" : m_log.lines().back());
    for (const char* name :
         {"shuttlecock2", "player1", "racket", "BallNet", "props_bananas1", "javelin", "tomb0000"}) {
        EXPECT_GT(fixtureCount(name), 0) << name;
        auto* node = gbox2d::GB2Node::initWithDynamicBody(name, nullptr);
        // The cached definitions counted above are not enough; a body made from them has to
        // receive fixtures too.
        EXPECT_NE(node->getBody()->GetFixtureList(), nullptr) << name;
    }
}

// A plain TEST, since parsing a point needs neither the engine nor the cache.
TEST(ShapePointString, Parsing) {
    struct Case {
        const char* text;
        bool ok;
        float x, y;
    };
    // Spaces around the braces and numbers are accepted, and so are exponents: 2e1 reads as 20. A
    // missing brace, another separator, text after the closing brace and a value that is not
    // finite each make the whole string fail.
    const Case cases[] = {{"{1,2}", true, 1, 2},    {" { -1.5 , 2e1 } ", true, -1.5f, 20},
                          {"{1,2", false, 0, 0},    {"1,2", false, 0, 0},
                          {"{1;2}", false, 0, 0},   {"{1,2}x", false, 0, 0},
                          {"{nan,2}", false, 0, 0}, {"", false, 0, 0}};
    for (const Case& c : cases) {
        float x = 0, y = 0;
        EXPECT_EQ(gbox2d::parsePointString(c.text, x, y), c.ok) << c.text;
        // After a refusal only the return value counts; what x and y then hold is not laid down
        // here.
        if (c.ok) {
            EXPECT_FLOAT_EQ(x, c.x) << c.text;
            EXPECT_FLOAT_EQ(y, c.y) << c.text;
        }
    }
}

}  // namespace
}  // namespace physics_test
