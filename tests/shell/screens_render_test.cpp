// Every screen and pop-up of the shell drawn by the sdl backend (under Xvfb), from the start loading
// to a match's result: each picture is checked for content (not one colour; something drawn where
// its buttons are), kept as <build>/render/shell_<name>.png, and all of them are gathered on one
// contact sheet, <build>/render/shell_contact_sheet.png, for looking at.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Data/AxPayment.h"
#include "Data/AxPublicData.h"
#include "Data/TxEquipType.h"
#include "Match/AxGameResultLayer.h"
#include "Match/AxGameScene.h"
#include "SDK/Cores/AxClock.h"
#include "SDK/Cores/AxGameCenter.h"
#include "SDK/Cores/AxNotice.h"
#include "Scenes/AppDelegate.h"
#include "Scenes/Home/AxHomeScene.h"
#include "Scenes/Loading/AxLoadingScene.h"
#include "Scenes/Loading/AxLoadresScene.h"
#include "Scenes/Player/AxEquipLayer.h"
#include "Scenes/Player/AxPlayerScene.h"
#include "Scenes/Player/AxRoleLayer.h"
#include "engine/backend/sdl/gl_texture_store.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/core/director.h"
#include "engine/image/png_file.h"
#include "engine/nodes/scene.h"
#include "engine/nodes/transition.h"
#include "engine/platform/file_utils.h"
#include "engine/ui/keyboard_dispatcher.h"
#include "engine/ui/touch_dispatcher.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/saved_settings.h"
#include "tests/support/temp_dir.h"

namespace shell_render {
namespace {

// One screenshot as read back from its file. The pictures stay in memory until the contact sheet
// is put together from them.
struct Shot {
    std::string name;
    std::vector<uint8_t> rgba;  // 1136 x 640, premultiplied
};

// The design size is also the picture size, so a node's world coordinates can be used directly as
// pixel positions, apart from the upside down y.
constexpr int kW = 1136, kH = 640;

// Runs the whole application on the real sdl backend, steps it by hand and photographs it on the
// way. `shoot` saves a picture, reads it back, checks it and keeps it, and `writeContactSheet`
// joins what was kept. Input goes to the touch and keyboard dispatchers or to the scenes directly,
// not through window events.
class ScreensRender : public ::testing::Test {
  protected:
    // The order matters: the engine is reset first, and the clock, the saved settings and the file
    // paths are in place before the application starts and may read them.
    void SetUp() override {
        testing_support::resetEngine();
        // A fixed clock keeps whatever is drawn from AxClock's time the same from run to run.
        AxClock::fix(AxClock::kSeededStart);
        AxGameCenter::releaseInstance();
        testing_support::writeSavedSettings(m_data.str(), testing_support::kTutorialDone);
        engine::FileUtils::getInstance()->setWritablePath(m_data.str());
        engine::FileUtils::getInstance()->addSearchPath(testing_support::assetDir());
        m_app = std::make_unique<AppDelegate>();
        m_app->setLanguageOverride("en");
        // False when the backend could not be opened. The test then skips itself.
        m_opened = m_app->startEmbedded(std::make_unique<engine::SdlBackend>());
    }
    void TearDown() override {
        // A missing picture or sound may leave a screen looking almost right, so the log is
        // searched too. The loop below repeats the offending lines so that the failure names them.
        EXPECT_EQ(m_log.count("not found"), 0);
        EXPECT_EQ(m_log.count("cannot find"), 0);
        for (const std::string& line : m_log.lines())
            if (line.find("not found") != std::string::npos || line.find("cannot find") != std::string::npos)
                ADD_FAILURE() << line;
        // The application goes before the engine is reset, while the engine objects it uses are
        // still there.
        m_app.reset();
        testing_support::resetEngine();
        AxGameCenter::releaseInstance();
        AxClock::release();
    }

