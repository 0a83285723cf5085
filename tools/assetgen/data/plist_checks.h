#pragma once

#include <string>

#include "engine/base/value.h"

// Checks of the property lists the game reads, run before they are copied into the build. Each
// returns false and describes the first fault in `error`.

// A strings file: a dictionary whose values are all non-empty strings.
bool checkStringsFile(const engine::Value& root, std::string& error);

// A body-shape file: format 1, a positive "ptm_ratio", at least one body, every fixture complete
// (filter, friction, density, restitution, sensor flag, type) and every polygon convex with 3 to 8
// vertices, every circle with a positive radius.
bool checkShapeFile(const engine::Value& root, std::string& error);

// Parses the point notation "{x,y}". False when the text is not two numbers in braces.
bool parsePointString(const std::string& text, double& x, double& y);
