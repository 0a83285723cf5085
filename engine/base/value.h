#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
// Ordered so that property lists written from a map come out the same every time.
using ValueMap = std::map<std::string, Value>;

// A variant of the few kinds a property list or a settings file can hold.
// Conversions between scalar kinds follow the usual rules ("12" -> 12, 1 -> true, true -> "true");
// a number beyond the int range asked for as an int gives the nearest end of the range;
// asking a scalar for a container, or the other way round, gives an empty one.
class Value {
  public:
    enum class Type { Null, Bool, Int, Float, Double, String, Vector, Map };

    Value() = default;
    Value(bool v);
    Value(int v);
    Value(float v);
    Value(double v);
    Value(const char* v);
    Value(std::string v);
    Value(ValueVector v);
    Value(ValueMap v);

    Type getType() const { return m_type; }
    bool isNull() const { return m_type == Type::Null; }

    bool asBool() const;
    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    std::string asString() const;

    const ValueVector& asValueVector() const;
    ValueVector& asValueVector();
    const ValueMap& asValueMap() const;
    ValueMap& asValueMap();

    bool operator==(const Value& other) const;

  private:
    Type m_type = Type::Null;
    bool m_bool = false;
    long long m_int = 0;
    double m_double = 0.0;
    std::string m_string;
    ValueVector m_vector;
    ValueMap m_map;
};

}  // namespace engine
