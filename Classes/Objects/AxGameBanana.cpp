/*
 * Makes a banana whose sprite starts hidden, then switches its body on for a throw and off again
 * without freeing it. A throw clears the landed flag and a wall contact sets it. The fade changes
 * only the sprite, so the body stays on until the owner calls putAway.
 */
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
    if (!initWithShapeNameAndSprite("props_bananas1", b2_dynamicBody, axObjectSprite("props_bananas1.png"),
                                    false))
        return false;
    setCollisionGroupIndex(-2);
    m_bLanded = false;
    if (getViewNode()) getViewNode()->setVisible(false);
    return true;
}

void AxGameBanana::throwFrom(const b2Vec2& p, const b2Vec2& v) {
    m_bLanded = false;
    setActive(true);
    setTransform(p, 0.f);
    setLinearVelocity(v);
    engine::Node* view = getViewNode();
    if (!view) return;
    // A banana thrown again early may still be running its last fade, which would go on dimming
    // the new throw.
    view->stopAllActions();
    view->setVisible(true);
    view->setOpacity(255);
    // It fades in its last second.
    view->runAction(engine::Sequence::create(engine::DelayTime::create(5.f), engine::FadeOut::create(1.f)));
}

void AxGameBanana::putAway() {
    setActive(false);
    if (engine::Node* view = getViewNode()) {
        view->stopAllActions();
        view->setVisible(false);
    }
}

void AxGameBanana::beginContactWithAxGameWall(gbox2d::GB2Node*, gbox2d::GB2Collision*) {
    m_bLanded = true;
}
