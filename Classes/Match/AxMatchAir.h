#pragma once

#include "SDK/Tools/TxBox2d/b2BuoyancyController.h"

// The air of a match, a buoyancy controller around the shuttle's feathers: its surface (0.2 y = 4.375,
// 700 points up) lies high above the court, so below it the feathers meet a constant lift and drag,
// and a shot rising above it leaves the air bit by bit.
inline b2BuoyancyControllerDef matchAir() {
    b2BuoyancyControllerDef air;
    air.normal.Set(0.f, 0.2f);
    air.offset = 4.375f;
    air.density = 0.3f;
    air.velocity.Set(0.f, 0.f);
    air.linearDrag = 2.f;
    air.angularDrag = 6.f;
    air.useDensity = false;
    air.useWorldGravity = true;
    return air;
}