    // Nothing runs on its own here: the program moves on only when a frame is drawn by this call.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            m_app->getBackend()->pumpEvents();
            engine::Director::getInstance()->drawScene();
        }
    }
    template <class T>
    T* find() const {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (!running) return nullptr;
        T* found = nullptr;
        std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
            // The first match is kept, parents before children, although the walk itself goes on
            // to the end of the tree.
            if (!found) found = dynamic_cast<T*>(n);
            for (engine::Node* c : n->getChildren()) walk(c);
        };
        walk(running);
        return found;
    }
    template <class T>
    void waitFor() {
        // Waits for the screen and for the end of any scene change, for at most 600 frames, so a
        // screen that does not come fails the test instead of hanging it.
        for (int i = 0; i < 600 && !(find<T>() && settled()); ++i) step();
        ASSERT_NE(find<T>(), nullptr);
    }
    // Both checks are needed. A scene that has been asked for but not yet put in place is pending,
    // and during a fade the running scene is the transition itself.
    bool settled() const {
        return !dynamic_cast<engine::TransitionScene*>(engine::Director::getInstance()->getRunningScene()) &&
               !engine::Director::getInstance()->hasPendingScene();
    }
    engine::Node* named(const std::string& name) const {
        engine::Node* found = nullptr;
        std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
            // Hidden nodes do not count, and among visible nodes of the same name the last one
            // walked wins, where `find` keeps the first.
            if (n->getName() == name && n->isVisibleInTree()) found = n;
            for (engine::Node* c : n->getChildren()) walk(c);
        };
        walk(engine::Director::getInstance()->getRunningScene());
        return found;
    }
    // Goes through the node's own transform, so scale, anchor and parents are taken into account.
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Size s = node->getContentSize();
        return node->convertToWorldSpace({s.width / 2.f, s.height / 2.f});
    }
    void tap(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
        // Touch down and up at the same point, within one frame, make a tap. The step afterwards
        // lets its effect show.
        touches->handleTouch(engine::TouchPhase::Began, 1, centreOf(node));
        touches->handleTouch(engine::TouchPhase::Ended, 1, centreOf(node));
        step();
    }
    void tapNamed(const std::string& name) {
        engine::Node* node = named(name);
        ASSERT_NE(node, nullptr) << name;
        tap(node);
    }

    // Saves the window as shell_<name>.png, checks it has content and that each named button has
    // something drawn at its place, and keeps it for the contact sheet.
    void shoot(const std::string& name, const std::vector<std::string>& buttons = {}) {
        const std::filesystem::path dir = std::filesystem::path(SHUTTLEDUEL_BINARY_DIR) / "render";
        std::filesystem::create_directories(dir);
        const std::string path = (dir / ("shell_" + name + ".png")).string();
        // The picture is read back from the file just written, so the checks cover the saved PNG
        // and not only the window.
        ASSERT_TRUE(m_app->getBackend()->saveScreenshot(path));
        Shot shot{name, {}};
        int w = 0, h = 0;
        ASSERT_TRUE(engine::loadImagePremultiplied(path, shot.rgba, w, h)) << path;
        // `colours` and `writeContactSheet` work out byte positions from kW and kH alone, so a
        // picture of another size must not get past here.
        ASSERT_EQ(w, kW);
        ASSERT_EQ(h, kH);
        EXPECT_GT(colours(shot.rgba, {0.f, 0.f, float(kW), float(kH)}), 100)
            << name << " is nearly one colour";
        for (const std::string& button : buttons) {
            engine::Node* node = named(button);
            ASSERT_NE(node, nullptr) << name << ": no button " << button;
            const engine::Size s = node->getContentSize();
            // Two opposite corners are converted and then sorted, so a mirrored node, whose
            // corners come out swapped, still gives a box with a positive size.
            const engine::Vec2 a = node->convertToWorldSpace({0.f, 0.f});
            const engine::Vec2 b = node->convertToWorldSpace({s.width, s.height});
            const engine::Rect box{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                                   std::abs(b.y - a.y)};
            EXPECT_GT(colours(shot.rgba, box), 8) << name << ": nothing drawn where " << button << " is";
        }
        // The EXPECT checks above do not stop the helper, so a picture that looks wrong still
        // reaches the contact sheet, where it can be looked at.
        m_shots.push_back(std::move(shot));
    }
    // Distinct colours (to 4 bits a channel) in a design box, sampled every other pixel.
    static int colours(const std::vector<uint8_t>& rgba, const engine::Rect& box) {
        std::set<int> seen;
        // The box is cut to the picture's edges. One that lies wholly outside gives no samples, so
        // 0 colours, and fails the caller's check.
        for (int y = std::max(0, int(box.getMinY())); y < std::min(kH, int(box.getMaxY())); y += 2)
            for (int x = std::max(0, int(box.getMinX())); x < std::min(kW, int(box.getMaxX())); x += 2) {
                // World y runs upwards and picture rows run downwards, hence the turn: y = 0 is
                // read from row 639, and y = 639 from row 0.
                const uint8_t* p = rgba.data() + (static_cast<size_t>(kH - 1 - y) * kW + x) * 4;
                // Dropping the low four bits keeps slight shading from counting as many colours.
                // The three values are packed into one number: (255, 128, 15) becomes 15, 8, 0,
                // which is 3968. Alpha is left out.
                seen.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
            }
        return static_cast<int>(seen.size());
    }
    // Every shot at a quarter of its size, four to a row, on one picture.
    void writeContactSheet() {
        // A cell is 284 x 160 pixels.
        const int cw = kW / 4, ch = kH / 4, gap = 6, perRow = 4;
        // Rounds up so that a partly filled last row still gets its space: 5 shots give (5 + 3) /
        // 4 = 2 rows.
        const int rows = (static_cast<int>(m_shots.size()) + perRow - 1) / perRow;
        // Each cell brings one gap and a last one closes the edge, so the width is 4 * 290 + 6 =
        // 1166.
        const int sw = perRow * (cw + gap) + gap, sh = rows * (ch + gap) + gap;
        std::vector<uint8_t> sheet(static_cast<size_t>(sw) * sh * 4, 40);
        // The fill above set all four channels to 40. Alpha has to be full, or the dark grey
        // background would be see-through.
        for (size_t i = 0; i < sheet.size(); i += 4) sheet[i + 3] = 255;
        for (size_t n = 0; n < m_shots.size(); ++n) {
            // Shot 5, counting from 0, falls in column 1 of row 1, so its corner is at x = 6 + 290
            // = 296 and y = 6 + 166 = 172.
            const int ox = gap + static_cast<int>(n % perRow) * (cw + gap);
            const int oy = gap + static_cast<int>(n / perRow) * (ch + gap);
            for (int y = 0; y < ch; ++y)
                for (int x = 0; x < cw; ++x) {
                    // Takes one pixel of each 4 x 4 block without averaging. Source and sheet both
                    // start at the top row, so nothing is turned over here.
                    const uint8_t* src =
                        m_shots[n].rgba.data() + (static_cast<size_t>(y * 4) * kW + x * 4) * 4;
                    uint8_t* dst = sheet.data() + (static_cast<size_t>(oy + y) * sw + ox + x) * 4;
                    std::copy(src, src + 4, dst);
                }
        }
        const std::filesystem::path file =
            std::filesystem::path(SHUTTLEDUEL_BINARY_DIR) / "render" / "shell_contact_sheet.png";
        EXPECT_TRUE(engine::writePngFile(file.string(), sheet.data(), sw, sh));
    }

    // Members are destroyed in reverse order, so the log capture and the data folder, declared
    // before the application, outlast it.
    testing_support::LogCapture m_log;
    testing_support::TempDir m_data;
    std::unique_ptr<AppDelegate> m_app;
    bool m_opened = false;
    std::vector<Shot> m_shots;
};

