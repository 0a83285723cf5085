#pragma once

#include <box2d/box2d.h>

// The area of a shape lying below the surface {p : normal . p = offset} (normal . p < offset is
// below) with the shape placed by `xf`, and the centroid of that part in world coordinates (written
// only when the area is above zero). Circles and polygons; other shapes give 0.
float ComputeSubmergedArea(const b2Shape* shape, const b2Vec2& normal, float offset, const b2Transform& xf,
                           b2Vec2* centroid);
float ComputeSubmergedArea(const b2CircleShape& circle, const b2Vec2& normal, float offset,
                           const b2Transform& xf, b2Vec2* centroid);
float ComputeSubmergedArea(const b2PolygonShape& polygon, const b2Vec2& normal, float offset,
                           const b2Transform& xf, b2Vec2* centroid);
