#include "Match/AxOnlinePlay.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "Data/AxPublicData.h"
#include "Match/AxGameScene.h"
#include "Match/AxMatchHash.h"
#include "Match/AxMatchRules.h"
#include "Match/AxPersonSeat.h"
#include "Net/AxNetConnection.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/nodes/label_ttf.h"
#include "engine/ui/menu_item.h"

namespace {

AxOnlinePlay* g_current = nullptr;

std::uint64_t nowMs() {
    using namespace std::chrono;
    // From 1, so that no clock reading is the "none yet" of the messages.
    static const auto start = steady_clock::now();
    return 1 + static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now() - start).count());
}

AxNetLimits gameLimits() {
    AxNetLimits limits;
    limits.characters = kCharacterCount;
    for (int type = 0; type < kNetOutfitItems; ++type)
        limits.items[type] = AxPublicData::instance()->equipCount(type);
    limits.levels = 3;
    return limits;
}

AxNetHello localHello(unsigned seed) {
    AxPublicData* data = AxPublicData::instance();
    AxNetHello h;
    h.program = SHUTTLEDUEL_VERSION_NUMBER;
    h.protocol = kNetProtocolVersion;
    h.rules = static_cast<std::uint16_t>(kMatchRulesVersion);
    h.seed = seed;
    h.character = static_cast<std::uint8_t>(data->getCheckedEquip(true, kEquipHero));
    for (int type = 0; type < kNetOutfitItems; ++type)
        h.outfit[type] = static_cast<std::uint8_t>(data->getCheckedEquip(true, type));
    return h;
}

std::array<int, kEquipTypeCount> outfitOf(const AxNetHello& h) {
    std::array<int, kEquipTypeCount> outfit{};
    for (int type = 0; type < kNetOutfitItems; ++type) outfit[type] = h.outfit[type];
    outfit[kEquipHero] = h.character;
    return outfit;
}

AxSeatInput seatInput(const AxNetTickInput& in) {
    return {in.held, in.pressed};
}

}  // namespace

// This side's player, heard through the lockstep: what it gives acts `delay` ticks later. A person
// at this machine presses this seat's own buttons (it is the side's person seat: keys, the pad and a
// controller reach it as they reach any); the bot plays through it from inside.
class AxDelayedSeat : public AxPersonSeat {
  public:
    AxDelayedSeat(AxOnlinePlay& play, std::shared_ptr<AxSeat> inner)
        : m_play(play), m_inner(std::move(inner)) {}
    AxSeatKind kind() const override { return m_inner ? m_inner->kind() : AxSeatKind::Person; }
    AxSeatInput input(const AxGameScene& match, int) override {
        return m_play.localInput(static_cast<std::uint32_t>(match.getTick()));
    }
    // The player's buttons now, for the lockstep to send.
    AxSeatInput sample(const AxGameScene& match, int side) {
        return m_inner ? m_inner->input(match, side) : AxPersonSeat::input(match, side);
    }

  private:
    AxOnlinePlay& m_play;
    std::shared_ptr<AxSeat> m_inner;
};

namespace {

// The other player, as its inputs came over the line.
class AxRemoteSeat : public AxSeat {
  public:
    explicit AxRemoteSeat(AxOnlinePlay& play) : m_play(play) {}
    AxSeatKind kind() const override { return AxSeatKind::Remote; }
    AxSeatInput input(const AxGameScene& match, int) override {
        return m_play.remoteInput(static_cast<std::uint32_t>(match.getTick()));
    }

  private:
    AxOnlinePlay& m_play;
};

}  // namespace

