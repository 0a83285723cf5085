/*
 * Checks skeletal animations from export files on disk to bone poses, pictures and reported
 * events. For each test the fixture writes a texture, its sheet and an export, registers them with
 * the shared data manager and starts a scene; make then builds an armature whose events land in
 * m_events. The playback tests start a movement and advance a counted number of frames before they
 * look. The loading tests feed broken, deeply nested or out-of-range exports to the same manager,
 * under armature names of their own, and check what it returns, logs or stores.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nodes/sprite.h"
#include "engine/platform/armature.h"
#include "tests/nodes/nodes_fixture.h"
#include "tests/support/log_capture.h"

namespace nodes_test {
namespace {

using engine::Armature;
using engine::ArmatureDataManager;
using engine::MovementEventType;

// The three pictures stand side by side at x 0, 20 and 40, so the left edge of a sprite's texture
// rectangle tells which one it shows.
const char* kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>box.png</key><dict><key>frame</key><string>{{0,0},{20,20}}</string>
      <key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{20,20}</string></dict>
    <key>lid.png</key><dict><key>frame</key><string>{{20,0},{20,8}}</string>
      <key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{20,8}</string></dict>
    <key>lid_open.png</key><dict><key>frame</key><string>{{40,0},{20,8}}</string>
      <key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{20,8}</string></dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>2</integer></dict>
</dict></plist>)";

// Ten ticks a second keeps the timing readable: 6 frames of the director make one tick.
const char* kExport = R"({
  "version": 1, "frameRate": 10,
  "armatures": [ {
    "name": "giftboxAnim",
    "bones": [
      { "name": "box", "display": "box.png" },
      { "name": "lid", "parent": "box", "display": "lid.png", "y": 14, "z": 1 }
    ],
    "movements": [
      { "name": "Animation2", "duration": 10, "loop": true,
        "tracks": { "lid": [ { "frame": 0, "y": 14 }, { "frame": 5, "y": 18 }, { "frame": 10, "y": 14 } ] } },
      { "name": "Animation3", "duration": 6, "loop": false,
        "tracks": { "lid": [ { "frame": 0, "rotation": 0 },
                             { "frame": 6, "rotation": -60, "display": "lid_open.png" } ] } }
    ]
  } ]
})";

// Comparable so that a test can match the whole list of events at once, order and count included.
struct Event {
    MovementEventType type;
    std::string movement;
    bool operator==(const Event& o) const { return type == o.type && movement == o.movement; }
};

class ArmatureTest : public NodesTest {
  protected:
    void SetUp() override {
        NodesTest::SetUp();
        // The files have to exist before they are registered below. The 64 by 32 texture covers
        // the sheet, whose frames reach x 60 and y 20.
        writePng("giftbox/giftboxAnim0.png", 64, 32);
        writeFile("giftbox/giftboxAnim0.plist", kSheet);
        writeFile("giftbox/giftboxAnim.ExportJson", kExport);
        ArmatureDataManager::getInstance()->addArmatureFileInfo(
            "giftbox/giftboxAnim0.png", "giftbox/giftboxAnim0.plist", "giftbox/giftboxAnim.ExportJson");
        m_scene = runScene();
    }

    Armature* make() {
        Armature* a = Armature::create("giftboxAnim");
        // Expects rather than asserts, since a fatal googletest assertion can only stand in a
        // function returning void; callers get null instead.
        EXPECT_NE(a, nullptr);
        if (!a) return nullptr;
        a->getAnimation()->setMovementEventCallback(
            [this](Armature*, MovementEventType type, const std::string& name) {
                m_events.push_back({type, name});
            });
        m_scene->addChild(a);
        return a;
    }

    engine::Scene* m_scene = nullptr;
    std::vector<Event> m_events;
};

TEST_F(ArmatureTest, OpeningReportsStartThenCompleteOnce) {
    Armature* box = make();
    ASSERT_NE(box, nullptr);
    box->getAnimation()->play("Animation3");
    EXPECT_TRUE(m_events.empty());  // events come with time
    step();
    EXPECT_EQ(m_events, (std::vector<Event>{{MovementEventType::Start, "Animation3"}}));
    // Six ticks at ten a second are 36 frames: one is spent, these make 35, and the next completes
    // the movement.
    step(34);  // 0.6 s in all minus one frame
    EXPECT_EQ(m_events.size(), 1u);
    step();
    EXPECT_EQ(m_events.back(), (Event{MovementEventType::Complete, "Animation3"}));
    step(30);
    EXPECT_EQ(m_events.size(), 2u);
    EXPECT_TRUE(box->getAnimation()->isComplete());
    // It holds its last pose and picture.
    engine::Node* lid = box->getBone("lid");
    EXPECT_FLOAT_EQ(lid->getRotation(), -60.f);
    // The picture is the bone's first child; x 40 is lid_open.png, the display of the last
    // keyframe.
    auto* shown = dynamic_cast<engine::Sprite*>(lid->getChildren().front());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getTextureRect().origin.x, 40.f);
}

TEST_F(ArmatureTest, LoopingMovementReportsEachRoundAndTweens) {
    Armature* box = make();
    box->getAnimation()->play("Animation2");
    // Between the keyframes at 0 and 5 the height goes from 14 to 18, so frame 2.5 gives 14 + 4 *
    // 2.5 / 5 = 16.
    step(15);  // 0.25 s, the start tick included: frame 2.5 of 10, half way up
    EXPECT_NEAR(box->getBone("lid")->getPositionY(), 16.f, 0.01f);
    // 61 frames in all pass the 60 of one round. The new round reports LoopComplete only, not
    // another Start.
    step(46);  // just past one second
    EXPECT_EQ(m_events, (std::vector<Event>{{MovementEventType::Start, "Animation2"},
                                            {MovementEventType::LoopComplete, "Animation2"}}));
    EXPECT_FALSE(box->getAnimation()->isComplete());
}

TEST_F(ArmatureTest, CallbackMayStartTheNextMovement) {
    Armature* box = make();
    // Replaces the callback set by make, so it has to record the events itself before it starts
    // the next movement from inside the event.
    box->getAnimation()->setMovementEventCallback(
        [&](Armature* a, MovementEventType type, const std::string& name) {
            m_events.push_back({type, name});
            if (type == MovementEventType::Complete && name == "Animation3")
                a->getAnimation()->play("Animation2");
        });
    box->getAnimation()->play("Animation3");
    // Animation3 takes 36 frames; the four left over are enough for the Start of Animation2 but
    // far from its first full round.
    step(40);
    EXPECT_EQ(m_events, (std::vector<Event>{{MovementEventType::Start, "Animation3"},
                                            {MovementEventType::Complete, "Animation3"},
                                            {MovementEventType::Start, "Animation2"}}));
    EXPECT_EQ(box->getAnimation()->getCurrentMovementID(), "Animation2");
}

TEST_F(ArmatureTest, BonesNestAndTakeTheirSetupPose) {
    // Nothing is played here, so the lid's height of 14 comes from the bone's own entry in the
    // export.
    Armature* box = make();
    engine::Node* lid = box->getBone("lid");
    ASSERT_NE(lid, nullptr);
    EXPECT_EQ(lid->getParent(), box->getBone("box"));
    EXPECT_FLOAT_EQ(lid->getPositionY(), 14.f);
    EXPECT_EQ(box->getBone("nothing"), nullptr);
}

TEST_F(ArmatureTest, UnknownNamesAndBadFilesLogAndChangeNothing) {
    testing_support::LogCapture logs;
    EXPECT_EQ(Armature::create("nothing"), nullptr);
    EXPECT_TRUE(logs.contains("no armature named \"nothing\""));
    Armature* box = make();
    box->getAnimation()->play("Animation9");
    EXPECT_TRUE(logs.contains("no movement \"Animation9\""));
    EXPECT_TRUE(box->getAnimation()->getCurrentMovementID().empty());

    // In turn: text cut short, a string where loop wants true or false, a parent that no bone is
    // named after, no armatures at all, and two bones that are each other's parent.
    const std::pair<const char*, const char*> broken[] = {
        {"cut.ExportJson", R"({"armatures": [ {"name": "a", )"},
        {"wrongtype.ExportJson",
         R"({"armatures": [ {"name": "b", "movements": [ {"name": "m", "loop": "yes"} ]} ]})"},
        {"orphan.ExportJson",
         R"({"armatures": [ {"name": "c", "bones": [ {"name": "x", "parent": "y"} ]} ]})"},
        {"empty.ExportJson", R"({})"},
        {"cycle.ExportJson",
         R"({"armatures": [ {"name": "d", "bones": [ {"name": "x", "parent": "y"}, {"name": "y", "parent": "x"} ]} ]})"},
    };
    for (auto [file, text] : broken) {
        SCOPED_TRACE(file);
        writeFile(file, text);
        // Cleared for each file, so that the word found below was logged for this one.
        logs.clear();
        EXPECT_FALSE(ArmatureDataManager::getInstance()->addArmatureFile(file));
        EXPECT_TRUE(logs.contains("malformed"));
    }
    // The wrong type stands after this armature's name in its file, so a refused file must not
    // leave behind even the part that read well.
    EXPECT_EQ(ArmatureDataManager::getInstance()->getArmatureData("b"), nullptr);
    EXPECT_FALSE(ArmatureDataManager::getInstance()->addArmatureFile("missing.ExportJson"));
}

// A movement's tracks are copied as they are read, by a recursion: an export nested without end once
// ran it out of stack (a gift box opened with it ended the program). Nesting is held to the depth
// the property-list reader takes too.
TEST_F(ArmatureTest, AnExportNestedDeeperThanAnyFileIsRefused) {
    // The keyframe's object is the document's eighth level; `levels` more arrays sit inside it.
    auto nested = [](int levels) {
        return R"({"armatures": [ {"name": "deep", "bones": [ {"name": "x"} ], "movements": [ {"name": "m",
            "tracks": {"x": [ {"frame": 0, "extra": )" +
               std::string(levels, '[') + std::string(levels, ']') + "} ] } } ] } ] }";
    };
    testing_support::LogCapture logs;
    // 8 + 56 = 64 levels is the deepest accepted; below, 57 makes 65, the first refused, and
    // 300000 goes far past it.
    writeFile("deepest.ExportJson", nested(56));
    EXPECT_TRUE(ArmatureDataManager::getInstance()->addArmatureFile("deepest.ExportJson"));
    for (const int levels : {57, 300000}) {
        SCOPED_TRACE(levels);
        const std::string file = "deeper" + std::to_string(levels) + ".ExportJson";
        writeFile(file, nested(levels));
        logs.clear();
        EXPECT_FALSE(ArmatureDataManager::getInstance()->addArmatureFile(file));
        EXPECT_TRUE(logs.contains("nested deeper than 64 levels"));
    }
    // Brackets inside a string are text, not nesting.
    writeFile("text.ExportJson", R"({"armatures": [ {"name": "text", "bones": [ {"name": ")" +
                                     std::string(100, '[') + R"(\"" } ] } ] })");
    // A hundred brackets would pass the limit if they were counted. The name also holds an escaped
    // quote before its closing one, which must not be taken for the end of the string.
    EXPECT_TRUE(ArmatureDataManager::getInstance()->addArmatureFile("text.ExportJson"));
}

// Ticks and drawing orders beyond the int range (a damaged export) read as the nearest end of it,
// and the movement still plays to its end.
TEST_F(ArmatureTest, NumbersBeyondTheIntRangeReadAsItsEnds) {
    writeFile("far.ExportJson", R"({"armatures": [ {"name": "far", "bones": [ {"name": "x", "z": -1e30} ],
        "movements": [ {"name": "m", "duration": 1e30,
            "tracks": {"x": [ {"frame": -1e30, "y": 1}, {"frame": 3e9, "y": 2} ]} } ]} ]})");
    ASSERT_TRUE(ArmatureDataManager::getInstance()->addArmatureFile("far.ExportJson"));
    auto data = ArmatureDataManager::getInstance()->getArmatureData("far");
    ASSERT_NE(data, nullptr);
    // Written as a subtraction because 2147483648 does not fit an int. Converting a floating-point
    // number outside the int range is undefined in C++, so the value has to be limited before it
    // is converted.
    EXPECT_EQ(data->bones.at(0).z, -2147483647 - 1);
    const auto& movement = data->movements.at("m");
    EXPECT_EQ(movement.duration, 2147483647);
    EXPECT_EQ(movement.tracks.at("x").front().frame, -2147483647 - 1);
    EXPECT_EQ(movement.tracks.at("x").back().frame, 2147483647);
}

}  // namespace
}  // namespace nodes_test
