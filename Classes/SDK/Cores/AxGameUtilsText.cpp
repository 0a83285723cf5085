#include <cstdio>

#include "SDK/Cores/AxGameUtils.h"

std::string AxGameUtils::int2string(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

std::string AxGameUtils::numberSplit(int value, int groupSize, const std::string& separator) {
    std::string text = int2string(value);
    if (groupSize < 1) return text;
    // Only the digits are grouped: the minus sign stays in front, so -123 is "-123", not "-,123".
    const size_t firstDigit = value < 0 ? 1 : 0;
    const size_t group = static_cast<size_t>(groupSize);
    for (size_t pos = text.size(); pos - firstDigit > group;) {
        pos -= group;
        text.insert(pos, separator);
    }
    return text;
}
