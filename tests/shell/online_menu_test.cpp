// The home screen's online panel: host (the port it waits on, cancelled), join (an address typed in,
// refused when it is none, remembered across a restart) and a real join over 127.0.0.1 to a copy of
// the program hosting on a port the system picked, reaching the match.
#include <chrono>
#include <string>
#include <thread>

#include "Data/AxSettingsKeys.h"
#include "Match/AxGameScene.h"
#include "Match/AxMatchSetup.h"
#include "Match/AxOnlineFromMenus.h"
#include "Match/AxOnlinePlay.h"
#include "SDK/Cores/AxMsgDialog.h"
#include "Scenes/Home/AxHomeScene.h"
#include "Scenes/Home/AxOnlineLayer.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/nodes/label_ttf.h"
#include "engine/ui/text_field.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/child_program.h"

namespace shell_test {
namespace {

class OnlineMenuTest : public ShellFixture {
  protected:
    void TearDown() override {
        online_menus::shutdown();
        ShellFixture::TearDown();
    }
    AxOnlineLayer* panel() const { return find<AxOnlineLayer>(); }
    void openPanel() {
        bootToHome();
        ASSERT_TRUE(onScreen("online")) << "the home screen has an online button";
        tapNamed("online");
        ASSERT_NE(panel(), nullptr);
        EXPECT_EQ(panel()->view(), AxOnlineLayer::View::Choose);
    }
    void type(const std::string& text) {
        m_game->backend().injectText(text);
        step();
    }
    void key(engine::KeyCode k) {
        m_game->backend().injectKey(k, true);
        m_game->backend().injectKey(k, false);
        step();
    }
    // The line needs the clock's time, not frames: steps a frame every few milliseconds until `done`
    // holds (true) or `seconds` have gone by (false).
    bool stepUntilSeconds(const std::function<bool()>& done, double seconds) {
        const auto until = testing_support::after(seconds);
        while (!done()) {
            if (testing_support::Clock::now() >= until) return false;
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
        return true;
    }
    // The words of the message box on screen, "" without one.
    std::string dialogText() const {
        AxMsgDialog* dialog = find<AxMsgDialog>();
        if (!dialog) return "";
        for (engine::Node* child : dialog->getChildren())
            if (auto* label = dynamic_cast<engine::LabelTTF*>(child)) return label->getString();
        return "";
    }
    std::string labelText(const std::string& name) const {
        auto* label = dynamic_cast<engine::LabelTTF*>(named(name));
        return label ? label->getString() : "";
    }
};

TEST_F(OnlineMenuTest, HostShowsThePortItWaitsOnAndCancelStopsWaiting) {
    openPanel();
    tapNamed("host");
    ASSERT_EQ(panel()->view(), AxOnlineLayer::View::Host);
    ASSERT_TRUE(online_menus::active());
    const std::uint16_t port = online_menus::port();
    EXPECT_GT(port, 0) << "the system picked a port";
    EXPECT_EQ(labelText("port"), "Port: " + std::to_string(port));
    EXPECT_NE(panel()->statusText().find("127.0.0.1"), std::string::npos) << panel()->statusText();
    EXPECT_TRUE(onScreen("waiting"));
    tapNamed("cancel");
    EXPECT_FALSE(online_menus::active()) << "cancel stops waiting";
    EXPECT_EQ(panel()->view(), AxOnlineLayer::View::Choose);

    // The back key backs out too: of the host view first, then of the panel.
    tapNamed("host");
    ASSERT_TRUE(online_menus::active());
    pressBack();
    EXPECT_FALSE(online_menus::active());
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->view(), AxOnlineLayer::View::Choose);
    pressBack();
    EXPECT_EQ(panel(), nullptr);
    ASSERT_NE(find<AxHomeScene>(), nullptr);
    EXPECT_FALSE(find<AxHomeScene>()->isLeaving()) << "the back key closed the panel, not the game";
}

TEST_F(OnlineMenuTest, TheKeyboardReachesThePanelsButtonsAndTheAddressBox) {
    openPanel();
    key(engine::KeyCode::Enter);  // Return presses the panel's default: Host
    ASSERT_EQ(panel()->view(), AxOnlineLayer::View::Host);
    key(engine::KeyCode::Tab);
    key(engine::KeyCode::Enter);  // the one button there: Cancel
    EXPECT_EQ(panel()->view(), AxOnlineLayer::View::Choose);
    EXPECT_FALSE(online_menus::active());
    key(engine::KeyCode::Right);  // the first key shows the ring on the default, Host
    key(engine::KeyCode::Right);
    key(engine::KeyCode::Enter);
    ASSERT_EQ(panel()->view(), AxOnlineLayer::View::Join) << "Right went from Host to Join";
    key(engine::KeyCode::Back);  // out of the address box
    key(engine::KeyCode::Back);  // out of joining
    EXPECT_EQ(panel()->view(), AxOnlineLayer::View::Choose);
}

TEST_F(OnlineMenuTest, ABadAddressIsRefusedWithAWordAndAGoodOneIsRememberedAcrossARestart) {
    openPanel();
    tapNamed("join");
    ASSERT_EQ(panel()->view(), AxOnlineLayer::View::Join);
    engine::TextField* field = panel()->addressField();
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->isEditing()) << "the join view takes the keyboard for the address at once";
    const char* refused[] = {"localhost", "10.0.0.1:", ":40000", "10.0.0.1:70000", "10.0.0.1:0"};
    for (const char* text : refused) {
        field->setText("");
        field->beginEditing();
        type(text);
        key(engine::KeyCode::Enter);
        EXPECT_EQ(panel()->view(), AxOnlineLayer::View::Join) << text;
        EXPECT_NE(panel()->statusText().find("not an address"), std::string::npos)
            << text << ": " << panel()->statusText();
        EXPECT_FALSE(online_menus::active());
    }
    EXPECT_EQ(settings::get(settings::kOnlineJoinAddress), "") << "nothing refused is remembered";

