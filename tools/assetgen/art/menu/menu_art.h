#pragma once

#include <string>

#include "tools/assetgen/art/sheets.h"
#include "tools/assetgen/art/ui_kit.h"

// The groups of the menu art; menuArt (menu_art.cpp) runs them side by side and merges them.
namespace assetgen::menu {

// "common/en_common" and "common/cn_common": every frame the menu and match screens share,
// captioned frames drawn in each language; "common/en_help" and "common/cn_help": the help picture.
ArtSet commonArt(const Captions& captions);
// "mainlayer/mainlayer", the home backgrounds, the logo and the loading pictures.
ArtSet homeArt(const Captions& captions);
// The dialog and reward panels read from their own files, the help picture and the digit images.
ArtSet panelArt(const Captions& captions);
// "turntablelayer/turntablelayer" and "giftbox/giftbox".
ArtSet rewardArt(const Captions& captions);

// The help picture in one language (the frame of the help sheets, and the fallback file).
Image helpPictureFor(const Captions& captions, Lang lang, bool keys);

// The red round close button of the menu's dialogs and panels.
Image closeButton(ui::Look look);

// A button's three looks under name, name_clicked (and name_disabled when asked).
void addButton(std::vector<Frame>& frames, const std::string& name,
               const std::function<Image(ui::Look)>& draw, bool disabled = false);

}  // namespace assetgen::menu
