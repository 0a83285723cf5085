#include "Objects/AxGameBanana.h"

#include "Objects/AxObjectSprites.h"
#include "SDK/Tools/TxBox2d/GB2CollisionRegistry.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/nodes/sprite.h"

GB2_REGISTER_CONTACT(AxGameBanana, begin, AxGameWall);

AxGameBanana* AxGameBanana::create() {
    return engine::createAutoreleased<AxGameBanana>();
}

bool AxGameBanana::initBanana() {
    if (!initWithShapeNameAndSprite("props_bananas1", b2_dynamicBody, axObjectSprite("props_bananas1.png")))
        return false;
    setCollisionGroupIndex(-2);
    m_bLanded = false;
    // It fades in its last second; when it goes is the thrower's clock's (AxSkillClock).
    runAction(engine::Sequence::create(engine::DelayTime::create(5.f), engine::FadeOut::create(1.f)));
    return true;
}

void AxGameBanana::deleteMe() {
    deleteAfterStep();
}

void AxGameBanana::beginContactWithAxGameWall(gbox2d::GB2Node*, gbox2d::GB2Collision*) {
    m_bLanded = true;
}
