#include "Match/AxMatchRunner.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "Data/AxPublicData.h"
#include "Data/AxSettingsKeys.h"
#include "Match/AxAutoplayBot.h"
#include "Match/AxBotPress.h"
#include "Match/AxComputerSeat.h"
#include "Match/AxGameScene.h"
#include "Match/AxKeptReplay.h"
#include "Match/AxMatchHash.h"
#include "Match/AxMatchResources.h"
#include "Match/AxMatchSetup.h"
#include "Match/AxOnlinePlay.h"
#include "Match/AxPersonSeat.h"
#include "SDK/Cores/AxInterNational.h"
#include "Scenes/AxFirstScene.h"
#include "Scenes/Rewards/AxGiftBoxLayer.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/core/scheduler.h"
#include "engine/nodes/scene.h"
#include "engine/platform/file_utils.h"
#include "engine/ui/keyboard_dispatcher.h"
#include "engine/ui/touch_dispatcher.h"

namespace {

AxMatchRunner* g_runner = nullptr;

constexpr int kOfferPressPause = 12;  // frames for an offer to answer a press

const char* const kCharacterNames[kCharacterCount] = {"fist",    "accelerate", "monkey", "fog",      "magic",
                                                      "vampire", "scientist",  "amazon", "assassin", "ice"};

// After its last input and its last traced tick, a replay whose end has not come by this many ticks
// (a minute of play) never ends: an idle player 1 does not serve.
constexpr std::uint64_t kEndGraceTicks = 60 * 60;

const char* characterName(int character) {
    return character >= 0 && character < kCharacterCount ? kCharacterNames[character] : "unknown";
}

// The scene between two matches: nothing on screen for a frame. The last match has left the stage
// when it comes on, so nothing of the old one draws a random number after the new one's seed; the
// next match is built on its first frame, when the old scene is gone too and with it what held the
// old opponent's sheet.
class AxBetweenMatches : public engine::Scene {
  public:
    static AxBetweenMatches* create(AxMatchRunner* runner) {
        auto* scene = engine::createAutoreleased<AxBetweenMatches>();
        if (scene) scene->m_runner = runner;
        return scene;
    }
    void onEnter() override {
        engine::Scene::onEnter();
        if (!m_runner) return;
        schedule([this](float) { buildWhenReady(); }, 0.f, "next match");
    }

  private:
    // Online, the next match waits until the other side is on the line and has every input of the
    // last one (it cannot finish that one without them).
    void buildWhenReady() {
        if (AxOnlinePlay* online = AxOnlinePlay::current(); online && !online->waitForNextMatch()) return;
        unschedule("next match");
        if (engine::Scene* next = m_runner->buildNextMatch())
            engine::Director::getInstance()->replaceScene(next);
    }

  public:
  private:
    AxMatchRunner* m_runner = nullptr;
};

}  // namespace

AxMatchRunner::AxMatchRunner(const AxLaunchOptions& options, std::FILE* out)
    : m_options(options), m_out(out) {
    if (options.autoplay && options.replayPath.empty()) m_bot = std::make_shared<AxAutoplayBot>(options.seed);
    // The right side: the computer (at the asked level, normal by default), a person, or the bot
    // against itself, with a generator of its own.
    AxMatchSetup& setup = AxMatchSetup::next();
    setup.opponent = seatKindNamed(options.opponent).value_or(AxSeatKind::Computer);
    setup.level = levelNamed(options.difficulty).value_or(AxLevel::Normal);
    if (setup.opponent == AxSeatKind::Bot && options.replayPath.empty())
        m_opponentBot = std::make_shared<AxAutoplayBot>(options.seed ^ 0x5eedb07u);
    g_runner = this;
    AxMatchListener::setCurrent(this);
}

AxMatchRunner::~AxMatchRunner() {
    if (m_answering)
        if (engine::Director* director = engine::Director::peekInstance())
            director->getScheduler()->unscheduleUpdate(this);
    if (AxMatchListener::current() == this) AxMatchListener::setCurrent(nullptr);
    if (g_runner == this) g_runner = nullptr;
}

