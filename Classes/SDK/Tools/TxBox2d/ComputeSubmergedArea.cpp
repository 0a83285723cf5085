/*
 * Finds how much of a shape is under a flat surface, and the centre of that part. The first
 * overload picks the circle or polygon version by the shape's type. The circle is solved with a
 * closed formula; the polygon is cut where its outline crosses the surface, and the wet piece is
 * summed as triangles. Both work with signed distances along the normal, which is taken to have
 * length 1.
 */
#include "SDK/Tools/TxBox2d/ComputeSubmergedArea.h"

#include <cmath>

float ComputeSubmergedArea(const b2Shape* shape, const b2Vec2& normal, float offset, const b2Transform& xf,
                           b2Vec2* centroid) {
    if (!shape) return 0.f;
    switch (shape->GetType()) {
        case b2Shape::e_circle:
            return ComputeSubmergedArea(*static_cast<const b2CircleShape*>(shape), normal, offset, xf,
                                        centroid);
        case b2Shape::e_polygon:
            return ComputeSubmergedArea(*static_cast<const b2PolygonShape*>(shape), normal, offset, xf,
                                        centroid);
        default:
            return 0.f;
    }
}

float ComputeSubmergedArea(const b2CircleShape& circle, const b2Vec2& normal, float offset,
                           const b2Transform& xf, b2Vec2* centroid) {
    const b2Vec2 p = b2Mul(xf, circle.m_p);
    const float r = circle.m_radius;
    // The depth of the circle's centre below the surface: r or more means wholly under, -r or less
    // wholly dry.
    const float l = offset - b2Dot(normal, p);
    if (l < b2_epsilon - r) return 0.f;
    if (l > r) {
        if (centroid) *centroid = p;
        return b2_pi * r * r;
    }
    const float r2 = r * r;
    const float l2 = l * l;
    // The area of a circular segment. With r = 1 and l = 0 it is pi / 2, about 1.571, and com is
    // about -0.424: the centroid lies that far from the centre, against the normal, on the wet
    // side.
    const float area = r2 * (std::asin(l / r) + b2_pi / 2.f) + l * std::sqrt(r2 - l2);
    if (area <= 0.f) return 0.f;
    const float com = -2.f / 3.f * std::pow(r2 - l2, 1.5f) / area;
    if (centroid) *centroid = p + com * normal;
    return area;
}

float ComputeSubmergedArea(const b2PolygonShape& polygon, const b2Vec2& normal, float offset,
                           const b2Transform& xf, b2Vec2* centroid) {
    const int32 n = polygon.m_count;
    // The upper bound also keeps the fixed-size depths array from being overrun.
    if (n < 3 || n > b2_maxPolygonVertices) return 0.f;
    const b2Vec2* v = polygon.m_vertices;

    // Moving the surface into the polygon's space once saves transforming every vertex.
    const b2Vec2 localNormal = b2MulT(xf.q, normal);
    const float localOffset = offset - b2Dot(normal, xf.p);

    float depths[b2_maxPolygonVertices];
    int32 diveCount = 0;
    int32 intoIndex = -1;
    int32 outoIndex = -1;
    bool lastSubmerged = false;
    for (int32 i = 0; i < n; ++i) {
        // Negative below the surface. intoIndex becomes the last dry vertex before a wet one,
        // outoIndex the last wet vertex before a dry one.
        depths[i] = b2Dot(localNormal, v[i]) - localOffset;
        const bool submerged = depths[i] < -b2_epsilon;
        if (i > 0) {
            if (submerged && !lastSubmerged) {
                intoIndex = i - 1;
                ++diveCount;
            } else if (!submerged && lastSubmerged) {
                outoIndex = i - 1;
                ++diveCount;
            }
        }
        lastSubmerged = submerged;
    }

    // With no crossing, all vertices are on one side. At density 1 the mass equals the area.
    if (diveCount == 0) {
        if (!lastSubmerged) return 0.f;
        b2MassData md;
        polygon.ComputeMass(&md, 1.f);
        if (centroid) *centroid = b2Mul(xf, md.center);
        return md.mass;
    }
    // The loop does not compare the last vertex with the first, so a single crossing means the
    // other is on that closing edge. For dry, dry, wet, wet, intoIndex is 1 and outoIndex becomes
    // 3.
    if (diveCount == 1) {
        if (intoIndex == -1)
            intoIndex = n - 1;
        else
            outoIndex = n - 1;
    }

    const int32 intoIndex2 = (intoIndex + 1) % n;
    const int32 outoIndex2 = (outoIndex + 1) % n;
    // The fraction of the edge at which the depth reaches 0: from 0.5 to -1.5 it is -0.5 / -2 =
    // 0.25. One end is wet and the other is not, so the divisor is not 0.
    const float intoLambda = -depths[intoIndex] / (depths[intoIndex2] - depths[intoIndex]);
    const float outoLambda = -depths[outoIndex] / (depths[outoIndex2] - depths[outoIndex]);
    const b2Vec2 intoVec = (1.f - intoLambda) * v[intoIndex] + intoLambda * v[intoIndex2];
    const b2Vec2 outoVec = (1.f - outoLambda) * v[outoIndex] + outoLambda * v[outoIndex2];

    float area = 0.f;
    b2Vec2 center(0.f, 0.f);
    // Triangles fan out from intoVec through the wet vertices and end at outoVec. A 2 by 2 square
    // half under gives two triangles of area 1.
    b2Vec2 p2 = v[intoIndex2];
    int32 i = intoIndex2;
    // At most n triangles: the walk cannot loop even if the depths were inconsistent.
    for (int32 guard = 0; i != outoIndex2 && guard < n; ++guard) {
        i = (i + 1) % n;
        const b2Vec2 p3 = (i == outoIndex2) ? outoVec : v[i];
        const float triangleArea = 0.5f * b2Cross(p2 - intoVec, p3 - intoVec);
        area += triangleArea;
        center += (triangleArea / 3.f) * (intoVec + p2 + p3);
        p2 = p3;
    }
    // Written this way round, the test also turns away a NaN area.
    if (!(area > 0.f)) return 0.f;
    center *= 1.f / area;
    if (centroid) *centroid = b2Mul(xf, center);
    return area;
}
