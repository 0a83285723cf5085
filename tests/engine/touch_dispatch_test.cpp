/*
 * Checks which handlers a touch reaches and in what order, by having them write into a log.
 * Targeted handlers are asked one by one in priority order, and those that return true from
 * touchBegan own the touch and get its later phases. A claim by a handler registered as swallowing
 * hides the touch from the rest; otherwise it goes on, and the standard handlers get it after the
 * targeted ones. Touches are told apart by id, so the phases of one finger must carry the same id.
 */
#include <string>
#include <vector>

#include "engine/ui/touch_dispatcher.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::TouchPhase;
using engine::Vec2;

// Records which handler saw what, in one shared log.
struct Recorder : engine::TargetedTouchDelegate {
    // In the initializers the name in brackets is the parameter, so the member refers to the
    // caller's vector, which must outlive the recorder.
    Recorder(std::string n, std::vector<std::string>& log, bool claims = true)
        : name(std::move(n)), log(log), claims(claims) {}
    bool touchBegan(engine::Touch*) override {
        log.push_back(name + ":began");
        // The answer decides whether this handler gets the moves and the end of the touch.
        return claims;
    }
    void touchMoved(engine::Touch*) override { log.push_back(name + ":moved"); }
    void touchEnded(engine::Touch*) override { log.push_back(name + ":ended"); }
    void touchCancelled(engine::Touch*) override { log.push_back(name + ":cancelled"); }
    std::string name;
    std::vector<std::string>& log;
    bool claims;
};

// Standard handlers get a list of touches and claim nothing, so the entry holds the list's size.
// Moves and cancellations are not overridden here and leave no entry.
struct StandardRecorder : engine::StandardTouchDelegate {
    explicit StandardRecorder(std::vector<std::string>& log) : log(log) {}
    void touchesBegan(const engine::TouchList& t) override {
        log.push_back("std:began x" + std::to_string(t.size()));
    }
    void touchesEnded(const engine::TouchList& t) override {
        log.push_back("std:ended x" + std::to_string(t.size()));
    }
    std::vector<std::string>& log;
};

void tap(engine::TouchDispatcher& d, int id = 0) {
    d.handleTouch(TouchPhase::Began, id, Vec2{10, 10});
    d.handleTouch(TouchPhase::Ended, id, Vec2{10, 10});
}

TEST(TouchDispatch, SmallestPriorityFirstAndLaterRegisteredFirstAmongEquals) {
    std::vector<std::string> log;
    engine::TouchDispatcher d;
    // None of the four claims the touch, so it travels past all of them and the log shows the
    // whole order.
    Recorder a("a", log, false), b("b", log, false), c("c", log, false), menu("menu", log, false);
    d.addTargetedDelegate(&a, 0, false);
    d.addTargetedDelegate(&b, 10, false);
    d.addTargetedDelegate(&c, 0, false);
    d.addTargetedDelegate(&menu, engine::TouchDispatcher::kMenuPriority, false);
    d.handleTouch(TouchPhase::Began, 0, Vec2{});
    // a and c share priority 0 and c was added later, so c comes first; b with 10 is last.
    EXPECT_EQ(log, (std::vector<std::string>{"menu:began", "c:began", "a:began", "b:began"}));
}

TEST(TouchDispatch, SwallowingClaimHidesTheTouchFromEveryoneElse) {
    std::vector<std::string> log;
    engine::TouchDispatcher d;
    Recorder front("front", log, true), back("back", log, true);
    StandardRecorder standard(log);
    // back is added first but has priority 5, so front with 1 is asked before it. Its swallowing
    // claim also keeps the end of the touch from back and from the standard handler.
    d.addTargetedDelegate(&back, 5, true);
    d.addTargetedDelegate(&front, 1, true);
    d.addStandardDelegate(&standard, 0);
    tap(d);
    EXPECT_EQ(log, (std::vector<std::string>{"front:began", "front:ended"}));
}

TEST(TouchDispatch, NonSwallowingClaimLetsOthersAndStandardHandlersSeeIt) {
    std::vector<std::string> log;
    engine::TouchDispatcher d;
    Recorder first("first", log, true), second("second", log, true);
    StandardRecorder standard(log);
    d.addStandardDelegate(&standard, -500);  // targeted handlers still come first
    d.addTargetedDelegate(&first, 1, false);
    d.addTargetedDelegate(&second, 2, false);
    tap(d);
    // Both targeted handlers claimed the same touch, so both get its end: a claim alone does not
    // make the touch exclusive.
    EXPECT_EQ(log, (std::vector<std::string>{"first:began", "second:began", "std:began x1", "first:ended",
                                             "second:ended", "std:ended x1"}));
}

TEST(TouchDispatch, OnlyTheClaimingHandlerGetsMovesAndEndOfItsTouch) {
    std::vector<std::string> log;
    engine::TouchDispatcher d;
    Recorder refuses("refuses", log, false), claims("claims", log, true);
    // Registered as swallowing, but that counts only together with a claim. As this handler
    // refuses, the touch goes on to the next one.
    d.addTargetedDelegate(&refuses, 0, true);
    d.addTargetedDelegate(&claims, 1, true);
    d.handleTouch(TouchPhase::Began, 3, Vec2{});
    d.handleTouch(TouchPhase::Moved, 3, Vec2{5, 0});
    // Cancelling ends the touch for its owner only; the handler that refused it hears nothing.
    d.cancelAllTouches();
    EXPECT_EQ(
        log, (std::vector<std::string>{"refuses:began", "claims:began", "claims:moved", "claims:cancelled"}));
}

