#include "Match/AxOnlineFromMenus.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "Match/AxMatchRunner.h"
#include "Match/AxMatchSetup.h"
#include "Match/AxOnlinePlay.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/core/scheduler.h"

namespace online_menus {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// What one session from the menus holds. The match scene's seats read the session: it outlives
// the last match scene by a few frames (the scene replaced is released at the end of its frame).
struct Session {
    enum class State { Connecting, Playing, Closing };
    std::unique_ptr<AxOnlinePlay> play;
    std::unique_ptr<AxMatchRunner> runner;
    // The runner's match lines go nowhere: the console stays quiet in ordinary play.
    std::unique_ptr<std::FILE, FileCloser> lines;
    AxOnlineOptions options;
    Handlers handlers;
    State state = State::Connecting;
    int closingFrames = 0;
    // The runner sets the next match's seats and level for its own matches; the menus' choice (the
    // settings' level, a second player or not) comes back when the session is over.
    std::optional<AxMatchSetup> menusSetup;

    ~Session() {
        if (engine::Director* director = engine::Director::peekInstance())
            director->getScheduler()->unscheduleUpdate(this);
        runner.reset();
        if (menusSetup) AxMatchSetup::next() = *menusSetup;
    }
    void update();
};

std::unique_ptr<Session> g_session;
constexpr int kClosingFrames = 3;

void Session::update() {
    switch (state) {
        case State::Connecting:
            play->update();
            if (play->ended()) {
                const std::string why = play->endMessage();
                engine::log("online: %s", why.c_str());
                state = State::Closing;
                closingFrames = kClosingFrames;
                if (handlers.failed) handlers.failed(why);
            } else if (play->agreed()) {
                engine::log("online: the other player is here; the match begins");
                AxLaunchOptions matches = AxLaunchOptions::current();
                matches.online = options;
                matches.autoplay = false;
                matches.recordPath.clear();
                matches.replayPath.clear();
                matches.matches = 0;  // back to back until a side leaves
                lines.reset(std::tmpfile());
                menusSetup = AxMatchSetup::next();
                runner = std::make_unique<AxMatchRunner>(matches, lines ? lines.get() : stdout);
                state = State::Playing;
                engine::Director::getInstance()->replaceScene(runner->firstScene());
                if (handlers.connected) handlers.connected();
            }
            return;
        case State::Playing:
            if (!play->ended() && !runner->finished()) return;
            {
                const std::string why = play->leftByThisSide() ? std::string() : play->endMessage();
                engine::log("online: the session ended%s%s", why.empty() ? "" : ": ", why.c_str());
                if (!play->ended()) play->finish();
                state = State::Closing;
                closingFrames = kClosingFrames;
                if (handlers.ended) handlers.ended(why);
            }
            return;
        case State::Closing:
            if (--closingFrames <= 0) g_session.reset();  // the scheduler drops this entry after the frame
            return;
    }
}

}  // namespace

bool start(const AxOnlineOptions& options, Handlers handlers, std::string& error) {
    if (g_session) {
        error = "an online session is already open";
        return false;
    }
    auto session = std::make_unique<Session>();
    session->play = AxOnlinePlay::open(options, static_cast<unsigned>(std::rand()), error);
    if (!session->play) return false;
    session->options = options;
    session->handlers = std::move(handlers);
    Session* raw = session.get();
    g_session = std::move(session);
    engine::Director::getInstance()->getScheduler()->scheduleUpdate(raw, 0, [raw](float) { raw->update(); });
    return true;
}

void cancel() {
    // Once the matches are on, leaving is the match's back key's business.
    if (!g_session || g_session->state != Session::State::Connecting) return;
    g_session->play->leave();
    g_session.reset();
}

void shutdown() {
    if (!g_session) return;
    if (g_session->state != Session::State::Closing) {
        if (g_session->play->agreed()) g_session->play->finish();
        else g_session->play->leave();
    }
    g_session.reset();
}

bool active() {
    return g_session && g_session->state != Session::State::Closing;
}

std::uint16_t port() {
    return g_session && g_session->play->isHost() ? g_session->play->port() : 0;
}

}  // namespace online_menus
