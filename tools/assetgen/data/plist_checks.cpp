/*
 * Walks a parsed property list from its root down and stops at the first value that breaks a rule,
 * leaving one message that names the place. checkShapeFile goes through the metadata, then each
 * body, and hands each fixture to checkFixture, which passes on to checkPolygons or checkCircle by
 * its type. The place travels down as a text that grows at each level, such as "body x fixture 0
 * polygon 1". On success error is left untouched, so callers must look at the returned bool.
 */
#include "plist_checks.h"

#include <cmath>
#include <cstdio>
#include <vector>

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

struct Point {
    double x, y;
};

// Returns null for an absent key, so callers can test for a missing entry and a wrong type in one
// condition. The pointer looks into the map and is valid only as long as the map is.
const Value* find(const ValueMap& map, const char* key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

// Takes null as well, so isNumber(find(...)) covers absent keys. Booleans and text such as "1" do
// not count as numbers.
bool isNumber(const Value* v) {
    return v && (v->getType() == Value::Type::Int || v->getType() == Value::Type::Float ||
                 v->getType() == Value::Type::Double);
}

// Convex and non-degenerate: every turn goes the same way and the polygon encloses some area.
bool isConvex(const std::vector<Point>& p) {
    const size_t n = p.size();
    int sign = 0;
    double area = 0;
    for (size_t i = 0; i < n; ++i) {
        const Point& a = p[i];
        const Point& b = p[(i + 1) % n];
        const Point& c = p[(i + 2) % n];
        // Cross product of two neighbouring edges: positive for a left turn, negative for a right
        // one. The square (0,0) (2,0) (2,2) (0,2) gives 4 at each corner, and -4 when listed the
        // other way round, so either winding passes.
        const double cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        // Shoelace sum, which is twice the signed area; the same square sums to 8. Only its size
        // counts below.
        area += a.x * b.y - b.x * a.y;
        // Three neighbouring points in a line or a repeated vertex give zero here, so such a
        // polygon is refused.
        if (std::fabs(cross) < 1e-9) return false;
        const int s = cross > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return std::fabs(area) > 1e-6;
}

bool checkPolygons(const Value* polygons, const std::string& where, std::string& error) {
    if (!polygons || polygons->getType() != Value::Type::Vector || polygons->asValueVector().empty()) {
        error = where + ": POLYGON fixture without \"polygons\"";
        return false;
    }
    int index = 0;
    for (const Value& poly : polygons->asValueVector()) {
        const std::string at = where + " polygon " + std::to_string(index++);
        const ValueVector& vertices = poly.asValueVector();
        if (vertices.size() < 3 || vertices.size() > 8) {
            error = at + ": " + std::to_string(vertices.size()) + " vertices (3 to 8 allowed)";
            return false;
        }
        std::vector<Point> points;
        for (const Value& v : vertices) {
            Point p{};
            if (!parsePointString(v.asString(), p.x, p.y)) {
                error = at + ": bad point \"" + v.asString() + "\"";
                return false;
            }
            points.push_back(p);
        }
        if (!isConvex(points)) {
            error = at + ": not convex";
            return false;
        }
    }
    return true;
}

bool checkCircle(const Value* circle, const std::string& where, std::string& error) {
    if (!circle || circle->getType() != Value::Type::Map) {
        error = where + ": CIRCLE fixture without \"circle\"";
        return false;
    }
    const ValueMap& c = circle->asValueMap();
    const Value* radius = find(c, "radius");
    const Value* position = find(c, "position");
    double x = 0, y = 0;
    if (!isNumber(radius) || radius->asDouble() <= 0) {
        error = where + ": circle needs a positive \"radius\"";
        return false;
    }
    if (!position || !parsePointString(position->asString(), x, y)) {
        error = where + ": circle needs a \"position\" point";
        return false;
    }
    return true;
}

bool checkFixture(const Value& fixture, const std::string& where, std::string& error) {
    if (fixture.getType() != Value::Type::Map) {
        error = where + ": not a dictionary";
        return false;
    }
    const ValueMap& f = fixture.asValueMap();
    // All six are required; no default stands in for one that was left out.
    for (const char* key : {"filter_categoryBits", "filter_maskBits", "filter_groupIndex", "friction",
                            "density", "restitution"}) {
        if (!isNumber(find(f, key))) {
            error = where + ": missing number \"" + key + "\"";
            return false;
        }
    }
    const Value* sensor = find(f, "isSensor");
    if (!sensor || sensor->getType() != Value::Type::Bool) {
        error = where + ": missing boolean \"isSensor\"";
        return false;
    }
    const Value* type = find(f, "fixture_type");
    // A missing type becomes an empty kind, matches neither case and ends in the unknown type
    // message.
    const std::string kind = type ? type->asString() : "";
    if (kind == "POLYGON") return checkPolygons(find(f, "polygons"), where, error);
    if (kind == "CIRCLE") return checkCircle(find(f, "circle"), where, error);
    error = where + ": unknown fixture_type \"" + kind + "\"";
    return false;
}

}  // namespace

bool parsePointString(const std::string& text, double& x, double& y) {
    char close = 0;
    int used = 0;
    // The text "{12.5,-3}" fills x, y and close and sets used to 9. sscanf does not count %n in
    // its result, so a full match is 3. The test for '}' is needed because %c takes any character.
    if (std::sscanf(text.c_str(), " { %lf , %lf %c%n", &x, &y, &close, &used) != 3 || close != '}') {
        return false;
    }
    // Only blanks or tabs may follow the brace: "{1,2} " passes, "{1,2}3" does not.
    return text.find_first_not_of(" \t", used) == std::string::npos;
}

bool checkStringsFile(const Value& root, std::string& error) {
    if (root.getType() != Value::Type::Map || root.asValueMap().empty()) {
        error = "root is not a non-empty dictionary";
        return false;
    }
    for (const auto& [key, value] : root.asValueMap()) {
        if (value.getType() != Value::Type::String || value.asString().empty()) {
            error = "key \"" + key + "\" has no text";
            return false;
        }
    }
    return true;
}

bool checkShapeFile(const Value& root, std::string& error) {
    const ValueMap& top = root.asValueMap();
    const Value* metadata = find(top, "metadata");
    if (!metadata || metadata->getType() != Value::Type::Map) {
        error = "no \"metadata\" dictionary";
        return false;
    }
    const Value* format = find(metadata->asValueMap(), "format");
    const Value* ratio = find(metadata->asValueMap(), "ptm_ratio");
    if (!isNumber(format) || format->asInt() != 1) {
        error = "\"format\" is not 1";
        return false;
    }
    if (!isNumber(ratio) || ratio->asDouble() <= 0) {
        error = "\"ptm_ratio\" is not a positive number";
        return false;
    }
    const Value* bodies = find(top, "bodies");
    if (!bodies || bodies->getType() != Value::Type::Map || bodies->asValueMap().empty()) {
        error = "no bodies";
        return false;
    }
    for (const auto& [name, body] : bodies->asValueMap()) {
        const ValueMap& b = body.asValueMap();
        const Value* anchor = find(b, "anchorpoint");
        double ax = 0, ay = 0;
        if (!anchor || !parsePointString(anchor->asString(), ax, ay)) {
            error = "body " + name + ": no \"anchorpoint\" point";
            return false;
        }
        const Value* fixtures = find(b, "fixtures");
        if (!fixtures || fixtures->getType() != Value::Type::Vector || fixtures->asValueVector().empty()) {
            error = "body " + name + ": no fixtures";
            return false;
        }
        int index = 0;
        for (const Value& fixture : fixtures->asValueVector()) {
            // checkFixture has already written the full place into error, so it is passed up
            // unchanged.
            if (!checkFixture(fixture, "body " + name + " fixture " + std::to_string(index++), error)) {
                return false;
            }
        }
    }
    return true;
}