// A handler that removes another (and adds a new one) while the touch is being handed out.
struct Meddler : engine::TargetedTouchDelegate {
    engine::TouchDispatcher* d;
    engine::TargetedTouchDelegate* victim;
    engine::TargetedTouchDelegate* newcomer;
    std::vector<std::string>& log;
    Meddler(engine::TouchDispatcher* d, engine::TargetedTouchDelegate* v, engine::TargetedTouchDelegate* n,
            std::vector<std::string>& log)
        : d(d), victim(v), newcomer(n), log(log) {}
    bool touchBegan(engine::Touch*) override {
        log.push_back("meddler:began");
        // The victim would be asked next for this same touch, so its missing entry shows that
        // removal works in the middle of a round.
        d->removeDelegate(victim);
        // Priority -1000 puts the newcomer ahead of the meddler, yet it gets no part in the touch
        // being handed out.
        d->addTargetedDelegate(newcomer, -1000, false);
        return false;
    }
};

TEST(TouchDispatch, ChangesDuringDispatchApplyFromTheNextTouchButRemovalIsImmediate) {
    std::vector<std::string> log;
    engine::TouchDispatcher d;
    Recorder victim("victim", log, false), newcomer("newcomer", log, false);
    Meddler meddler(&d, &victim, &newcomer, log);
    d.addTargetedDelegate(&meddler, 0, false);
    d.addTargetedDelegate(&victim, 1, false);
    d.handleTouch(TouchPhase::Began, 0, Vec2{});
    EXPECT_EQ(log, (std::vector<std::string>{"meddler:began"}));
    log.clear();
    // Without this the meddler would run again on the next touch and log a second entry.
    d.removeDelegate(&meddler);
    // A fresh id, because touch 0 was never ended.
    d.handleTouch(TouchPhase::Began, 1, Vec2{});
    EXPECT_EQ(log, (std::vector<std::string>{"newcomer:began"}));
}

TEST(TouchDispatch, TwoFingersAreTrackedApart) {
    std::vector<std::string> log;
    engine::TouchDispatcher d;
    Recorder r("r", log, true);
    d.addTargetedDelegate(&r, 0, true);
    d.handleTouch(TouchPhase::Began, 1, Vec2{});
    d.handleTouch(TouchPhase::Began, 2, Vec2{});
    // The fingers lift in the opposite order to the one they came down in, so each end has to be
    // matched by id and not by age.
    d.handleTouch(TouchPhase::Ended, 2, Vec2{});
    d.handleTouch(TouchPhase::Ended, 1, Vec2{});
    d.handleTouch(TouchPhase::Ended, 1, Vec2{});  // a stray end is ignored
    EXPECT_EQ(log, (std::vector<std::string>{"r:began", "r:began", "r:ended", "r:ended"}));
}

// Where each touch it owns was when it went.
struct PlaceRecorder : engine::TargetedTouchDelegate {
    bool touchBegan(engine::Touch* t) override {
        log.push_back("began " + place(t));
        return true;
    }
    void touchEnded(engine::Touch* t) override { log.push_back("ended " + place(t)); }
    void touchCancelled(engine::Touch* t) override { log.push_back("cancelled " + place(t)); }
    static std::string place(const engine::Touch* t) {
        // The cast drops the fraction and to_string would otherwise print six decimals, so x 15
        // and y 20 read as "15,20".
        return std::to_string(int(t->getLocation().x)) + "," + std::to_string(int(t->getLocation().y));
    }
    std::vector<std::string> log;
};

TEST(TouchDispatch, ANewTouchOnAHeldIdCancelsTheOldOneWhereItWas) {
    // The backend lost the end of the first touch: whoever holds it must let go before the id is
    // handed out again, as if that finger had been cancelled where it last was.
    engine::TouchDispatcher d;
    PlaceRecorder r;
    std::vector<std::string> standardLog;
    StandardRecorder standard(standardLog);
    d.addTargetedDelegate(&r, 0, false);
    d.addStandardDelegate(&standard, 0);
    d.handleTouch(TouchPhase::Began, 1, Vec2{10, 20});
    d.handleTouch(TouchPhase::Moved, 1, Vec2{15, 20});
    // The old touch is cancelled at 15,20, where its last move left it, and not at 300,40, where
    // the new one begins.
    d.handleTouch(TouchPhase::Began, 1, Vec2{300, 40});
    d.handleTouch(TouchPhase::Ended, 1, Vec2{300, 40});
    d.handleTouch(TouchPhase::Ended, 1, Vec2{300, 40});  // nothing left to end
    EXPECT_EQ(r.log,
              (std::vector<std::string>{"began 10,20", "cancelled 15,20", "began 300,40", "ended 300,40"}));
    // Two begins but one end: the first touch was cancelled, which StandardRecorder does not log,
    // and the stray end reaches nobody.
    EXPECT_EQ(standardLog, (std::vector<std::string>{"std:began x1", "std:began x1", "std:ended x1"}));
}

}  // namespace
