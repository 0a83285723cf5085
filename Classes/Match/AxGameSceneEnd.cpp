// The end of a point and of the match.
#include "Match/AxGameScene.h"
#include "Objects/AxGamePlayer.h"
#include "Objects/AxObjectSprites.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/core/director.h"
#include "engine/nodes/scene.h"
#include "engine/nodes/sprite.h"

namespace {

// Until the result layer comes, a person playing in the window gets the next match after this.
constexpr float kNextMatchDelay = 3.f;

}  // namespace

void AxGameScene::showWinLose(bool won) {
    engine::Sprite* picture = axObjectSprite(won ? "win.png" : "lose.png");
    picture->setPosition(m_winSize.width / 2.f, m_winSize.height / 2.f);
    picture->setOpacity(0);
    addChild(picture, 2000);
    picture->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.5f), engine::CallFunc::create([picture] { picture->setOpacity(255); }),
        engine::FadeOut::create(2.f), engine::RemoveSelf::create()));
}

void AxGameScene::setGameOver(bool player1Won) {
    if (m_bGameOver) return;
    m_bGameOver = true;
    setKeypadEnabled(false);
    setGameButtonPadEnable(false);
    unscheduleUpdate();
    m_summary.player1Character = m_pGamePlayer1 ? static_cast<int>(m_pGamePlayer1->getTxSkillType()) : 0;
    m_summary.player2Character = m_pGamePlayer2 ? static_cast<int>(m_pGamePlayer2->getTxSkillType()) : 0;
    m_summary.player1Won = player1Won;
    if (AxMatchListener* listener = AxMatchListener::current()) {
        listener->matchEnded(*this, m_summary);
        return;
    }
    scheduleOnScene(kNextMatchDelay,
                    [] { engine::Director::getInstance()->replaceScene(AxGameScene::createScene()); });
}
