/*
 * Implements a value that holds one of several types under a tag and converts between them on
 * request. The constructors set the tag and its field, and the readers switch on the tag, giving a
 * neutral result such as 0 or an empty string where no conversion exists. Float and Double share
 * one field and differ in how they print. The non-const container getters go further and change
 * the value itself.
 */
#include "engine/base/value.h"

#include <cstdio>
#include <cstdlib>

#include "engine/base/int_range.h"

namespace engine {

Value::Value(bool v) : m_type(Type::Bool), m_bool(v) {}
Value::Value(int v) : m_type(Type::Int), m_int(v) {}
Value::Value(float v) : m_type(Type::Float), m_double(v) {}
Value::Value(double v) : m_type(Type::Double), m_double(v) {}
// A std::string cannot be built from a null pointer, so null becomes an empty string.
Value::Value(const char* v) : m_type(Type::String), m_string(v ? v : "") {}
Value::Value(std::string v) : m_type(Type::String), m_string(std::move(v)) {}
Value::Value(ValueVector v) : m_type(Type::Vector), m_vector(std::move(v)) {}
Value::Value(ValueMap v) : m_type(Type::Map), m_map(std::move(v)) {}

bool Value::asBool() const {
    switch (m_type) {
        case Type::Bool:
            return m_bool;
        case Type::Int:
            return m_int != 0;
        case Type::Float:
        case Type::Double:
            return m_double != 0.0;
        case Type::String:
            // Only these exact spellings are true: "True" and "2" give false, although asInt()
            // reads "2" as 2.
            return m_string == "true" || m_string == "1" || m_string == "YES";
        default:
            return false;
    }
}

int Value::asInt() const {
    switch (m_type) {
        case Type::Bool:
            return m_bool ? 1 : 0;
        case Type::Int:
            return clampToInt(m_int);
        case Type::Float:
        case Type::Double:
            return clampToInt(m_double);
        case Type::String:
            // Reads the leading number and ignores the rest: "12abc" gives 12 and "abc" gives 0.
            // "3000000000" stops at 2147483647.
            return clampToInt(std::strtoll(m_string.c_str(), nullptr, 10));
        default:
            return 0;
    }
}

float Value::asFloat() const {
    return static_cast<float>(asDouble());
}

double Value::asDouble() const {
    switch (m_type) {
        case Type::Bool:
            return m_bool ? 1.0 : 0.0;
        case Type::Int:
            return static_cast<double>(m_int);
        case Type::Float:
        case Type::Double:
            return m_double;
        case Type::String:
            return std::strtod(m_string.c_str(), nullptr);
        default:
            return 0.0;
    }
}

std::string Value::asString() const {
    char buf[64];
    switch (m_type) {
        case Type::Bool:
            return m_bool ? "true" : "false";
        case Type::Int:
            return std::to_string(m_int);
        case Type::Float:
            // Nine significant digits are enough to read the same float back, and 17 do it for a
            // double below; 0.1f prints as 0.100000001.
            std::snprintf(buf, sizeof buf, "%.9g", m_double);
            return buf;
        case Type::Double:
            std::snprintf(buf, sizeof buf, "%.17g", m_double);
            return buf;
        case Type::String:
            return m_string;
        default:
            return "";
    }
}

namespace {
// Shared empties give the const getters something lasting to return by reference when the type
// does not match.
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;
}  // namespace

const ValueVector& Value::asValueVector() const {
    return m_type == Type::Vector ? m_vector : kEmptyVector;
}

ValueVector& Value::asValueVector() {
    // Whatever was held is replaced: a string asked for as a vector is lost and an empty vector
    // takes its place, ready to fill. Check the type first if the old content matters.
    if (m_type != Type::Vector) *this = Value(ValueVector{});
    return m_vector;
}

const ValueMap& Value::asValueMap() const {
    return m_type == Type::Map ? m_map : kEmptyMap;
}

ValueMap& Value::asValueMap() {
    // A value of another type is discarded here too, so even a lookup through this overload can
    // change it.
    if (m_type != Type::Map) *this = Value(ValueMap{});
    return m_map;
}

bool Value::operator==(const Value& o) const {
    // Nothing is converted for the comparison: int 1 differs from double 1.0, and float 0.5 from
    // double 0.5.
    if (m_type != o.m_type) return false;
    switch (m_type) {
        case Type::Null:
            return true;
        case Type::Bool:
            return m_bool == o.m_bool;
        case Type::Int:
            return m_int == o.m_int;
        case Type::Float:
        case Type::Double:
            return m_double == o.m_double;
        case Type::String:
            return m_string == o.m_string;
        case Type::Vector:
            return m_vector == o.m_vector;
        case Type::Map:
            return m_map == o.m_map;
    }
    return false;
}

}  // namespace engine