AxMatchRunner* AxMatchRunner::current() {
    return g_runner;
}

bool AxMatchRunner::prepare(std::string& error) {
    if (m_options.replayPath.empty()) return true;
    m_replay = readReplayFile(m_options.replayPath, error);
    if (m_replay) error.clear();
    return m_replay.has_value();
}

engine::Scene* AxMatchRunner::firstScene() {
    if (m_bot && !m_answering) {
        m_answering = true;
        engine::Director::getInstance()->getScheduler()->scheduleUpdate(this, 0,
                                                                        [this](float) { answerOffers(); });
    }
    return AxBetweenMatches::create(this);
}

void AxMatchRunner::answerOffers() {
    if (m_offerPause > 0) {
        --m_offerPause;
        return;
    }
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (!running) return;
    // Asked every tick: the tag is looked at before any cast.
    for (engine::Node* child : running->getChildren()) {
        engine::Node* offer = child->getChildByTag(AxGameScene::kTagGiftBox);
        auto* box =
            offer && dynamic_cast<AxGameScene*>(child) ? dynamic_cast<AxGiftBoxLayer*>(offer) : nullptr;
        if (!box) continue;
        engine::MenuItemSprite* button = nullptr;
        const char* what = nullptr;
        if (bot_press::pressable(box->getOpenButton())) {
            button = box->getOpenButton();
            what = "open the gift box";
        } else if (bot_press::pressable(box->getPlayButton())) {
            button = box->getPlayButton();
            what = "take the gift";
        }
        if (!button) return;
        engine::log("autoplay: %s", what);
        bot_press::tap(button, m_touchId++);
        m_offerPause = kOfferPressPause;
        return;
    }
}

engine::Scene* AxMatchRunner::buildNextMatch() {
    AxPublicData* data = AxPublicData::instance();
    // The bot (or the replay) plays real matches: no tutorial, no first-play tip. An online match has
    // neither by itself and leaves the settings as they are.
    if (!AxOnlinePlay::current()) {
        settings::set(settings::kTutorial, false);
        settings::set(settings::kFirstPlay, false);
        settings::flush();
    }

    unsigned seed = 0;
    if (m_replay) {
        if (const std::string missing = missingReplayItem(*m_replay); !missing.empty()) {
            std::fprintf(m_out, "shuttleduel: replay refused: %s: %s\n", m_options.replayPath.c_str(),
                         missing.c_str());
            m_decided = true;
            m_exitCode = 2;
            finish();
            return nullptr;
        }
        dressForReplay(*m_replay);
        seed = m_replay->seed;
        // What plays is the file: the keys and the screen are not listened to.
        engine::Director::getInstance()->getTouchDispatcher()->setDispatchEvents(false);
        engine::Director::getInstance()->getKeyboardDispatcher()->setDispatchEvents(false);
    } else if (AxOnlinePlay* online = AxOnlinePlay::current()) {
        // Both sides dress as their hellos said and play the host's seed.
        seed = online->dressMatch(static_cast<int>(m_results.size()));
    } else {
        // The opponent is drawn from the match's seed too, not from whatever rand() was left at: the
        // same seed, the same opponent.
        seed = m_options.seed + static_cast<unsigned>(m_results.size());
        std::srand(seed);
        dressRandomOpponent();
        // Chosen characters take the place of the worn one and the drawn one; the draws stay the same.
        // Player 1's is worn for these matches only, never written into the save.
        if (m_options.player1Character >= 0) {
            data->wearForMatches(std::nullopt);
            std::array<int, kEquipTypeCount> outfit{};
            for (int type = 0; type < kEquipTypeCount; ++type)
                outfit[type] = data->getCheckedEquip(true, type);
            outfit[kEquipHero] = m_options.player1Character;
            data->wearForMatches(outfit);
        }
        if (m_options.player2Character >= 0)
            data->setCheckedEquip(false, kEquipHero, m_options.player2Character);
    }

    m_record = replayOfMatchAboutToStart(seed);
    if (m_bot) m_bot->reset();
    if (m_opponentBot) m_opponentBot->reset();

    // As the short loading scene does between two matches of the game: the last opponent's sheet goes.
    releaseSkillSheetsUnusedBy(data->getCheckedEquip(true, kEquipHero),
                               data->getCheckedEquip(false, kEquipHero));
    loadMatchSheets();
    std::srand(seed);
    AxGameScene* match = AxGameScene::create();
    if (!match) return nullptr;
    if (m_replay) {
        seatReplay(*match, *m_replay);
    } else if (AxOnlinePlay* online = AxOnlinePlay::current()) {
        online->startMatch(*match, m_bot);
    } else {
        if (m_bot) match->setSeat(1, m_bot);
        if (m_opponentBot) match->setSeat(2, m_opponentBot);
    }
    m_record.seats[0] = match->seatKind(1);
    m_record.seats[1] = match->seatKind(2);
    if (AxComputerSeat* computer = match->computerSeat()) m_record.level = computer->level();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(match);
    return scene;
}

