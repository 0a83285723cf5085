#pragma once

#include <string>

// Lists (frame sheets, particle lists, bitmap fonts) name their pictures relative to themselves.
namespace engine {

// The folder part of an asset name with its trailing slash; "" when the name has no folder.
std::string folderOf(const std::string& assetName);

// A file a list names: the one in the list's folder when it is there, otherwise the name as given
// (found through the search paths).
std::string fileBeside(const std::string& listFolder, const std::string& name);

}  // namespace engine
