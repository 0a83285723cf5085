#pragma once

#include <functional>
#include <memory>
#include <string>

class AxAutoplayBot;
class AxGameScene;
class AxTaskLayer;

namespace engine {
class Node;
}

// Plays the whole game as a person would, through the screens: home, role, the shop (it buys the
// first item it can afford and wears it), the match (the autoplay bot plays player 1), the result,
// then back to the menus or on to the next match, in turn; every fourth match's way back goes on to
// the home screen. It opens the task board on every menu
// visit and claims what is claimable, spins the wheel when the match offers it, and takes the gift
// box, the video and the rating offers the platform makes. Every press is a touch at the centre of
// a visible button, found by its name or its screen's accessor, sent through the touch dispatcher a
// finger's touch goes through; the back key through the keyboard dispatcher.
//
// One press at a time, then a short pause for the screen to answer; nothing while a scene changes.
// It logs each press ("game bot: ..."), so a killed run can be read back. It counts the purchases and
// claims the save took, not its presses, and gives up (exit code 1, one line) on one that keeps
// failing.
class AxGameBot {
  public:
    // `matches`: stop after this many ended matches; `seed`: the match bot's own generator.
    AxGameBot(int matches, unsigned seed);
    ~AxGameBot();

    // For the kill run: the process dies by SIGKILL `frames` ticks after the bot's `press`-th press
    // (or back key), so a kill lands at a chosen moment of the menus, a payment or a loading scene.
    void killAfterPress(int press, int frames);

    // Hooks the bot onto the director's scheduler (once the director runs); the bot of the program.
    void start();
    bool finished() const { return m_finished; }
    // 0, or 1 when it gave up on an action that kept failing.
    int exitCode() const { return m_exitCode; }
    int matchesPlayed() const { return m_matchesPlayed; }
    // Payments made, as the save holds them: a press whose purchase or claim was not saved counts
    // nothing.
    int itemsBought() const { return m_itemsBought; }
    int tasksClaimed() const { return m_tasksClaimed; }
    // The closing line.
    void printSummary() const;

    static AxGameBot* current();

  private:
    void tick();
    // Each returns true when it pressed something (or waits on its screen).
    bool onMatch(AxGameScene& match);
    bool onTaskBoard(AxTaskLayer& board);
    bool onOffers();
    bool onShop();
    bool onMenus();

    // The third and fourth of every four matches are lost on purpose (no play, no gift), so the
    // offers that follow a lost match come too.
    bool sitsOut() const;

    bool press(engine::Node* button, const char* what);
    bool pressNamed(const std::string& name);
    void pressBack();
    // Counts a press, and arms the kill when it is the chosen one.
    void pressed();
    // After a press that should pay: `landed` tells, once the screen has answered, whether the
    // payment is in the save; it then adds one to `counter`. An action that fails kMaxFailures times
    // in a row ends the run (exit code 1, one line): pressing on would only retry it for ever.
    void expectPayment(const char* what, int* counter, std::function<bool()> landed);
    void checkPayment();
    void die();

    std::unique_ptr<AxAutoplayBot> m_matchBot;
    int m_matches;
    int m_matchesPlayed = 0;
    int m_itemsBought = 0;
    int m_tasksClaimed = 0;
    int m_pause = 0;       // frames before the next press
    int m_idleFrames = 0;  // frames on a screen where nothing could be pressed
    int m_touchId = 1000;
    int m_presses = 0;
    int m_killPress = 0;  // 0: no kill
    int m_killFrames = 0;
    int m_killIn = -1;                          // ticks left before the kill, once armed
    int m_boardPresses = 0;                     // presses on the open task board
    int m_offerPresses = 0;                     // presses on the open offer
    int m_resultFrames = 0;                     // frames the result has shown
    bool m_boardSeen = false;                   // the task board was opened on this menu visit
    bool m_videoSeen = false;                   // the home video offer was taken on this visit
    bool m_shopDone = false;                    // bought (or found nothing to buy) on this shop visit
    int m_boughtType = -1, m_boughtIndex = -1;  // the item bought, to wear
    bool m_homeTrip = false;                    // the role scene's back key to the home screen, once
    AxGameScene* m_match = nullptr;             // the match the match bot plays (compared only)
    bool m_onHome = false;                      // the home screen was logged on this visit
    bool m_matchCounted = false;
    bool m_finished = false;
    bool m_started = false;
    int m_exitCode = 0;
    struct Expected {
        const char* what = nullptr;  // nullptr: no payment awaited
        int* counter = nullptr;
        std::function<bool()> landed;
    };
    Expected m_expected;
    int m_failures = 0;  // payments in a row that did not land
};
