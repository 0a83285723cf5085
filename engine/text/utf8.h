#pragma once

#include <string>
#include <vector>

namespace engine::text {

// Code points of a UTF-8 text; a malformed byte becomes U+FFFD and decoding goes on after it.
std::vector<char32_t> decodeUtf8(const std::string& utf8);
void appendUtf8(std::string& out, char32_t cp);

}  // namespace engine::text
