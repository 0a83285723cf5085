#pragma once

#include <string>
#include <string_view>

#include "engine/base/value.h"

// The XML property-list format: a plist element holding one dict or array of
// key/string/integer/real/true/false/date/data/array/dict elements.
namespace engine::plist {

// Parses a whole document into `out` (a Map or a Vector). On failure `out` is Null and `error` says why.
bool parse(std::string_view xml, Value& out, std::string* error = nullptr);

// The document for `root`; map keys come out sorted, so equal values give equal text.
std::string write(const Value& root);

// Reads a file given by its full path. A missing or malformed file gives false and a Null `out`.
bool load(const std::string& path, Value& out, std::string* error = nullptr);

// Writes a file through a temporary file and a rename, so readers see the old or the new document.
bool save(const Value& root, const std::string& path);

}  // namespace engine::plist
