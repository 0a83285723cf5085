#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/captions.h"
#include "tools/assetgen/sheet.h"

// The art of the game, in groups. Each group draws its sheets and stand-alone images; the
// generator's main writes them, packs the sheets and draws the contact sheet of every frame.
namespace assetgen {

struct ArtSet {
    std::vector<Sheet> sheets;
    std::vector<StandaloneImage> images;
};

// "common/" sheets (shared and both localised ones), "mainlayer/mainlayer", the loading and home
// pictures, backgrounds, dialog and help art.
ArtSet menuArt(const Captions& captions);
// "rolelayer/rolelayer", "rolelayer/roleitems", "equiplayer/equiplayer", "equiplayer/equipitems",
// "equiplayer/showitems", "tasklayer/tasklayer": characters, items, the shop and the task board.
ArtSet shopArt(const Captions& captions);
// The match's people and places: the paper-doll body parts of every hero and item ("gamelayer/bodyitems"),
// the shuttlecock, net, rackets, court backgrounds and props.
ArtSet matchCourtArt(const Captions& captions);
// The match's effects and screens: skill animations, halos, beams, sparks, the HUD, pause, result
// and turntable sheets, the gift box and its armature.
ArtSet matchEffectsArt(const Captions& captions);

}  // namespace assetgen