void AxMatchRunner::matchTick(AxGameScene& scene, std::uint64_t tick) {
    if (m_decided) return;
    if (const AxOnlinePlay* online = AxOnlinePlay::current(); online && online->ended()) {
        onlineEnded(&scene);
        return;
    }
    m_lastTick = tick;
    play(scene, tick);
}

void AxMatchRunner::play(AxGameScene& scene, std::uint64_t tick) {
    // The hash of a tick is taken once its inputs are in: the seats' inputs of the tick have acted.
    if (m_replay) {
        const AxReplay& r = *m_replay;
        // The recorded match had ended by now.
        if (tick > r.endTick) {
            decideReplay(r.endTick);
            return;
        }
        // Nothing is left to play or to check, and the end is still to come: it never will.
        const std::uint64_t lastInput = r.inputs.empty() ? 0 : r.inputs.back().tick;
        const std::uint64_t spent = std::max(lastInput, r.firstTrailTick + r.trail.size());
        if (tick > spent + kEndGraceTicks) {
            m_decided = true;
            m_exitCode = 1;
            std::fprintf(m_out,
                         "replay never ends: its inputs ran out at tick %llu and its end at tick %llu did "
                         "not come\n",
                         static_cast<unsigned long long>(spent), static_cast<unsigned long long>(r.endTick));
            finish();
            return;
        }
        const bool traced = tick >= r.firstTrailTick && tick - r.firstTrailTick < r.trail.size();
        if (traced && hashMatch(scene) != r.trail[tick - r.firstTrailTick]) decideReplay(tick);
        return;
    }
    // Online, every match keeps its trail: a match that goes out of step is kept for diagnosis.
    if (!m_options.recordPath.empty() || AxOnlinePlay::current()) {
        if (m_record.trail.empty()) m_record.firstTrailTick = tick;
        m_record.trail.push_back(hashMatch(scene));
    }
}

void AxMatchRunner::matchInput(AxGameScene&, std::uint64_t tick, int side, const AxSeatInput& input) {
    if (m_replay) return;
    m_record.inputs.push_back({tick, side, input});
}

void AxMatchRunner::matchRestored(AxGameScene&, std::uint64_t tick) {
    forgetReplayAfter(m_record, tick);
}

void AxMatchRunner::matchEnded(AxGameScene& scene, const AxMatchSummary& summary) {
    if (m_finished) return;
    if (AxOnlinePlay* online = AxOnlinePlay::current())
        online->matchEnded(static_cast<std::uint32_t>(scene.getTick()));
    m_results.push_back(summary);
    printMatch(summary);
    if (m_replay) {
        if (!m_decided) {
            if (scene.getTick() != m_replay->endTick || hashMatch(scene) != m_replay->endHash) {
                decideReplay(std::min<std::uint64_t>(scene.getTick(), m_replay->endTick));
            } else {
                m_decided = true;
                std::fprintf(m_out, "replay matches\n");
            }
        }
        finish();
        return;
    }
    if (!m_options.recordPath.empty()) {
        m_record.endTick = scene.getTick();
        m_record.endHash = hashMatch(scene);
        std::string error;
        if (writeReplayFile(m_options.recordPath, m_record, error)) {
            std::fprintf(m_out, "recorded %s\n", m_options.recordPath.c_str());
        } else {
            std::fprintf(m_out, "shuttleduel: %s\n", error.c_str());
            m_exitCode = 1;
        }
        finish();
        return;
    }
    if (m_options.matches > 0 && static_cast<int>(m_results.size()) >= m_options.matches) {
        finish();
        return;
    }
    engine::Director::getInstance()->replaceScene(AxBetweenMatches::create(this));
}

