/*
 * Runs the whole game inside a test and plays it through injected touches and keys. A test first
 * boots the game, which builds a harness on the fixture's data folder, and then alternates input
 * with frames; the taps and the back key each run one frame themselves. Nodes are looked up by
 * walking the running scene, including both scenes of a transition. The clock, the launch options
 * and the game centre are shared by the whole process, so the teardown puts them back for the next
 * test.
 */
#include "tests/shell/shell_fixture.h"

#include <cstdio>

#include "SDK/Cores/AxClock.h"
#include "SDK/Cores/AxGameCenter.h"
#include "Scenes/AxLaunchOptions.h"
#include "Scenes/Home/AxHomeScene.h"
#include "engine/core/director.h"
#include "engine/nodes/layer.h"
#include "engine/nodes/scene.h"
#include "engine/nodes/transition.h"
#include "engine/ui/keyboard_dispatcher.h"
#include "engine/ui/touch_dispatcher.h"

namespace shell_test {

void ShellFixture::SetUp() {
    // Only the clock is set here. The game is left to boot(), so that a test can first choose its
    // options or announce missing assets.
    AxClock::fix(kNoon);
}

void ShellFixture::TearDown() {
    // The game goes first, so that lines logged while its screens leave are still part of the log
    // checked below.
    m_game.reset();
    // Screens leaving the stage during the teardown may have made the bridge again.
    AxGameCenter::releaseInstance();
    AxClock::release();
    AxLaunchOptions::current() = AxLaunchOptions();
    if (HasFailure()) {
        // The run's last words, to see what the screens did.
        const std::vector<std::string> lines = m_log.lines();
        // Prints the last 40 lines at most: of 100 lines it starts at index 60. The size is
        // unsigned, so the comparison keeps a short log from wrapping round to a huge index.
        for (size_t i = lines.size() > 40 ? lines.size() - 40 : 0; i < lines.size(); ++i)
            std::fprintf(stderr, "  log: %s\n", lines[i].c_str());
    }
    if (!m_missingExpected) {
        EXPECT_EQ(m_log.count("not found"), 0);
        EXPECT_EQ(m_log.count("cannot find"), 0);
        for (const std::string& line : m_log.lines())
            if (line.find("not found") != std::string::npos || line.find("cannot find") != std::string::npos)
                ADD_FAILURE() << line;
    }
}

void ShellFixture::boot(const testing_support::GameHarness::Options& given, bool fakePlatform) {
    testing_support::GameHarness::Options options = given;
    if (options.dataDir.empty()) options.dataDir = m_dataDir;
    options.failOnMissingArt = !m_missingExpected;
    // The old game is dropped before the new one is built. The assignment below would do it the
    // other way round, and two games would exist at once.
    m_game.reset();
    AxGameCenter::releaseInstance();
    AxLaunchOptions::current().fakePlatform = fakePlatform;
    m_game = std::make_unique<testing_support::GameHarness>(options);
    ASSERT_TRUE(m_game->launched());
}

void ShellFixture::bootToHome(bool fakePlatform) {
    testing_support::GameHarness::Options options;
    options.dataDir = m_dataDir;
    boot(options, fakePlatform);
    ASSERT_TRUE(settledOn<AxHomeScene>());
}

void ShellFixture::reboot() {
    testing_support::GameHarness::Options options;
    options.dataDir = m_dataDir;
    // Read before booting and handed on, so the platform choice survives the restart. Other
    // options return to their defaults, while the save is kept.
    const bool fake = AxLaunchOptions::current().fakePlatform;
    m_game.reset();
    boot(options, fake);
}

void ShellFixture::step(int frames) {
    m_game->step(frames);
}

bool ShellFixture::stepUntil(const std::function<bool()>& done, int limit) {
    // The condition is tested before each frame, so one that already holds costs none, and once
    // more after the last.
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        step();
    }
    return done();
}

engine::Node* ShellFixture::runningScene() const {
    return engine::Director::getInstance()->getRunningScene();
}

void ShellFixture::visit(const std::function<void(engine::Node*)>& fn) const {
    std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
        if (!node) return;
        fn(node);
        for (engine::Node* child : node->getChildren()) walk(child);
        if (auto* transition = dynamic_cast<engine::TransitionScene*>(node)) {
            // The scene being left is walked first and the arriving one second, so find prefers
            // the old screen and named the new one.
            walk(transition->getOutScene());
            walk(transition->getInScene());
        }
    };
    walk(runningScene());
}

engine::Node* ShellFixture::named(const std::string& name) const {
    // The last one met is the one drawn on top (a pop-up's over the screen under it).
    engine::Node* found = nullptr;
    visit([&](engine::Node* n) {
        if (n->getName() == name && n->isVisibleInTree()) found = n;
    });
    return found;
}

void ShellFixture::tap(engine::Node* node) {
    ASSERT_NE(node, nullptr);
    const engine::Size size = node->getContentSize();
    tapAt(node->convertToWorldSpace({size.width / 2.f, size.height / 2.f}));
}

void ShellFixture::tapNamed(const std::string& name) {
    engine::Node* node = named(name);
    ASSERT_NE(node, nullptr) << "no visible button " << name;
    tap(node);
}

void ShellFixture::tapAt(const engine::Vec2& point) {
    // A fresh id for each tap keeps it apart from earlier ones; press and release share it and are
    // both queued before the frame runs.
    const int id = m_touchId++;
    m_game->backend().injectTouch(engine::TouchPhase::Began, id, point);
    m_game->backend().injectTouch(engine::TouchPhase::Ended, id, point);
    step();
}

void ShellFixture::pressBack() {
    m_game->backend().injectKey(engine::KeyCode::Back, true);
    m_game->backend().injectKey(engine::KeyCode::Back, false);
    step();
}

}  // namespace shell_test