TEST_F(ScreensRender, EveryScreenFromTheStartLoadingToAMatchResult) {
    if (!m_opened) GTEST_SKIP() << "no display";
    engine::Director* director = engine::Director::getInstance();

    // Few enough frames that the start loading is still on screen when its picture is taken.
    step(12);
    ASSERT_NE(find<AxLoadresScene>(), nullptr);
    shoot("loading_start");
    waitFor<AxHomeScene>();
    step(30);
    shoot("home", {"start", "help", "task", "sound", "rank", "online"});
    tapNamed("help");
    step(40);
    shoot("home_help");
    tap(find<AxHomeScene>());  // any touch closes the help
    step(20);
    tapNamed("task");
    step(20);
    shoot("home_task_board");
    find<AxHomeScene>()->keyBackClicked();
    step();

    // The online panel: its first view, hosting (the port waited on) and joining (an address typed).
    tapNamed("online");
    step(5);
    shoot("online", {"host", "join", "close"});
    tapNamed("host");
    step(5);
    shoot("online_host", {"cancel", "port", "waiting"});
    tapNamed("cancel");
    tapNamed("join");
    // No tap on the address box is needed, because the join view starts with it being edited.
    director->getKeyboardDispatcher()->handleText("127.0.0.1:40000");
    step(5);
    shoot("online_join", {"address", "go", "cancel"});
    // While the address is being edited the first back key only ends the typing. The view and then
    // the panel each need one more.
    director->getKeyboardDispatcher()->handleKey(engine::KeyCode::Back, true);  // out of the address
    find<AxHomeScene>()->keyBackClicked();                                        // out of joining
    find<AxHomeScene>()->keyBackClicked();                                        // out of the panel
    step();
    ASSERT_EQ(named("host"), nullptr);

    // Set before the role screen opens, so that its gold label has a five digit number to draw.
    AxPublicData::instance()->setGold(12345);
    tapNamed("start");
    waitFor<AxPlayerScene>();
    step(5);
    shoot("role", {"back", "task", "next", "player_left", "player_right", "ai_left", "ai_right"});
    // Opponent 1 is locked in this save, so the next button answers with the message that is
    // photographed here.
    tapNamed("ai_right");
    tapNamed("next");
    step(5);
    shoot("role_locked_message");
    find<AxPlayerScene>()->keyBackClicked();
    // Back to opponent 0, which is unlocked, so this time the next button opens the shop.
    tapNamed("ai_left");
    tapNamed("next");
    step(40);
    shoot("shop_rackets",
          {"back", "play", "task", "tab_racket", "tab_hat", "tab_clothes", "tab_pants", "tab_shoes"});
    tapNamed("tab_hat");
    step(5);
    shoot("shop_hats_page1", {"page_right"});
    tapNamed("page_right");
    step(5);
    shoot("shop_hats_page2", {"page_left"});
    tapNamed("page_left");
    AxEquipLayer* shop = find<AxEquipLayer>();
    tap(shop->getListItem(5));
    step(5);
    shoot("shop_item_description", {"buy", "close"});
    // The gold is taken away with the description already open, so pressing buy leads to the
    // refusal.
    AxPublicData::instance()->setGold(0);
    tapNamed("buy");
    step(5);
    shoot("shop_no_money");
    find<AxPlayerScene>()->keyBackClicked();  // the pop-up goes with its message
    // What a purchase that could not be saved shows over the shop, for a moment.
    AxNotice::showString(AxPayment::kSaveFailedText);
    step(5);
    shoot("shop_save_failed");
    // Waits half a second longer than the notice lasts, counted at 60 frames a second, so that it
    // is not in the next pictures.
    step(static_cast<int>((AxNotice::kSeconds + 0.5f) * 60.f));
    // The hat is made the player's without buying it. Leaving the hat tab and coming back follows,
    // and the item's pop-up must then have an equip button.
    AxPublicData::instance()->unLock(kEquipHat, 3);
    tapNamed("tab_racket");
    tapNamed("tab_hat");
    tap(shop->getListItem(3));
    step(2);
    shoot("shop_item_equip", {"equip", "close"});
    tapNamed("equip");
    step(30);
    shoot("shop_worn_hat");

    // The loading screens are put up directly. Four frames catch one before it moves on, and the
    // wait that follows lets it finish before the next replacement.
    director->replaceScene(AxLoadresScene::createScene(AxLoadingType::Role));
    step(4);
    shoot("loading_role");
    waitFor<AxPlayerScene>();
    director->replaceScene(AxLoadresScene::createScene(AxLoadingType::Home));
    step(4);
    shoot("loading_home");
    waitFor<AxHomeScene>();

    // The match is reached as a player would, through the role screen and the shop, so its loading
    // screen comes from the real path.
    tapNamed("start");
    waitFor<AxPlayerScene>();
    tapNamed("next");
    tapNamed("play");
    step(6);
    shoot("loading_match");
    waitFor<AxGameScene>();
    step(150);
    shoot("match");
    AxGameScene* match = find<AxGameScene>();
    ASSERT_TRUE(match->tapPauseButton());
    step(30);
    ASSERT_NE(match->getChildByTag(AxGameScene::kTagPause), nullptr);
    shoot("match_pause");
    // The pause layer is taken off by hand, without its buttons, so that it does not cover the
    // rest of the match.
    match->getChildByTag(AxGameScene::kTagPause)->removeFromParentAndCleanup(true);
    step(5);
    // The match played to its end as a player sees it: player 1 takes the points to a 2-0 win.
    for (int i = 0; i < 60 * 120 && !match->getChildByTag(AxGameScene::kTagResult); ++i) {
        // Cleared before each call, so that no point is given while a hit is marked as under way.
        // The loop asks for a point every frame until the result layer appears, for at most 7200
        // frames.
        AxPublicData::instance()->hitInProgress = false;
        match->player1Win(nullptr);
        step();
    }
    // Gives the result layer time to draw itself in before the picture.
    step(60);
    auto* result = dynamic_cast<AxGameResultLayer*>(match->getChildByTag(AxGameScene::kTagResult));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getData().player1Rounds, 2);
    EXPECT_EQ(result->getData().player2Rounds, 0);
    EXPECT_FALSE(result->getData().lost());
    shoot("match_result");
    director->replaceScene(AxLoadingScene::createScene());
    step(10);
    shoot("loading_short");
    waitFor<AxGameScene>();
    // Comes last because the sheet's size follows from the number of shots kept. If an ASSERT in
    // the test body stops the run earlier, the sheet is not written, but the single pictures saved
    // so far remain.
    writeContactSheet();
}

}  // namespace
}  // namespace shell_render