void AxMatchRunner::printMatch(const AxMatchSummary& s) {
    std::string points;
    for (const auto& [p1, p2] : s.roundPoints) points += " " + std::to_string(p1) + "-" + std::to_string(p2);
    std::fprintf(m_out,
                 "match %zu: %s (%d) against %s (%d), player %d wins, points%s, rallies %d, ticks %llu, "
                 "super hits %d\n",
                 m_results.size(), characterName(s.player1Character), s.player1Character,
                 characterName(s.player2Character), s.player2Character, s.player1Won ? 1 : 2, points.c_str(),
                 s.rallies, static_cast<unsigned long long>(s.ticks), s.superHitPoints);
    std::fflush(m_out);
}

void AxMatchRunner::decideReplay(std::uint64_t differsAt) {
    m_decided = true;
    m_exitCode = 1;
    std::fprintf(m_out, "replay differs at tick %llu\n", static_cast<unsigned long long>(differsAt));
    finish();
}

void AxMatchRunner::finish() {
    m_finished = true;
    if (!m_replay) printSummary();
    std::fflush(m_out);
}

void AxMatchRunner::stoppedEarly() {
    if (m_finished) return;
    if (m_replay && !m_decided) {
        // Not a difference, but not a match either: the replay was not played to its end.
        std::fprintf(m_out, "replay stopped at tick %llu, before its end\n",
                     static_cast<unsigned long long>(m_lastTick));
        m_exitCode = 1;
    }
    if (!m_replay && !m_options.recordPath.empty())
        std::fprintf(m_out, "no replay written: the match did not end\n");
    if (!m_replay) printSummary();
    std::fflush(m_out);
}

void AxMatchRunner::onlineEnded(AxGameScene* scene) {
    const AxOnlinePlay* online = AxOnlinePlay::current();
    if (m_finished || !online) return;
    std::fprintf(m_out, "shuttleduel: %s\n", online->endMessage().c_str());
    // Leaving is the player's choice, not a failure.
    m_exitCode = online->leftByThisSide() ? 0 : 3;
    if (online->outOfStepAt()) {
        m_exitCode = 1;
        if (scene) {
            m_record.endTick = scene->getTick();
            m_record.endHash = hashMatch(*scene);
            const std::string path = engine::FileUtils::getInstance()->getWritablePath() + kOutOfStepFile;
            std::string error;
            if (writeReplayFile(path, m_record, error))
                std::fprintf(m_out, "kept the match in %s\n", path.c_str());
            else
                std::fprintf(m_out, "shuttleduel: %s\n", error.c_str());
        }
    }
    finish();
}

void AxMatchRunner::printSummary() {
    if (m_summaryPrinted) return;
    m_summaryPrinted = true;
    int won = 0;
    for (const AxMatchSummary& s : m_results) won += s.player1Won ? 1 : 0;
    // The file head the game reads its texts with ("en_", "cn_"), as the language's name.
    std::string language = AxInterNational::instance()->getFileHead();
    if (!language.empty() && language.back() == '_') language.pop_back();
    std::fprintf(m_out, "%zu matches played, player 1 won %d, language %s\n", m_results.size(), won,
                 language.c_str());
    if (const AxOnlinePlay* online = AxOnlinePlay::current())
        std::fprintf(m_out, "%s\n", online->summary().c_str());
    std::fflush(m_out);
}