std::unique_ptr<AxOnlinePlay> AxOnlinePlay::open(const AxOnlineOptions& options, unsigned seed,
                                                 std::string& error) {
    std::unique_ptr<AxOnlinePlay> play(new AxOnlinePlay);
    play->m_host = options.host;
    const AxNetHello hello = localHello(seed);
    AxNetSessionConfig config;
    config.netcode = options.lockstep ? AxNetcode::Lockstep : AxNetcode::Rollback;
    play->m_connection =
        options.host
            ? AxNetConnection::host(options.address, options.port, hello, gameLimits(), error, config)
            : AxNetConnection::join(options.address, options.port, hello, gameLimits(), error, config);
    if (!play->m_connection) return nullptr;
    g_current = play.get();
    AxOnlinePlay* raw = play.get();
    engine::Director::getInstance()->setTickGate([raw] { return raw->gate(); });
    return play;
}

AxOnlinePlay::~AxOnlinePlay() {
    if (engine::Director* director = engine::Director::peekInstance()) director->setTickGate({});
    if (g_current == this) g_current = nullptr;
}

AxOnlinePlay* AxOnlinePlay::current() {
    return g_current;
}

std::uint16_t AxOnlinePlay::port() const {
    return m_connection->port();
}

AxNetSession* AxOnlinePlay::session() const {
    return m_connection->session();
}

void AxOnlinePlay::update() {
    m_connection->update(nowMs());
}

bool AxOnlinePlay::agreed() const {
    return session() && session()->agreed();
}

bool AxOnlinePlay::ended() const {
    return m_connection->failed() || (session() && session()->ended());
}

std::string AxOnlinePlay::endMessage() const {
    if (m_connection->failed()) return m_connection->failure();
    return session() ? session()->endMessage() : std::string();
}

bool AxOnlinePlay::endedCleanly() const {
    return session() && session()->ended() && session()->endedCleanly();
}

std::optional<std::uint32_t> AxOnlinePlay::outOfStepAt() const {
    if (!session()) return std::nullopt;
    if (auto tick = session()->netcode().outOfStepAt()) return tick;
    // The other side saw it first: its goodbye named the tick.
    const std::string& message = session()->endMessage();
    const std::string prefix = "the match went out of step at tick ";
    if (message.rfind(prefix, 0) == 0)
        return static_cast<std::uint32_t>(std::stoul(message.substr(prefix.size())));
    return std::nullopt;
}

unsigned AxOnlinePlay::dressMatch(int index) {
    AxPublicData* data = AxPublicData::instance();
    const AxNetSession& s = *session();
    // Worn for the match only, on both sides alike: the save keeps this player's own choice.
    data->wearForMatches(outfitOf(s.hostHello()));
    const std::array<int, kEquipTypeCount> right = outfitOf(s.joinHello());
    for (int type = 0; type < kEquipTypeCount; ++type) data->setCheckedEquip(false, type, right[type]);
    // The running score starts from nothing on both sides: each save's own carried score is its own.
    data->setScore(0);
    return s.hostHello().seed + static_cast<unsigned>(index);
}

void AxOnlinePlay::startMatch(AxGameScene& match, std::shared_ptr<AxSeat> localPlayer) {
    m_localSeat = std::make_shared<AxDelayedSeat>(*this, std::move(localPlayer));
    match.setSeat(localSide(), m_localSeat);
    match.setSeat(3 - localSide(), std::make_shared<AxRemoteSeat>(*this));
    m_match = &match;
    m_endTick = 0;
    m_sampled = false;
    m_keptTick = 0;
    m_keptAny = false;
    m_ticks.fill({});
    AxNetSession& s = *session();
    s.netcode().startMatch(++m_matchNumber);
    if (const AxRollback* rollback = s.rollback(); rollback && m_states.empty()) {
        // The last tick whose inputs are all known, and every tick played on a guess since.
        m_states.resize(rollback->maxPrediction() + 2);
        m_stateTicks.assign(m_states.size(), 0);
    }
    std::fill(m_stateTicks.begin(), m_stateTicks.end(), ~0u);

    // What holds one side still while the other plays on is off online: out of sight too.
    if (engine::Node* wheel = match.getTurntableButton()) {
        wheel->setVisible(false);
        if (engine::Node* menu = wheel->getParent())
            if (engine::Node* pause = menu->getChildByTag(AxGameScene::kTagPauseButton))
                pause->setVisible(false);
    }
    if (engine::Node* badge = match.getTaskTips())
        if (engine::Node* task = badge->getParent()) task->setVisible(false);

    const engine::Size size = match.getWinSize();
    m_waitingLabel = engine::LabelTTF::create("waiting for the other player", "", 28.f);
    if (m_waitingLabel) {
        m_waitingLabel->setPosition({size.width / 2.f, size.height * 0.62f});
        m_waitingLabel->setVisible(false);
        match.addChild(m_waitingLabel, 100);
    }
}

