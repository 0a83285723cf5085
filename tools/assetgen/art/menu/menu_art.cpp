/*
 * Runs the four art groups on threads of their own and joins their sheets and images into one set.
 * The two button helpers are shared by the groups.
 */
#include "tools/assetgen/art/menu/menu_art.h"

#include <future>

#include "tools/assetgen/art/icons.h"

namespace assetgen {

namespace menu {

Image closeButton(ui::Look look) {
    return ui::roundButton(72, ui::red(), icons::cross, look);
}

void addButton(std::vector<Frame>& frames, const std::string& name,
               const std::function<Image(ui::Look)>& draw, bool disabled) {
    frames.push_back({name + ".png", draw(ui::Look::Normal)});
    frames.push_back({name + "_clicked.png", draw(ui::Look::Pressed)});
    if (disabled) frames.push_back({name + "_disabled.png", draw(ui::Look::Disabled)});
}

}  // namespace menu

ArtSet menuArt(const Captions& captions) {
    using Group = ArtSet (*)(const Captions&);
    const Group groups[] = {menu::commonArt, menu::homeArt, menu::panelArt, menu::rewardArt};
    std::vector<std::future<ArtSet>> parts;
    // std::async copies its arguments, so cref keeps captions a reference; the caller's object
    // must live until the threads end.
    for (Group g : groups) parts.push_back(std::async(std::launch::async, g, std::cref(captions)));
    ArtSet all;
    for (auto& p : parts) {
        // Parts are collected in the order of groups, so the result never depends on which thread
        // finishes first.
        ArtSet part = p.get();
        for (Sheet& s : part.sheets) all.sheets.push_back(std::move(s));
        for (StandaloneImage& i : part.images) all.images.push_back(std::move(i));
    }
    return all;
}

}  // namespace assetgen
