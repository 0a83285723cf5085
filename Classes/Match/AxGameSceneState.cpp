// The match as one state: saved, restored and played a tick at a time (rollback).
#include "Data/AxPublicData.h"
#include "Match/AxGameButton.h"
#include "Match/AxGameButtonPad.h"
#include "Match/AxGameScene.h"
#include "Match/AxKeptReplay.h"
#include "Match/AxMatchListener.h"
#include "Match/AxMatchState.h"
#include "Objects/AxGameBall.h"
#include "Objects/AxGameNet.h"
#include "Objects/AxGamePlayer.h"
#include "Objects/AxGameRacket.h"
#include "SDK/Cores/AxAudioManager.h"
#include "SDK/Tools/TxBox2d/GB2Engine.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/core/scheduler.h"
#include "engine/nodes/progress_timer.h"
#include "engine/nodes/sprite.h"
#include "engine/ui/menu_item.h"

// Captures a running match as one AxMatchState, puts it back, and plays single ticks, so that play
// can return to an earlier tick and run forward again. saveState and restoreState mirror each
// other: the physics world first, then the scene's own fields, the players, ball, rackets and
// seats, the two rally flags in the shared AxPublicData, and last the views and pad buttons. The
// helper here gives a view the same index in both directions. After a restore, showStateOnHud
// rebuilds the display from the restored fields.
template <class Fn>
void AxGameScene::forEachStateView(Fn&& fn) const {
    // The position in this array is the view's index in the saved state, so both directions depend
    // on this order. An absent object or banana keeps its slot as null, and the entries after it
    // do not shift.
    const gbox2d::GB2Node* nodes[AxMatchState::kViews] = {
        m_pGamePlayer1,
        m_pGamePlayer2,
        m_pGameRacket1,
        m_pGameRacket2,
        m_pGameBall,
        m_pGameNet,
        m_pGamePlayer1 ? m_pGamePlayer1->bananaBody(0) : nullptr,
        m_pGamePlayer1 ? m_pGamePlayer1->bananaBody(1) : nullptr,
        m_pGamePlayer2 ? m_pGamePlayer2->bananaBody(0) : nullptr,
        m_pGamePlayer2 ? m_pGamePlayer2->bananaBody(1) : nullptr,
    };
    for (int i = 0; i < AxMatchState::kViews; ++i) fn(i, nodes[i] ? nodes[i]->getViewNode() : nullptr);
}

// Returns false when there is no physics engine or the world cannot be saved; nothing but the
// world part of the state has been handed out for writing by then.
bool AxGameScene::saveState(AxMatchState& state) const {
    const gbox2d::GB2Engine* physics = gbox2d::GB2Engine::peekInstance();
    if (!physics || !physics->saveWorld(state.world)) return false;
    state.match = *this;
    const AxGamePlayer* players[2] = {m_pGamePlayer1, m_pGamePlayer2};
    for (int i = 0; i < 2; ++i) {
        if (!players[i]) continue;
        state.players[i] = players[i]->fields();
        for (int slot = 0; slot < 2; ++slot) {
            const AxGameBanana* banana = players[i]->bananaBody(slot);
            state.bananaLanded[i][slot] = banana && banana->isLanded();
        }
    }
    if (m_pGameBall) state.ball = m_pGameBall->fields();
    state.racketSwinging[0] = m_pGameRacket1 && m_pGameRacket1->getSwinging();
    state.racketSwinging[1] = m_pGameRacket2 && m_pGameRacket2->getSwinging();
    const AxPublicData* data = AxPublicData::instance();
    state.rallyEnded = data->rallyEnded;
    state.hitInProgress = data->hitInProgress;
    for (int side = 0; side < 2; ++side) {
        if (m_seats[side]) {
            m_seats[side]->saveState(state.seats[side]);
        } else {
            // A state object may be reused, so an empty seat must clear the size left by an
            // earlier save.
            state.seats[side].size = 0;
        }
    }
    state.viewCount = 0;
    forEachStateView([&state](int i, const engine::Node* view) {
        if (!view) return;
        state.views[i] = {view->getPosition(), view->getRotation(), view->isVisible()};
        // One past the highest index that has a view, not a count of views: with views only at 0
        // and 4 this ends as 5.
        state.viewCount = i + 1;
    });
    state.padEnabled = false;
    state.padButtonsShown = state.padButtonsOn = 0;
    if (const AxGameButtonPad* pad = getGameButtonPad()) {
        state.padEnabled = pad->getEnabled();
        for (int tag = kTagPadLeft; tag <= kTagPadHit; ++tag)
            if (const engine::Node* button = pad->getChildByTag(tag)) {
                // One bit per button, at the position of its tag: tag 3 would set bit 3, value 8.
                // A tag with no button leaves its bits at 0.
                if (button->isVisible()) state.padButtonsShown |= 1u << tag;
                // A button that is not a menu item has no enabled flag to ask, so it is recorded
                // as on.
                if (const auto* item = dynamic_cast<const engine::MenuItem*>(button);
                    !item || item->isEnabled())
                    state.padButtonsOn |= 1u << tag;
            }
    }
    state.autoToggleOn = m_pAutoToggle && m_pAutoToggle->isEnabled();
    state.from = this;
    return true;
}