void AxOnlinePlay::matchEnded(std::uint32_t tick) {
    m_endTick = tick;
    showWaiting(false);
    m_match.reset();
    m_waitingLabel = nullptr;
}

bool AxOnlinePlay::readyForNextMatch() const {
    const AxNetSession* s = session();
    if (!s || !s->agreed()) return false;
    return m_matchNumber == 0 || s->netcode().acknowledgedThrough(m_endTick) || s->netcode().peerMovedOn();
}

bool AxOnlinePlay::waitForNextMatch() {
    update();
    if (readyForNextMatch()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return false;
}

void AxOnlinePlay::leave() {
    m_left = true;
    if (AxNetSession* s = session()) s->leave(AxNetGoodbyeReason::Left);
    m_connection->close();
}

void AxOnlinePlay::finish() {
    // At most two seconds for the other side to hear the last inputs it needs.
    for (const std::uint64_t until = nowMs() + 2000; nowMs() < until && !ended() && !readyForNextMatch();) {
        update();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (AxNetSession* s = session()) s->leave(AxNetGoodbyeReason::Done);
    m_connection->close();
}

AxSeatInput AxOnlinePlay::localInput(std::uint32_t tick) const {
    const AxLockstep::Tick& t = m_ticks[tick % kTicksKept];
    return t.tick == tick ? seatInput(t.local) : AxSeatInput{};
}

AxSeatInput AxOnlinePlay::remoteInput(std::uint32_t tick) const {
    const AxLockstep::Tick& t = m_ticks[tick % kTicksKept];
    return t.tick == tick ? seatInput(t.remote) : AxSeatInput{};
}

void AxOnlinePlay::showWaiting(bool waiting) {
    if (m_waitingLabel && m_waitingLabel->isVisible() != waiting) m_waitingLabel->setVisible(waiting);
}

void AxOnlinePlay::keepPlayedTick(AxNetSession& s) {
    AxGameScene& match = *m_match;
    const std::uint32_t done = static_cast<std::uint32_t>(match.getTick());
    if (done == m_keptTick && m_keptAny) return;
    m_keptTick = done;
    m_keptAny = true;
    // The hash of the tick just run, taken between ticks: the same moment of the match on both sides.
    if (done > 0 && s.netcode().wantsHash(done)) s.netcode().noteHash(done, hashMatch(match));
    // And its state, for a rollback to come back to.
    if (s.rollback() && !m_states.empty()) {
        match.saveState(m_states[done % m_states.size()]);
        m_stateTicks[done % m_states.size()] = done;
    }
}

bool AxOnlinePlay::gate() {
    const std::uint64_t now = nowMs();
    // What the last tick left is kept before the line is read: a late input may send play back to it.
    if (AxNetSession* s = session(); s && m_match && m_match->isRunning() && !s->ended()) keepPlayedTick(*s);
    m_connection->update(now);
    AxNetSession* s = session();
    // Nothing to hold back: no match on, or the session is over (the game then shows why and leaves).
    if (!m_match || !m_match->isRunning() || !s || s->ended()) return true;
    if (AxRollback* rollback = s->rollback()) return rollbackGate(*s, *rollback, now);
    AxGameScene& match = *m_match;
    const std::uint32_t next = static_cast<std::uint32_t>(match.getTick()) + 1;
    while (s->netcode().nextTick() <= next) {
        sampleLocalInput(*s);
        const std::optional<AxNetTick> tick = s->tryAdvance(now);
        if (!tick) return holdTick(*s, now);
        m_ticks[tick->tick % kTicksKept] = *tick;
        m_sampled = false;
    }
    showWaiting(false);
    return true;
}

void AxOnlinePlay::sampleLocalInput(AxNetSession& s) {
    if (m_sampled) return;
    const AxSeatInput in = m_localSeat->sample(*m_match, localSide());
    s.netcode().give({in.held, in.pressed});
    m_sampled = true;
}

bool AxOnlinePlay::holdTick(AxNetSession& s, std::uint64_t now) {
    showWaiting(s.waiting(now));
    // Headless, the frame loop would spin: a moment for the line instead.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return false;
}

bool AxOnlinePlay::rollbackGate(AxNetSession& s, AxRollback& rollback, std::uint64_t now) {
    if (const std::optional<std::uint32_t> to = rollback.takeRollback()) {
        if (!playAgainFrom(s, rollback, *to)) return true;
    }
    AxGameScene& match = *m_match;
    // The end of a match is played on both sides' real inputs only: it is never taken back.
    const std::uint32_t next = static_cast<std::uint32_t>(match.getTick()) + 1;
    if (match.isMatchDecided() && next > rollback.remoteThrough()) {
        // The other side may be waiting for this side's input of that tick just the same.
        sampleLocalInput(s);
        rollback.submitLocal();
        return holdTick(s, now);
    }
    if (s.yieldTick(now)) {
        engine::Director::getInstance()->giveBackTick();
        return false;
    }
    sampleLocalInput(s);
    const std::optional<AxNetTick> tick = s.tryAdvance(now);
    if (!tick) return holdTick(s, now);
    m_ticks[tick->tick % kTicksKept] = *tick;
    m_sampled = false;
    showWaiting(false);
    return true;
}

bool AxOnlinePlay::playAgainFrom(AxNetSession& s, AxRollback& rollback, std::uint32_t tick) {
    AxGameScene& match = *m_match;
    const std::size_t slot = tick % m_states.size();
    // A state that was not kept, or that cannot be restored, leaves this side unable to follow the
    // match the other side plays: said as going out of step, on both sides.
    if (m_stateTicks[slot] != tick || !match.restoreState(m_states[slot])) {
        engine::logWarning("online: the state of tick %u could not be restored", tick);
        s.leave(AxNetGoodbyeReason::OutOfStep, tick + 1);
        return false;
    }
    m_keptTick = tick;
    // The ticks since, with what is known now; what they show and sound was shown and heard once.
    match.setReplaying(true);
    for (std::uint32_t t = tick + 1; t < rollback.nextTick(); ++t) {
        m_ticks[t % kTicksKept] = rollback.replay(t);
        match.playTick();
        keepPlayedTick(s);
    }
    match.setReplaying(false);
    return true;
}

std::string AxOnlinePlay::summary() const {
    const AxNetSession* s = session();
    if (!s) return "online: no session";
    const AxNetCounters& c = m_connection->link().counters();
    const AxRollbackCounts rollbacks = s->rollback() ? s->rollback()->counts() : AxRollbackCounts{};
    char line[320];
    std::snprintf(
        line, sizeof line,
        "online: delay %d ticks, round trip %.0f ms, packets sent %llu received %llu, ticks repeated "
        "%llu, stalls %d (longest %u ms), rollbacks %llu (longest %u ticks), ticks played again %llu",
        s->netcode().delay(), s->netcode().roundTripMs(), static_cast<unsigned long long>(c.packetsSent),
        static_cast<unsigned long long>(c.packetsReceived),
        static_cast<unsigned long long>(s->netcode().resentTicks()), s->stalls().count, s->stalls().longestMs,
        static_cast<unsigned long long>(rollbacks.rollbacks), rollbacks.longest,
        static_cast<unsigned long long>(rollbacks.ticksReplayed));
    return line;
}
