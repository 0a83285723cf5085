/*
 * Turns the parsed dictionary of one body into a chain of Box2D fixture definitions in metres. For
 * each fixture entry, readShapeBody first reads the values its shapes share, then hands them to
 * the polygon or circle reader, which converts points to metres, checks the geometry and the
 * resulting mass, and appends to the chain through a moving tail pointer. Failures are logged with
 * the body name and a fixture number counted from 1, and reading goes on: a wrong shared value
 * costs the whole entry, a wrong polygon only itself.
 */
#include "SDK/Tools/TxBox2d/GB2ShapeFileReader.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "SDK/Tools/TxBox2d/GB2BodyUserData.h"
#include "engine/base/log.h"

namespace gbox2d {

using engine::Value;
using engine::ValueMap;

// The message is formatted into a fixed buffer first, so one longer than 511 characters is cut
// short. It then goes to the log as an argument of "%s", so a percent sign that came from the file
// is not read as a format.
void reportShapeFile(const char* format, ...) {
    char buf[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    engine::logWarning("Assert failed: %s", buf);
}

// One cursor moves through the text, shared by both lambdas by reference. Each `*s++` test returns
// at once on a mismatch, the terminating zero included, so the cursor never runs past the end. x
// may already be written when y fails, so callers may use the outputs only after true.
bool parsePointString(const std::string& text, float& x, float& y) {
    const char* s = text.c_str();
    auto skip = [&s] {
        while (*s == ' ' || *s == '\t') ++s;
    };
    auto number = [&s](float& out) {
        char* end = nullptr;
        out = std::strtof(s, &end);
        // `end == s` means that no number was found. strtof also accepts "inf" and "nan" and gives
        // infinity on overflow; the finite test refuses all three.
        if (end == s || !std::isfinite(out)) return false;
        s = end;
        return true;
    };
    skip();
    if (*s++ != '{') return false;
    skip();
    if (!number(x)) return false;
    skip();
    if (*s++ != ',') return false;
    skip();
    if (!number(y)) return false;
    skip();
    if (*s++ != '}') return false;
    skip();
    // Text after the closing brace makes the string invalid: "{1,2}" passes, "{1,2}x" does not.
    return *s == '\0';
}

bool isNumber(const Value& v) {
    return v.getType() == Value::Type::Int || v.getType() == Value::Type::Float ||
           v.getType() == Value::Type::Double;
}

namespace {

// Where in the file a problem is, for the report.
struct Place {
    // A reference, not a copy: a Place must not outlive the name it was made from.
    const std::string& body;
    size_t fixture;
};

// The physical ranges of a fixture. Coordinates (metres): a court is 35 m wide, a body a few.
constexpr float kMaxCoordinate = 100.f;
// Densities (kg/m², as Box2D's 2D densities are), friction and restitution coefficients: far above
// any shape of the game, below what makes a match a different game. Restitution above 1 adds energy.
constexpr float kMaxDensity = 1e4f;
constexpr float kMaxFriction = 10.f;
constexpr float kMaxRestitution = 1.f;
// The mass a fixture gives (kg), and how far its mass may lie from its body's origin: Box2D moves
// the body's inertia from the origin to the centre of mass by a subtraction in floats, which must
// leave a positive number (it asserts so), so a fixture's own inertia must not vanish beside the
// part its offset gives (its centre within a hundred radii of gyration of the origin).
constexpr float kMinMass = 1e-6f;
// For scale: a circle of radius 10 m at density 1000 has a mass of about 314000 kg and is refused.
constexpr float kMaxMass = 1e5f;
constexpr float kMinOwnInertiaShare = 1e-4f;

// Both limits are inclusive. A NaN fails the comparison and so counts as out of range.
bool inRange(float x, float y) {
    return std::fabs(x) <= kMaxCoordinate && std::fabs(y) <= kMaxCoordinate;
}

// Gives nullptr for an absent key, which lets the callers tell "missing" from "wrong type" in
// their reports. The pointer refers into the map and is good only while the map is left alone.
const Value* find(const ValueMap& map, const char* key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

std::optional<float> readReal(const ValueMap& map, const char* key, float highest, const Place& at) {
    const Value* v = find(map, key);
    if (!v || !isNumber(*v)) {
        reportShapeFile("Body %s fixture %zu: %s is %s; fixture skipped", at.body.c_str(), at.fixture, key,
                        v ? "not a number" : "missing");
        return std::nullopt;
    }
    const float f = v->asFloat();
    // The finite test is needed for NaN, which is neither below 0 nor above the limit and would
    // pass the other two.
    if (!std::isfinite(f) || f < 0.f || f > highest) {
        reportShapeFile("Body %s fixture %zu: %s must be 0 or above and at most %g; fixture skipped",
                        at.body.c_str(), at.fixture, key, highest);
        return std::nullopt;
    }
    return f;
}

// Accepts only the Int type, so a real such as 1.0 is refused. The value passes through a double,
// which is exact for whole numbers up to 2^53, far beyond the 16 bits the filter uses.
std::optional<long long> readInteger(const ValueMap& map, const char* key, const Place& at) {
    const Value* v = find(map, key);
    if (!v || v->getType() != Value::Type::Int) {
        reportShapeFile("Body %s fixture %zu: %s is %s; fixture skipped", at.body.c_str(), at.fixture, key,
                        v ? "not an integer" : "missing");
        return std::nullopt;
    }
    // Value keeps 64 bits; the low 16 are the filter's.
    return static_cast<long long>(v->asDouble());
}

// An integer is accepted as well as a boolean, so a file may write the flag as a number.
std::optional<bool> readBool(const ValueMap& map, const char* key, const Place& at) {
    const Value* v = find(map, key);
    if (!v || (v->getType() != Value::Type::Bool && v->getType() != Value::Type::Int)) {
        reportShapeFile("Body %s fixture %zu: %s is %s; fixture skipped", at.body.c_str(), at.fixture, key,
                        v ? "not a boolean" : "missing");
        return std::nullopt;
    }
    return v->asBool();
}

// A polygon Box2D takes as it stands: 3 to 8 finite vertices, none on top of another, strictly
// convex (every turn the same way, no three in a line) and going round once.
bool polygonIsSound(const b2Vec2* v, int n, const char** why) {
    // Comes first because the corner loop below takes indices modulo n and needs three distinct
    // vertices. `why` is written only on failure.
    if (n < 3 || n > b2_maxPolygonVertices) {
        *why = "needs 3 to 8 vertices";
        return false;
    }
    // Every pair is compared, not just neighbours. b2PolygonShape::Set welds vertices closer than
    // half the linear slop, which could leave fewer than three; at the usual slop of 0.005 m that
    // distance is 2.5 mm.
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (b2DistanceSquared(v[i], v[j]) < (0.5f * b2_linearSlop) * (0.5f * b2_linearSlop)) {
                *why = "has two vertices on the same spot";
                return false;
            }
    // One walk round the outline collects the turning direction, the sum of the turning angles and
    // twice the signed area.
    float sign = 0.f;
    float turning = 0.f;
    float area = 0.f;
    for (int i = 0; i < n; ++i) {
        const b2Vec2 a = v[i], b = v[(i + 1) % n], c = v[(i + 2) % n];
        const b2Vec2 e1 = b - a, e2 = c - b;
        const float cross = b2Cross(e1, e2);
        // The cross product is the two edge lengths times the sine of the turn, so scaling the
        // limit by the lengths tests the angle alone, and small and large polygons are judged
        // alike.
        if (std::fabs(cross) <= b2_epsilon * e1.Length() * e2.Length() * 16.f) {
            *why = "is degenerate (three vertices in a line)";
            return false;
        }
        // The first corner sets the direction that the others must follow, so clockwise and
        // counter-clockwise outlines are both accepted.
        if (sign == 0.f) sign = cross > 0.f ? 1.f : -1.f;
        if ((cross > 0.f ? 1.f : -1.f) != sign) {
            *why = "is not convex";
            return false;
        }
        // Adds the signed angle between the two edges. A simple convex outline sums to plus or
        // minus 2 pi.
        turning += std::atan2(cross, b2Dot(e1, e2));
        area += b2Cross(a, b);
    }
    // Catches outlines that turn the same way at every corner but go round more than once. A
    // five-pointed star drawn in one stroke turns 144 degrees at each of 5 corners, 720 in all,
    // and so passes the sign test but fails here. The 0.01 leaves room for rounding.
    if (std::fabs(std::fabs(turning) - 2.f * b2_pi) > 0.01f) {
        *why = "is not convex (it crosses itself)";
        return false;
    }
    if (std::fabs(0.5f * area) <= b2_epsilon) {
        *why = "has no area";
        return false;
    }
    return true;
}

// True when the mass and inertia `shape` gives at the fixture's density are in range (a fixture of
// density 0 gives none); else says so.
bool massIsSound(const b2Shape& shape, float density, const Place& at, const char* what) {
    // Without this return a shape of density 0 would have no mass, fall below kMinMass and be
    // dropped.
    if (density == 0.f) return true;
    b2MassData md{};
    shape.ComputeMass(&md, density);
    // ComputeMass gives the inertia about the body's origin. Taking away mass times squared
    // distance (the parallel axis theorem) leaves the inertia about the shape's own centre. For a
    // circle of radius 1 m centred 100 m out, that is 0.5 against 10000 per kg, a share of
    // 0.00005, which is refused; at 50 m the share is 0.0002, which passes.
    const float offset = md.mass * b2Dot(md.center, md.center);
    const float own = md.I - offset;
    // `own > 0` is tested separately because with the centre on the origin the offset is 0, and an
    // own inertia of 0 would satisfy the share test.
    if (std::isfinite(md.mass) && std::isfinite(md.I) && md.mass >= kMinMass && md.mass <= kMaxMass &&
        own > 0.f && own >= kMinOwnInertiaShare * offset)
        return true;
    reportShapeFile(
        "Body %s fixture %zu %s gives a mass of %g kg and a rotational inertia of %g kg m2 about "
        "its centre, %g about the body's origin: out of range; skipped",
        at.body.c_str(), at.fixture, what, md.mass, own, md.I);
    return false;
}

// Appends a fixture of the shared values and `shape` to the chain.
void append(const FixtureDef& common, std::unique_ptr<b2Shape> shape, std::unique_ptr<FixtureDef>*& tail) {
    auto f = std::make_unique<FixtureDef>();
    f->fixture = common.fixture;
    f->callbackData = common.callbackData;
    // Must come before the move, which empties `shape`. The object itself stays where it is, so
    // this raw pointer remains valid as long as the FixtureDef that owns the shape.
    f->fixture.shape = shape.get();
    f->shape = std::move(shape);
    *tail = std::move(f);
    // `tail` refers to the caller's pointer, so the next append fills the empty slot after this
    // fixture. This keeps file order without walking the chain.
    tail = &(*tail)->next;
}

// The values every fixture of a fixture dictionary shares; false when one is missing or wrong.
bool readCommon(const ValueMap& fx, const Place& at, FixtureDef& out) {
    // Each value is read only if the one before it was good, so an entry gets one report at most,
    // and `sensor` is set only when all seven were read.
    const auto category = readInteger(fx, "filter_categoryBits", at);
    const auto mask = category ? readInteger(fx, "filter_maskBits", at) : std::nullopt;
    const auto group = mask ? readInteger(fx, "filter_groupIndex", at) : std::nullopt;
    const auto friction = group ? readReal(fx, "friction", kMaxFriction, at) : std::nullopt;
    const auto density = friction ? readReal(fx, "density", kMaxDensity, at) : std::nullopt;
    const auto restitution = density ? readReal(fx, "restitution", kMaxRestitution, at) : std::nullopt;
    const auto sensor = restitution ? readBool(fx, "isSensor", at) : std::nullopt;
    if (!sensor) return false;

    // Only the low 16 bits are kept, so 65535 and -1 both give a filter with every bit set.
    out.fixture.filter.categoryBits =
        static_cast<uint16>(static_cast<unsigned long long>(*category) & 0xFFFFu);
    out.fixture.filter.maskBits = static_cast<uint16>(static_cast<unsigned long long>(*mask) & 0xFFFFu);
    // Going through uint16 keeps the low 16 bits and then reads them as signed: 65535 becomes -1.
    // The sign matters, as Box2D never lets fixtures of the same negative group collide.
    out.fixture.filter.groupIndex =
        static_cast<int16>(static_cast<uint16>(static_cast<unsigned long long>(*group)));
    out.fixture.friction = *friction;
    out.fixture.density = *density;
    out.fixture.restitution = *restitution;
    out.fixture.isSensor = *sensor;
    out.callbackData = 0;
    setFixtureId(out.fixture, nullptr);
    // A null "id" counts as no id; any other type that is not a string rejects the entry.
    if (const Value* id = find(fx, "id"); id && !id->isNull()) {
        if (id->getType() != Value::Type::String) {
            reportShapeFile("Body %s fixture %zu: id is not a string; fixture skipped", at.body.c_str(),
                            at.fixture);
            return false;
        }
        const std::string text = id->asString();
        // `text` ends with this block while the fixture lives on, so the interned string is stored
        // rather than a pointer into `text`.
        setFixtureId(out.fixture, internFixtureId(text));
        // strtol reads leading digits and ignores the rest: "12a" gives 12 and "ball" gives 0, the
        // same as having no id.
        out.callbackData = static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
    }
    return true;
}

// One entry may yield several fixtures, one for each sound polygon, all with the values in
// `common`. Polygons appended before a bad one stay in the chain.
void appendPolygons(const ValueMap& fx, const Place& at, const FixtureDef& common, float ratio,
                    std::unique_ptr<FixtureDef>*& tail) {
    const Value* polygons = find(fx, "polygons");
    if (!polygons || polygons->getType() != Value::Type::Vector) {
        reportShapeFile("Body %s fixture %zu: polygons is %s; fixture skipped", at.body.c_str(), at.fixture,
                        polygons ? "not an array" : "missing");
        return;
    }
    size_t index = 0;
    for (const Value& polygon : polygons->asValueVector()) {
        // Advanced before any check, so the number in a report is the polygon's place in the file,
        // skipped ones included.
        ++index;
        if (polygon.getType() != Value::Type::Vector) {
            reportShapeFile("Body %s fixture %zu polygon %zu: not an array of points; skipped",
                            at.body.c_str(), at.fixture, index);
            continue;
        }
        const auto& points = polygon.asValueVector();
        b2Vec2 v[b2_maxPolygonVertices];
        const char* why = nullptr;
        int n = 0;
        // Must precede the loop below, which writes into an array of b2_maxPolygonVertices
        // elements.
        if (points.size() < 3 || points.size() > b2_maxPolygonVertices) {
            why = "needs 3 to 8 vertices";
        } else {
            for (const Value& p : points) {
                float x = 0.f, y = 0.f;
                if (p.getType() != Value::Type::String || !parsePointString(p.asString(), x, y)) {
                    why = "has a vertex that is not a point string {x,y}";
                    break;
                }
                // Points become metres here, before the range test: at a ratio of 32, "{64,16}" is
                // (2, 0.5).
                v[n] = b2Vec2(x / ratio, y / ratio);
                if (!inRange(v[n].x, v[n].y)) {
                    why = "has a vertex beyond a hundred metres";
                    break;
                }
                ++n;
            }
        }
        // The result is carried by `why`, so the return value is not needed. When `why` is already
        // set, the vertex array may be only partly filled and is not examined.
        if (!why) polygonIsSound(v, n, &why);
        if (why) {
            reportShapeFile("Body %s fixture %zu polygon %zu (%zu vertices) %s; skipped", at.body.c_str(),
                            at.fixture, index, points.size(), why);
            continue;
        }
        auto shape = std::make_unique<b2PolygonShape>();
        // Set also computes the polygon's centroid, so it has to run before the mass check.
        shape->Set(v, n);
        const std::string what = "polygon " + std::to_string(index);
        if (!massIsSound(*shape, common.fixture.density, at, what.c_str())) continue;
        append(common, std::move(shape), tail);
    }
}

void appendCircle(const ValueMap& fx, const Place& at, const FixtureDef& common, float ratio,
                  std::unique_ptr<FixtureDef>*& tail) {
    const Value* circle = find(fx, "circle");
    if (!circle || circle->getType() != Value::Type::Map) {
        reportShapeFile("Body %s fixture %zu: circle is %s; fixture skipped", at.body.c_str(), at.fixture,
                        circle ? "not a dictionary" : "missing");
        return;
    }
    const Value* radius = find(circle->asValueMap(), "radius");
    const Value* position = find(circle->asValueMap(), "position");
    float x = 0.f, y = 0.f;
    // Written as a negated "above 0" so that a NaN radius is refused along with zero and negative
    // ones.
    if (!radius || !isNumber(*radius) || !(radius->asFloat() > 0.f) || !std::isfinite(radius->asFloat())) {
        reportShapeFile("Body %s fixture %zu: circle radius must be a number above 0; fixture skipped",
                        at.body.c_str(), at.fixture);
        return;
    }
    if (!position || position->getType() != Value::Type::String ||
        !parsePointString(position->asString(), x, y)) {
        reportShapeFile("Body %s fixture %zu: circle position must be a point string {x,y}; fixture skipped",
                        at.body.c_str(), at.fixture);
        return;
    }
    const float r = radius->asFloat() / ratio;
    // The radius borrows the coordinate limit, with 0 as the second value. Radius and centre are
    // tested separately, so the rim itself may lie further out than 100 m.
    if (!inRange(r, 0.f) || !inRange(x / ratio, y / ratio)) {
        reportShapeFile("Body %s fixture %zu: circle beyond a hundred metres; fixture skipped",
                        at.body.c_str(), at.fixture);
        return;
    }
    auto shape = std::make_unique<b2CircleShape>();
    shape->m_radius = r;
    shape->m_p.Set(x / ratio, y / ratio);
    if (!massIsSound(*shape, common.fixture.density, at, "circle")) return;
    append(common, std::move(shape), tail);
}

}  // namespace

// Never returns null: a body whose fixtures are all refused comes back with an empty chain.
// `ratio` divides every coordinate and radius and so must be above 0; the anchor is not divided by
// it.
std::unique_ptr<BodyDef> readShapeBody(const std::string& name, const ValueMap& body, float ratio) {
    auto def = std::make_unique<BodyDef>();
    def->anchorPoint = engine::Vec2(0.5f, 0.5f);
    const Value* anchor = find(body, "anchorpoint");
    float ax = 0.f, ay = 0.f;
    if (anchor && anchor->getType() == Value::Type::String && parsePointString(anchor->asString(), ax, ay))
        def->anchorPoint = engine::Vec2(ax, ay);
    else
        reportShapeFile("Body %s: anchorpoint missing or not a point string {x,y}; (0.5, 0.5) used",
                        name.c_str());

    const Value* fixtures = find(body, "fixtures");
    if (!fixtures || fixtures->getType() != Value::Type::Vector) {
        reportShapeFile("Body %s: fixtures %s; the body has none", name.c_str(),
                        fixtures ? "is not an array" : "missing");
        return def;
    }
    // Points at the chain's head inside the BodyDef. Returning `def` moves only the owning
    // pointer, so the nodes keep their addresses.
    std::unique_ptr<FixtureDef>* tail = &def->fixtures;
    size_t index = 0;
    for (const Value& fixture : fixtures->asValueVector()) {
        const Place at{name, ++index};
        if (fixture.getType() != Value::Type::Map) {
            reportShapeFile("Body %s fixture %zu: not a dictionary; skipped", name.c_str(), index);
            continue;
        }
        const ValueMap& fx = fixture.asValueMap();
        // Made anew for each entry, so no value carries over from the previous one.
        FixtureDef common;
        if (!readCommon(fx, at, common)) continue;
        const Value* type = find(fx, "fixture_type");
        // A missing type, or one that is not a string, ends in the last branch below and is
        // reported there.
        const std::string kind = type && type->getType() == Value::Type::String ? type->asString() : "";
        if (kind == "POLYGON") {
            appendPolygons(fx, at, common, ratio, tail);
        } else if (kind == "CIRCLE") {
            appendCircle(fx, at, common, ratio, tail);
        } else {
            reportShapeFile("Unknown fixtureType");
            reportShapeFile("Body %s fixture %zu: fixture_type \"%s\" is neither POLYGON nor CIRCLE; skipped",
                            name.c_str(), index, kind.c_str());
        }
    }
    return def;
}

}  // namespace gbox2d