// Refuses a state saved by another scene, and gives up if the world cannot be restored, both
// before any field of the match is changed. A caller that gets false must not go on as if the
// match stood at the saved tick.
bool AxGameScene::restoreState(const AxMatchState& state) {
    if (state.from != this) {
        engine::logWarning("match state: a state of another match is not restored");
        return false;
    }
    gbox2d::GB2Engine* physics = gbox2d::GB2Engine::peekInstance();
    if (!physics || !physics->restoreWorld(state.world)) return false;
    // The cast limits the assignment to the AxMatchFields part of the scene; what the scene holds
    // outside it stays. This has to come before the replay, listener and HUD steps below, which
    // read the restored fields.
    static_cast<AxMatchFields&>(*this) = state.match;
    AxGamePlayer* players[2] = {m_pGamePlayer1, m_pGamePlayer2};
    for (int i = 0; i < 2; ++i) {
        if (!players[i]) continue;
        players[i]->setFields(state.players[i]);
        for (int slot = 0; slot < 2; ++slot)
            if (AxGameBanana* banana = players[i]->bananaBody(slot))
                banana->setLanded(state.bananaLanded[i][slot]);
    }
    if (m_pGameBall) m_pGameBall->setFields(state.ball);
    if (m_pGameRacket1) m_pGameRacket1->setSwinging(state.racketSwinging[0]);
    if (m_pGameRacket2) m_pGameRacket2->setSwinging(state.racketSwinging[1]);
    AxPublicData* data = AxPublicData::instance();
    data->rallyEnded = state.rallyEnded;
    data->hitInProgress = state.hitInProgress;
    for (int side = 0; side < 2; ++side)
        if (m_seats[side]) m_seats[side]->restoreState(state.seats[side]);
    forEachStateView([&state](int i, engine::Node* view) {
        // Slots from viewCount on were not written by this save and may hold an earlier one's
        // values.
        if (!view || i >= state.viewCount) return;
        const AxViewState& v = state.views[i];
        view->setPosition(v.position);
        view->setRotation(v.rotation);
        view->setVisible(v.visible);
    });
    // What the kept replay and the listener heard after the restored tick is played again.
    if (m_keptReplay) forgetReplayAfter(*m_keptReplay, m_nTick);
    if (AxMatchListener* listener = AxMatchListener::current()) listener->matchRestored(*this, m_nTick);
    if (AxGameButtonPad* pad = getGameButtonPad()) {
        pad->setEnabled(state.padEnabled);
        for (int tag = kTagPadLeft; tag <= kTagPadHit; ++tag)
            if (engine::Node* button = pad->getChildByTag(tag)) {
                button->setVisible((state.padButtonsShown >> tag) & 1u);
                if (auto* item = dynamic_cast<engine::MenuItem*>(button))
                    item->setEnabled((state.padButtonsOn >> tag) & 1u);
            }
    }
    if (m_pAutoToggle) m_pAutoToggle->setEnabled(state.autoToggleOn);
    showStateOnHud();
    return true;
}

void AxGameScene::showStateOnHud() {
    showScore(m_pScoreLabel1, m_nPlayer1Score);
    showScore(m_pScoreLabel2, m_nPlayer2Score);
    // updateScore skips a label whose value equals the last one shown; INT_MIN matches no real
    // score, so both labels are redrawn.
    m_nShownScore1 = m_nShownScore2 = INT_MIN;
    updateScore();
    const AxGamePlayer* players[2] = {m_pGamePlayer1, m_pGamePlayer2};
    engine::ProgressTimer* bars[2] = {m_pPowerBar1, m_pPowerBar2};
    engine::Sprite* ready[2] = {m_pSkillReady1, m_pSkillReady2};
    for (int i = 0; i < 2; ++i) {
        if (!players[i]) continue;
        if (bars[i]) bars[i]->setPercentage(players[i]->getPowerValue());
        // The marker follows the bar: shown at 100 or more, hidden at 99.
        if (ready[i]) ready[i]->setVisible(players[i]->getPowerValue() >= 100.f);
    }
    // Sides count from 1 and the flags from 0, so side 2 reads m_bSkillOffered[1].
    for (const int side : {1, 2}) offerSkill(side, m_bSkillOffered[side - 1]);
    intiWinBallFlag();
    // The super shot's darkening belongs to a shot being staged.
    if (!m_bPowerLocked) removeChildByTag(kTagOverlay);
}

// Plays one whole tick by hand, or nothing while the scene is paused. The step is the director's
// nominal frame interval times the time scale, not measured time, so a replayed tick gets the same
// dt: 1/60 s at scale 0.5 gives 1/120 s.
void AxGameScene::playTick() {
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    if (scheduler->isTargetPaused(this)) return;
    const float dt = static_cast<float>(engine::Director::getInstance()->getAnimationInterval()) *
                     scheduler->getTimeScale();
    // In the director's order: the tick's start, the skills' clocks and the rule timers (where the
    // actions run), the world step, the players' own updates, the match's update.
    matchTick(dt);
    for (AxGamePlayer* player : {m_pGamePlayer1, m_pGamePlayer2})
        if (player) player->skillTick(dt);
    ruleTimersTick(dt);
    if (gbox2d::GB2Engine* physics = gbox2d::GB2Engine::peekInstance()) physics->update(dt);
    for (AxGamePlayer* player : {m_pGamePlayer1, m_pGamePlayer2})
        if (player) player->update(dt);
    update(dt);
}

// While this is set, showRound and showWinBallFlag still start their rule timers but skip the
// banner and the flying shuttle, and sound effects are held.
void AxGameScene::setReplaying(bool replaying) {
    m_bReplaying = replaying;
    AxAudioManager::instance()->setEffectsHeld(replaying);
}
