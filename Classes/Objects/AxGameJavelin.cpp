/*
 * Plants a javelin as a static body, which forces and hits don't move, until deleteMe() asks for
 * its removal.
 */
#include "Objects/AxGameJavelin.h"

#include "Objects/AxObjectSprites.h"
#include "engine/nodes/sprite.h"

AxGameJavelin* AxGameJavelin::create() {
    return engine::createAutoreleased<AxGameJavelin>();
}

bool AxGameJavelin::initJavelin() {
    return initWithShapeNameAndSprite("javelin", b2_staticBody, axObjectSprite("javelin.png"));
}

void AxGameJavelin::deleteMe() {
    deleteAfterStep();
}
