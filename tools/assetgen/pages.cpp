#include "tools/assetgen/pages.h"

#include <map>

#include "engine/base/log.h"

namespace assetgen {
namespace {

struct SharedPage {
    const char* page;
    std::vector<const char*> sheets;
};

// The menus draw the role panels, the characters and the shop's shelves, items and preview one over
// the other; the match draws its HUD, players, court props and the characters on its result and
// unlock layers; the wheel puts items on its wedges. Each group is one page.
const SharedPage kSharedPages[] = {
    {"pages/menus",
     {"rolelayer/rolelayer", "rolelayer/roleitems", "equiplayer/equiplayer", "equiplayer/equipitems",
      "equiplayer/showitems"}},
    {"pages/match", {"gamelayer/gamelayer", "gamelayer/bodyitems", "gamelayer/smallanims", "gamelayer/roleitems"}},
    {"pages/wheel", {"turntablelayer/turntablelayer", "turntablelayer/equipitems"}},
};

struct SheetCopy {
    const char* sheet;
    const char* copy;
};

// The characters and the items are drawn in the menus and in the match, each time among other
// sheets: the match loads copies of them, on its own pages, so it holds neither the menus' page nor
// the menus the match's.
const SheetCopy kSheetCopies[] = {
    {"rolelayer/roleitems", "gamelayer/roleitems"},
    {"equiplayer/equipitems", "turntablelayer/equipitems"},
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
    bool complete = true;
    // The copies first: they join their original's art group, which moves its sheets.
    for (const SheetCopy& c : kSheetCopies) {
        bool found = false;
        for (ArtSet* art : sets)
            for (size_t i = 0; i < art->sheets.size() && !found; ++i)
                if (art->sheets[i].name == c.sheet) {
                    Sheet copy{c.copy, {}};
                    for (const Frame& f : art->sheets[i].frames)
                        copy.frames.push_back({f.name, f.image.clone(), f.whole});
                    art->sheets.push_back(std::move(copy));
                    found = true;
                }
        if (!found) {
            engine::log("assetgen: cannot copy the sheet %s: it is not drawn", c.sheet);
            complete = false;
        }
    }
    std::map<std::string, Sheet*> sheets;
    std::map<std::string, const Image*> pictures;
    for (ArtSet* art : sets) {
        for (Sheet& sheet : art->sheets) sheets[sheet.name] = &sheet;
        for (const StandaloneImage& image : art->images) pictures[image.path] = &image.image;
    }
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
