/*
 * Resolves names relative to a list: folderOf("fonts/a.fnt") gives "fonts/", which fileBeside
 * prepends directly, so a folder must keep its trailing slash.
 */
#include "engine/nodes/asset_folder.h"

#include "engine/platform/file_utils.h"

namespace engine {

std::string folderOf(const std::string& assetName) {
    const size_t slash = assetName.find_last_of('/');
    return slash == std::string::npos ? "" : assetName.substr(0, slash + 1);
}

std::string fileBeside(const std::string& listFolder, const std::string& name) {
    const std::string local = listFolder + name;
    return FileUtils::getInstance()->isFileExist(local) ? local : name;
}

}  // namespace engine
