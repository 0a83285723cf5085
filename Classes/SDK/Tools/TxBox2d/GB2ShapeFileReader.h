#pragma once

#include <memory>
#include <string>

#include "SDK/Tools/TxBox2d/GB2ShapeCache.h"
#include "engine/base/value.h"

namespace gbox2d {

// Reads one body of a shape file into a BodyDef, checking every value before Box2D sees it (Box2D
// asserts on polygons of fewer than 3 or more than 8 vertices, on degenerate ones, and on negative
// densities): a bad fixture or polygon is reported and skipped.
std::unique_ptr<BodyDef> readShapeBody(const std::string& name, const engine::ValueMap& body, float ptmRatio);

// An Int, Float or Double value.
bool isNumber(const engine::Value& v);

// "{x,y}" (spaces allowed); false for anything else or a non-finite number.
bool parsePointString(const std::string& text, float& x, float& y);

// Reports one problem of a shape file in the assertion log form.
void reportShapeFile(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace gbox2d
