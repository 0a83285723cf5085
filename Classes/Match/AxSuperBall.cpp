/*
 * Makes an autoreleased record of one super shot and fills in its side, landing place and angle
 * before the caller sees it.
 */
#include "Match/AxSuperBall.h"

AxSuperBall* AxSuperBall::create(bool isPlayer1, const engine::Vec2& position, float angle) {
    AxSuperBall* ball = engine::createAutoreleased<AxSuperBall>();
    if (ball) ball->initSuperBall(isPlayer1, position, angle);
    return ball;
}

void AxSuperBall::initSuperBall(bool isPlayer1, const engine::Vec2& position, float angle) {
    m_bIsPlayer1 = isPlayer1;
    m_position = position;
    m_fAngle = angle;
}
