#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/sheet.h"

// The six sheets of the role, shop, preview and task-board screens.
namespace assetgen::shop {

Sheet roleSheet();        // "rolelayer/rolelayer": panels, stars, padlock, buttons of role selection
Sheet roleItemsSheet();   // "rolelayer/roleitems": bodies, portraits and skill badges of the ten characters
Sheet equipSheet();       // "equiplayer/equiplayer": stage, shelf, tabs, bars and buttons of the shop
Sheet equipItemsSheet();  // "equiplayer/equipitems": every item's shop picture and the prize rackets
Sheet showItemsSheet();   // "equiplayer/showitems": the pieces the player preview dresses the body in
Sheet taskSheet();        // "tasklayer/tasklayer": the task board

// The pictures these screens open by path: backgrounds, the title bar, the description panel
// and their digit images.
std::vector<StandaloneImage> screenImages();

// "name%04d.png" with the index.
std::string indexed(const char* prefix, int index, int digits = 4);

}  // namespace assetgen::shop
