#include "tools/assetgen/pages.h"

#include <map>

#include "engine/base/log.h"

namespace assetgen {
namespace {

struct SharedPage {
    const char* page;
    std::vector<const char*> sheets;
};

// The menus draw the role panels, the characters, the shop's shelves, items and preview, and the
// wheel's prizes (items) on its wedges, one over the other; the match draws its HUD, players and
// court props together. Each group is one page.
const SharedPage kSharedPages[] = {
    {"pages/menus",
     {"rolelayer/rolelayer", "rolelayer/roleitems", "equiplayer/equiplayer", "equiplayer/equipitems",
      "equiplayer/showitems", "turntablelayer/turntablelayer"}},
    {"pages/match", {"gamelayer/gamelayer", "gamelayer/bodyitems", "gamelayer/smallanims"}},
};

struct CopiedFrames {
    const char* from;
    const char* to;
    std::vector<const char*> prefixes;  // the frames whose names start so
};

// The match's score boards show each side's skill badge and its result the portraits, of the
// characters' sheet, which the menus draw with the role panels: the match gets its own copies, on
// its page. It loads its own sheet first, so the copies are the pictures it finds.
const CopiedFrames kCopied[] = {
    {"rolelayer/roleitems", "gamelayer/gamelayer", {"skill_icon", "profile"}},
};

struct JoinedPicture {
    const char* picture;  // the file it was, and the frame's name
    const char* sheet;    // a sheet loaded wherever the picture is drawn
};

const JoinedPicture kJoined[] = {
    {"rolelayer/axVSlight.png", "rolelayer/rolelayer"},
    {"equiplayer/axGoldnum.png", "rolelayer/rolelayer"},
    {"equiplayer/axPagenum.png", "equiplayer/equiplayer"},
    {"common/axPricenum.png", "equiplayer/equiplayer"},
    {"common/axTasknum.png", "common/en_common"},
    {"common/axTasknum.png", "common/cn_common"},
    {"tasklayer/axTasklayer_num1.png", "tasklayer/tasklayer"},
    {"tasklayer/axTasklayer_num2.png", "tasklayer/tasklayer"},
    {"giftbox/axGiftbox_num.png", "giftbox/giftbox"},
    {"gamelayer/axPointnum.png", "gamelayer/gamelayer"},
    {"gamelayer/axScorenum.png", "gamelayer/gamelayer"},
    {"gamelayer/axSkillbar_bg.png", "gamelayer/gamelayer"},
    {"gamelayer/axSkillbar_mask.png", "gamelayer/gamelayer"},
    {"gamelayer/axResultnum.png", "gamelayer/gamepause"},
    {"gamelayer/axResultvsnum.png", "gamelayer/gamepause"},
};

}  // namespace

bool groupIntoPages(const std::vector<ArtSet*>& sets, std::vector<Page>& pages,
                    std::set<std::string>& joined) {
    std::map<std::string, Sheet*> sheets;
    std::map<std::string, const Image*> pictures;
    for (ArtSet* art : sets) {
        for (Sheet& sheet : art->sheets) sheets[sheet.name] = &sheet;
        for (const StandaloneImage& image : art->images) pictures[image.path] = &image.image;
    }
    bool complete = true;
    for (const JoinedPicture& j : kJoined) {
        auto sheet = sheets.find(j.sheet);
        auto picture = pictures.find(j.picture);
        if (sheet == sheets.end() || picture == pictures.end()) {
            engine::log("assetgen: cannot put %s into the sheet %s: one of them is not drawn", j.picture,
                        j.sheet);
            complete = false;
            continue;
        }
        sheet->second->frames.push_back({j.picture, picture->second->clone(), true});
        joined.insert(j.picture);
    }
    for (const CopiedFrames& c : kCopied) {
        auto from = sheets.find(c.from), to = sheets.find(c.to);
        if (from == sheets.end() || to == sheets.end()) {
            engine::log("assetgen: cannot copy frames of %s into %s: one of them is not drawn", c.from, c.to);
            complete = false;
            continue;
        }
        for (const Frame& f : from->second->frames)
            for (const char* prefix : c.prefixes)
                if (f.name.rfind(prefix, 0) == 0) to->second->frames.push_back({f.name, f.image.clone()});
    }
    for (const SharedPage& shared : kSharedPages) {
        Page& page = pages.emplace_back();
        page.name = shared.page;
        for (const char* name : shared.sheets) {
            auto sheet = sheets.find(name);
            if (sheet == sheets.end() || !sheet->second->page.empty()) {
                engine::log("assetgen: the sheet %s of the page %s is not drawn or on another page", name,
                            shared.page);
                complete = false;
                continue;
            }
            sheet->second->page = shared.page;
            page.sheets.push_back(sheet->second);
        }
    }
    for (auto& [name, sheet] : sheets)
        if (sheet->page.empty()) pages.push_back({name, {sheet}});
    return complete;
}

}  // namespace assetgen
