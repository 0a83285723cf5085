/*
 * Builds a static body, replaces its first sprite with an effect sprite, and runs one timed
 * sequence on that sprite which ends by removing the node.
 */
#include "Objects/AxGameTomb.h"

#include "Objects/AxObjectSprites.h"
#include "engine/actions/animate.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/nodes/sprite.h"

AxGameTomb* AxGameTomb::create() {
    return engine::createAutoreleased<AxGameTomb>();
}

bool AxGameTomb::initTomb() {
    if (!initWithShapeNameAndSprite("tomb0000", b2_staticBody, axObjectSprite("tomb0000.png"))) return false;
    // The effect sprite is what shows; the tomb frame only gave the body its anchor.
    engine::Sprite* effect = axObjectSprite("effect0600.png");
    effect->setAnchorPoint(engine::Vec2(0.5f, 0.f));
    setViewNode(effect);
    // Both animations run on the same sprite, so the tomb frames follow the effect in place. The
    // callback holds a reference, which keeps the tomb alive until the sequence lets go of it.
    effect->runAction(engine::Sequence::create(
        axObjectAnimate("effect06", 0, 15, 0.1f), axObjectAnimate("tomb00", 0, 4, 0.1f),
        engine::DelayTime::create(4.f),
        engine::CallFunc::create([self = engine::RefPtr<AxGameTomb>(this)] { self->deleteMe(); })));
    return true;
}

void AxGameTomb::deleteMe() {
    deleteAfterStep();
}
