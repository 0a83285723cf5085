/*
 * Exercises the windowless backend and the services a run without a display relies on: image sizes
 * read from file headers, draw call counting, injected input, recorded audio and language codes.
 * Tests write small files into the fixture's temporary directory or feed a backend directly, then
 * read the counters and logs left behind. Injected input waits in the backend until pumpEvents
 * hands it to the director's dispatchers, which pass it to the registered delegates. Those
 * delegates live on the test's stack, so they are unregistered before the test ends.
 */
#include <chrono>
#include <fstream>
#include <thread>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_backend.h"
#include "engine/core/application.h"
#include "engine/core/director.h"
#include "engine/core/scheduler.h"
#include "engine/nodes/scene.h"
#include "engine/platform/recording_audio_engine.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using namespace engine;

// The smallest valid PNG header for a w x h image (the renderer only reads the header).
std::string pngHeader(unsigned w, unsigned h) {
    std::string s = "\x89PNG\r\n\x1a\n";
    // The length is given explicitly because the literal holds zero bytes, and a plain C string
    // would stop at the first of them.
    s += std::string("\0\0\0\x0d", 4) + "IHDR";
    // PNG stores width and height as 32-bit numbers with the highest byte first, so 300 becomes 00
    // 00 01 2c. A char cast keeps the bit pattern of bytes above 127.
    for (unsigned v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) s += char((v >> shift) & 0xff);
    s += std::string("\x08\x06\0\0\0", 5);
    return s;
}