    // A call to a port nobody waits on: the home screen says so.
    field->setText("");
    field->beginEditing();
    type("127.0.0.1:9");
    tapNamed("go");
    EXPECT_EQ(panel()->view(), AxOnlineLayer::View::Calling);
    ASSERT_TRUE(stepUntilSeconds([&] { return find<AxMsgDialog>() != nullptr; }, 15));
    EXPECT_EQ(panel(), nullptr) << "back home";
    EXPECT_EQ(dialogText(), "no answer from 127.0.0.1:9");

    reboot();
    ASSERT_TRUE(stepUntil([&] { return find<AxHomeScene>() != nullptr; }));
    tapNamed("online");
    tapNamed("join");
    ASSERT_NE(panel(), nullptr);
    ASSERT_NE(panel()->addressField(), nullptr);
    EXPECT_EQ(panel()->addressField()->getText(), "127.0.0.1:9") << "the last address joined comes back";
}

TEST_F(OnlineMenuTest, JoiningACopyHostingOnThisMachineReachesTheMatch) {
    testing_support::TempDir hostSave;
    testing_support::ChildProgram host(SHUTTLEDUEL_PROGRAM,
                                       "--headless --realtime --autoplay --host 127.0.0.1:0 --seed 5 --data-dir " +
                                           hostSave.str());
    ASSERT_TRUE(host.started());
    ASSERT_TRUE(host.waitFor("waiting for a player on port", 20)) << host.output();
    const std::string port = testing_support::hostPort(host);

    openPanel();
    tapNamed("join");
    ASSERT_NE(panel()->addressField(), nullptr);
    panel()->addressField()->setText("");
    type("127.0.0.1:" + port);
    key(engine::KeyCode::Enter);  // Return submits
    EXPECT_EQ(panel()->view(), AxOnlineLayer::View::Calling);
    // Bounded: the host answers within moments on this machine.
    ASSERT_TRUE(stepUntilSeconds([&] { return find<AxGameScene>() != nullptr && AxOnlinePlay::current(); }, 20))
        << host.output();
    AxGameScene* match = find<AxGameScene>();
    EXPECT_EQ(AxOnlinePlay::current()->localSide(), 2) << "the joining side plays the right";
    ASSERT_TRUE(stepUntilSeconds([&] { return find<AxGameScene>() && find<AxGameScene>()->getTick() > 30; }, 20))
        << "the match plays in step with the host\n"
        << host.output();
    (void)match;

    // The other side goes: the home screen comes back with a message.
    host.killNow();
    ASSERT_TRUE(stepUntilSeconds(
        [&] { return find<AxHomeScene>() != nullptr && find<AxMsgDialog>() != nullptr; }, 15));
    EXPECT_NE(dialogText().find("other player"), std::string::npos) << dialogText();
    EXPECT_TRUE(stepUntil([] { return !online_menus::active() && !AxOnlinePlay::current(); }, 30));
    EXPECT_FALSE(AxMatchSetup::next().level.has_value())
        << "the next match from the menus plays the settings' level again, not the online run's";
}

}  // namespace
}  // namespace shell_test
