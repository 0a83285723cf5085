#pragma once

#include <filesystem>
#include <string>

#include "tools/assetgen/sheet.h"

// The gift box's skeletal animation "giftboxAnim": its pieces ("giftbox/giftboxAnim0" sheet) and
// its export file ("giftbox/giftboxAnim.ExportJson") with the movements the gift-box panel plays,
// "Animation2" (the closed box waiting, looping) and "Animation3" (the box bursting open, once).
namespace assetgen::menu {

Sheet giftboxAnimSheet();
// The export file's text.
std::string giftboxAnimationJson();
bool writeGiftboxAnimation(const std::filesystem::path& outDir);

}  // namespace assetgen::menu