class HeadlessTest : public testing_support::EngineFixture {
  protected:
    std::string write(const std::string& name, const std::string& bytes) {
        // The directory string is joined without a separator, so it has to end in one itself.
        const std::string path = m_dir.str() + name;
        // Binary mode keeps the line-end bytes of the PNG signature as they are. The temporary
        // stream closes at the end of this statement, so the file is complete before its path is
        // returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
};

TEST_F(HeadlessTest, TexturesKnowTheirSizeFromThePngHeader) {
    HeadlessRenderer r;
    TextureInfo t;
    ASSERT_TRUE(r.loadTexture(write("a.png", pngHeader(300, 17)), t));
    EXPECT_EQ(t.width, 300);
    EXPECT_EQ(t.height, 17);
    TextureInfo u;
    ASSERT_TRUE(r.loadTexture(write("b.png", pngHeader(1, 2048)), u));
    EXPECT_NE(t.handle, u.handle);

    testing_support::LogCapture logs;
    // In order: an empty file, a wrong signature of ample length, a zero width, a width and a
    // height that are too large, a width that turns negative in a signed int, and a header cut
    // after 20 bytes, just before the height.
    for (const std::string& bad :
         {std::string(), std::string("GIF89a........................"), pngHeader(0, 5), pngHeader(4097, 1),
          pngHeader(1, 60000), pngHeader(0x80000000u, 1), pngHeader(300, 17).substr(0, 20)}) {
        TextureInfo x;
        EXPECT_FALSE(r.loadTexture(write("bad.png", bad), x));
    }
    TextureInfo missing;
    EXPECT_FALSE(r.loadTexture(m_dir.str() + "none.png", missing));
    // Seven bad files and one that does not exist, each logged once. The capture starts after the
    // two good loads.
    EXPECT_EQ(logs.count("cannot read image"), 8);
}

TEST_F(HeadlessTest, DrawCallsCountRunsOfEqualState) {
    HeadlessRenderer r;
    Quad q[3];
    DrawState a{1, "ShaderPositionTextureColor", {}}, b{2, "ShaderPositionTextureColor", {}};
    r.beginFrame({1136, 640}, {0, 0, 1136, 640});
    // The first two calls share a state and merge into one run; b starts the second, and going
    // back to a starts a third, because only neighbouring calls are joined. The quads add up to 3
    // + 1 + 2 + 1 = 7.
    r.submitQuads(q, 3, a);
    r.submitQuads(q, 1, a);
    r.submitQuads(q, 2, b);
    r.submitQuads(q, 1, a);
    r.endFrame();
    EXPECT_EQ(r.quadsSubmitted(), 7u);
    EXPECT_EQ(r.drawCalls(), 3u);
}

// Counts the times it is drawn.
struct DrawnNode : Node {
    int draws = 0;
    void draw(Renderer&, const AffineTransform&) override { ++draws; }
};

// A headless run visits no scene until something asks for the counts; the ticks run all the same.
TEST_F(HeadlessTest, FramesAreDrawnOnlyOnceSomethingCountsThem) {
    HeadlessBackend backend;
    director()->setRenderer(&backend.renderer());
    Scene* scene = Scene::create();
    auto* node = new DrawnNode;
    scene->addChild(node);
    // addChild takes its own reference, so dropping the one from new leaves the scene as the
    // owner.
    node->release();
    int updates = 0;
    // Scheduled apart from drawing, so the ticks can be counted even while draw is not called.
    director()->getScheduler()->scheduleUpdate(node, 0, [&](float) { ++updates; });
    director()->runWithScene(scene);
    for (int i = 0; i < 3; ++i) director()->drawScene();
    EXPECT_EQ(node->draws, 0);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(backend.renderer().drawCalls(), 0u);

    // The backend hands out the general renderer type, and the counting switch belongs to the
    // headless one.
    static_cast<HeadlessRenderer&>(backend.renderer()).setCounting(true);
    director()->drawScene();
    EXPECT_EQ(node->draws, 1);
    EXPECT_EQ(updates, 4);
    // The callback refers to a local counter, so it must not stay scheduled past this test.
    director()->getScheduler()->unscheduleAllForTarget(node);
}

// The statistics are drawn over the scene, one label more, and say what the frames cost; off, they go.
TEST_F(HeadlessTest, DisplayStatsShowFramesPerSecondDrawCallsAndFrameTime) {
    Scene* scene = Scene::create();
    director()->runWithScene(scene);
    director()->drawScene();
    // The quad count covers the latest frame only, which is why the later frames can be compared
    // with this one directly.
    const size_t without = m_renderer.quadsSubmitted();
    director()->setDisplayStats(true);
    director()->drawScene();
    EXPECT_EQ(director()->getDisplayStatsText(), "") << "refreshed twice a second, not at once";
    // A real wait, since the refresh follows the wall clock and not the ticks; 550 ms leaves a
    // margin over the half second.
    std::this_thread::sleep_for(std::chrono::milliseconds(550));
    director()->drawScene();
    const std::string text = director()->getDisplayStatsText();
    EXPECT_NE(text.find(" fps"), std::string::npos) << text;
    EXPECT_NE(text.find(" draw calls"), std::string::npos) << text;
    EXPECT_NE(text.find(" ms a frame"), std::string::npos) << text;
    // The text was set during the frame before, so one more frame is drawn to measure the label
    // with its text in place.
    director()->drawScene();
    EXPECT_EQ(m_renderer.quadsSubmitted(), without + 1) << "the statistics' label";
    director()->setDisplayStats(false);
    director()->drawScene();
    EXPECT_EQ(director()->getDisplayStatsText(), "");
    EXPECT_EQ(m_renderer.quadsSubmitted(), without);
}

// One delegate for touches, the back key and plain keys, writing to a single list so that the
// order between the different kinds can be checked too.
struct InputLog : TargetedTouchDelegate, KeypadDelegate, KeyboardDelegate {
    std::vector<std::string> events;
    bool touchBegan(Touch* t) override {
        events.push_back("began " + std::to_string(int(t->getLocation().x)));
        // Claiming the touch is what gets its later phases, here the end, sent to this delegate.
        return true;
    }
    void touchEnded(Touch*) override { events.push_back("ended"); }
    void keyBackClicked() override { events.push_back("back"); }
    void keyPressed(KeyCode k) override { events.push_back("key " + std::to_string(int(k))); }
};

TEST_F(HeadlessTest, InjectedInputArrivesWhenEventsArePumped) {
    HeadlessBackend backend;
    InputLog input;
    director()->getTouchDispatcher()->addTargetedDelegate(&input, 0, true);
    director()->getKeyboardDispatcher()->addKeypadDelegate(&input);
    director()->getKeyboardDispatcher()->addKeyboardDelegate(&input);
    backend.injectTouch(TouchPhase::Began, 0, {120, 40});
    backend.injectTouch(TouchPhase::Ended, 0, {120, 40});
    backend.injectKey(KeyCode::Back, true);
    EXPECT_TRUE(input.events.empty());
    EXPECT_TRUE(backend.pumpEvents());
    // A Back press is told twice, first to the keypad delegate as "back" and then to the keyboard
    // delegate as a key code.
    EXPECT_EQ(input.events, (std::vector<std::string>{"began 120", "ended", "back", "key 1"}));
    backend.requestQuit();
    // A quit request shows up as false from the next pump, which is how a loop learns that it
    // should end.
    EXPECT_FALSE(backend.pumpEvents());
    director()->getTouchDispatcher()->removeDelegate(&input);
    director()->getKeyboardDispatcher()->removeKeypadDelegate(&input);
    director()->getKeyboardDispatcher()->removeKeyboardDelegate(&input);
}

// A replay plays with the live input switched off: neither touches nor keys reach anyone until it
// is back on.
TEST_F(HeadlessTest, InputSwitchedOffReachesNoOne) {
    HeadlessBackend backend;
    InputLog input;
    director()->getTouchDispatcher()->addTargetedDelegate(&input, 0, true);
    director()->getKeyboardDispatcher()->addKeypadDelegate(&input);
    director()->getKeyboardDispatcher()->addKeyboardDelegate(&input);
    // Touches and keys have separate switches, so a caller that wants silence must turn off both.
    director()->getTouchDispatcher()->setDispatchEvents(false);
    director()->getKeyboardDispatcher()->setDispatchEvents(false);
    backend.injectTouch(TouchPhase::Began, 0, {120, 40});
    backend.injectTouch(TouchPhase::Ended, 0, {120, 40});
    backend.injectKey(KeyCode::Back, true);
    backend.injectKey(KeyCode::Space, true);
    backend.pumpEvents();
    EXPECT_TRUE(input.events.empty());
    director()->getTouchDispatcher()->setDispatchEvents(true);
    director()->getKeyboardDispatcher()->setDispatchEvents(true);
    backend.injectKey(KeyCode::Space, true);
    backend.pumpEvents();
    // Only the press made after switching on arrives: what was pumped in the meantime was dropped,
    // not kept for later.
    EXPECT_EQ(input.events, (std::vector<std::string>{"key 32"}));
    director()->getTouchDispatcher()->removeDelegate(&input);
    director()->getKeyboardDispatcher()->removeKeypadDelegate(&input);
    director()->getKeyboardDispatcher()->removeKeyboardDelegate(&input);
}

TEST_F(HeadlessTest, BackendTableOpensHeadlessByNameAndRefusesUnknownNames) {
    testing_support::LogCapture logs;
    BackendConfig config;
    config.windowWidth = 1024;
    config.windowHeight = 768;
    std::unique_ptr<Backend> b = createBackend("headless", config);
    ASSERT_TRUE(b);
    EXPECT_STREQ(b->name(), "headless");
    EXPECT_FALSE(b->isRealTime());
    EXPECT_EQ(b->frameSize().width, 1024.f);
    // The engine returned here is a temporary that lives until the end of the statement, long
    // enough for the type check.
    EXPECT_TRUE(dynamic_cast<RecordingAudioEngine*>(b->createAudioEngine().get()));
    EXPECT_FALSE(b->saveScreenshot(m_dir.str() + "x.png"));
    // An unknown name gives a null pointer and a log line, so callers have to test the result.
    EXPECT_FALSE(createBackend("vulkan", config));
    EXPECT_TRUE(logs.contains("unknown backend \"vulkan\""));
}

// A headless run plays effects for as long as it runs (a 100-match soak grew by 30 KiB a match from
// this record alone): the record keeps the latest calls, in order, and stays bounded.
TEST(RecordingAudio, AlongRunKeepsTheLatestCallsAndStaysBounded) {
    RecordingAudioEngine audio;
    // The extra 7 keeps the total off an exact multiple of the limit, so the record is checked at
    // an uneven point.
    const std::size_t played = 5 * RecordingAudioEngine::kKeptCalls + 7;
    for (std::size_t i = 0; i < played; ++i) audio.playEffect("sound/hit.ogg", false);
    const std::vector<std::string>& calls = audio.calls();
    EXPECT_GE(calls.size(), RecordingAudioEngine::kKeptCalls);
    EXPECT_LE(calls.size(), 2 * RecordingAudioEngine::kKeptCalls);
    EXPECT_EQ(calls.back(), "playEffect sound/hit.ogg loop=0 -> " + std::to_string(played));
    // Effect ids count up from 1, so the first kept line shows that no call is missing in between:
    // with 507 played and 107 kept, it would be number 401.
    EXPECT_EQ(calls.front(),
              "playEffect sound/hit.ogg loop=0 -> " + std::to_string(played - calls.size() + 1));
}

TEST(LanguageCodes, DeviceLanguagesMapToTheEnginesLanguages) {
    // Region, script and encoding after the language are ignored, with either "_" or "-" as the
    // separator. Empty, unknown and "C" codes fall back to Other.
    const std::pair<const char*, LanguageType> cases[] = {
        {"zh", LanguageType::Chinese},      {"zh_CN.UTF-8", LanguageType::Chinese},
        {"zh-Hant", LanguageType::Chinese}, {"en_GB.UTF-8", LanguageType::English},
        {"fr_FR", LanguageType::French},    {"de", LanguageType::German},
        {"", LanguageType::Other},          {"C", LanguageType::Other},
        {"x", LanguageType::Other},
    };
    for (const auto& [code, lang] : cases) EXPECT_EQ(languageFromCode(code), lang) << code;
}

}  // namespace
