// The match's delayed rules as they come due (AxRuleTimers.h): what each timer does.
#include "Match/AxGameScene.h"
#include "Match/AxSuperBall.h"

// Carries out a delayed rule when its timer comes due, by handing it to the matching scene method;
// a side other than 1 means player 2. Some events form a chain that leads from one round to the
// next: WinBallFlag starts FlagLanded, which leads to ShowRound and then RoundStart, where play
// resumes.
void AxGameScene::fireRuleTimer(const AxRuleTimer& timer) {
    const bool player1 = timer.side == 1;
    switch (timer.event) {
        case AxRuleEvent::HitOk:
            if (player1) {
                player1HitOk();
            } else {
                player2HitOk();
            }
            break;
        case AxRuleEvent::HitFinish:
            setHitFinish();
            break;
        // The side is who serves next. That is the point's winner, except in the tutorial, where
        // player2Win also passes 1.
        case AxRuleEvent::Serve:
            if (player1) {
                player1WinReay();
            } else {
                player2WinReay();
            }
            break;
        case AxRuleEvent::ComputerServe:
            player2KickOff(nullptr);
            break;
        case AxRuleEvent::TutorialReplay:
            replay();
            break;
        case AxRuleEvent::WinBallFlag:
            showWinBallFlag(player1);
            break;
        case AxRuleEvent::FlagLanded:
            intiWinBallFlag();
            // Leaves the updated flags in view for a second before the round banner.
            startRuleTimer(1.f, AxRuleEvent::ShowRound);
            break;
        case AxRuleEvent::ShowRound:
            showRound();
            break;
        case AxRuleEvent::RoundStart:
            showRoundEnd();
            break;
        case AxRuleEvent::GameOver:
            setGameOver(player1);
            break;
        case AxRuleEvent::PlayerEffect:
            showPlayerEffect(player1 ? m_pGamePlayer1 : m_pGamePlayer2);
            break;
        case AxRuleEvent::SuperBall:
            showSuperBall(player1);
            break;
        case AxRuleEvent::BallFaster: {
            // The RefPtr keeps the shot alive until setBallSpeedFaster has returned.
            const engine::RefPtr<AxSuperBall> shot(
                AxSuperBall::create(player1, {timer.x, timer.y}, timer.angle));
            setBallSpeedFaster(shot.get());
            break;
        }
    }
}
