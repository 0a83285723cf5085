/*
 * Draws the pieces of an animated gift box and writes the JSON that says how they are joined and
 * moved. The two halves meet by name: a bone's "display" must equal a frame name in
 * `giftboxAnimSheet`, and a movement's tracks are keyed by bone name. They also share the piece
 * sizes, since the lid's position is computed from the box's height. `writeGiftboxAnimation` saves
 * the text from `giftboxAnimationJson`, while the sheet is returned to its caller separately.
 */
#include "tools/assetgen/art/menu/giftbox_anim.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <system_error>

#include "engine/base/log.h"
#include "tools/assetgen/paint.h"

namespace assetgen::menu {
namespace {

// Piece sizes; the bones below place the pieces by them. The armature's origin is where the panel
// puts it (0.6 of the panel's height); the box stands 150 points below it, so the panel's button
// under the box stays clear.
constexpr int kBoxW = 200, kBoxH = 150, kLidW = 232, kLidH = 104, kLidBand = 50;

Image boxPiece() {
    Image img(kBoxW, kBoxH);
    Canvas c(img);
    paint::roundRect(c, 6, 2, kBoxW - 12, kBoxH - 4, 10);
    paint::setLinear(c, 0, 0, kBoxW, 0,
                     {{0, pal::purple.shade(0.25)}, {0.6, pal::purple}, {1, pal::purpleDeep}});
    cairo_fill_preserve(c);
    paint::stroke(c, pal::ink, 3);
    // The ribbon is 32 wide, from x 84 to 116. The printed stars stay clear of it: the nearest
    // reach 67 on the left and 139 on the right.
    cairo_rectangle(c, kBoxW / 2.0 - 16, 3, 32, kBoxH - 6);
    paint::setLinear(c, kBoxW / 2.0 - 16, 0, kBoxW / 2.0 + 16, 0,
                     {{0, pal::gold.shade(0.4)}, {1, pal::goldDeep}});
    cairo_fill_preserve(c);
    paint::stroke(c, pal::ink, 2);
    // a few stars printed on the paper
    const double stars[][2] = {{40, 40}, {150, 60}, {56, 110}, {160, 120}};
    for (const auto& s : stars) {
        paint::star(c, s[0], s[1], 11, 5);
        paint::fill(c, pal::white.withAlpha(0.35));
        cairo_new_path(c);
    }
    return img;
}

Image lidPiece() {
    Image img(kLidW, kLidH);
    Canvas c(img);
    // The band's top edge, y 54; the space above it belongs to the bow. The loops reach down to 57
    // and the knot to 58, so the band, painted later, hides their lower ends and the bow seems to
    // sit behind its edge.
    double top = kLidH - kLidBand;
    // the bow
    for (int side = -1; side <= 1; side += 2) {
        paint::ellipse(c, kLidW / 2.0 + side * 30, top - 16, 32, 19);
        paint::setRadial(c, kLidW / 2.0 + side * 30, top - 22, 2, 34,
                         {{0, pal::gold.shade(0.5)}, {1, pal::goldDeep}});
        cairo_fill_preserve(c);
        paint::stroke(c, pal::ink, 3);
    }
    // Covers the place where the two loops overlap, x 114 to 118.
    paint::circle(c, kLidW / 2.0, top - 8, 12);
    paint::fillStroke(c, pal::gold, pal::ink, 3);
    paint::roundRect(c, 3, top, kLidW - 6, kLidBand - 3, 10);
    paint::setLinear(c, 0, top, 0, kLidH, {{0, pal::purple.shade(0.4)}, {1, pal::purple.shade(-0.1)}});
    cairo_fill_preserve(c);
    paint::stroke(c, pal::ink, 3);
    cairo_rectangle(c, kLidW / 2.0 - 18, top + 1, 36, kLidBand - 5);
    paint::fillStroke(c, pal::gold, pal::ink, 2);
    paint::gloss(c, 3, top, kLidW - 6, kLidBand - 3, 10, 0.4);
    return img;
}

// Serves both the soft light behind the box and the burst in front of it; only size and colour
// differ. Everything is measured from the centre, so the bones can scale it evenly.
Image glowPiece(int size, const Rgba& color) {
    Image img(size, size);
    Canvas c(img);
    paint::rays(c, size / 2.0, size / 2.0, size / 2.0, 16, color.withAlpha(0.45));
    paint::glow(c, size / 2.0, size / 2.0, size / 2.0, color.withAlpha(0.7));
    return img;
}

using nlohmann::json;

// Takes `fields` by value, so adding the frame number leaves the caller's object alone. An empty
// `{}` arrives as a null value, which the library turns into an object on the first `[]`, so
// `key(30, {})` gives a key holding only its frame.
json key(int frame, json fields) {
    fields["frame"] = frame;
    return fields;
}

// Builds the bones and both movements. At 24 frames a second, 36 frames last 1.5 s and 30 last
// 1.25 s. The waiting tracks return to their starting values, the box to y -150 and the glow to
// opacity 120, so the loop closes without a jump. In the opening, the lid's last resting key and
// the burst's last hidden key are both at frame 14, so lid and light leave together; move one and
// the other must follow.
json armature() {
    // The box is anchored at its bottom edge, so squashing it keeps its foot in place. The lid is
    // a child of the box and follows its hops and turns; its y of 150 - 8 = 142 is measured from
    // the box's foot. The burst starts with opacity 0 and has the highest z, so it appears over
    // everything else.
    json bones = json::array({
        {{"name", "glow"},
         {"display", "giftboxAnim_glow.png"},
         {"x", 0},
         {"y", -60},
         {"opacity", 150},
         {"z", 0}},
        {{"name", "box"},
         {"display", "giftboxAnim_box.png"},
         {"x", 0},
         {"y", -150},
         {"anchorX", 0.5},
         {"anchorY", 0},
         {"z", 1}},
        // the lid rides on the box: its band overlaps the box's top edge by a few points
        {{"name", "lid"},
         {"parent", "box"},
         {"display", "giftboxAnim_lid.png"},
         {"x", 0},
         {"y", kBoxH - 8},
         {"anchorX", 0.5},
         {"anchorY", 0},
         {"z", 2}},
        {{"name", "burst"},
         {"display", "giftboxAnim_burst.png"},
         {"x", 0},
         {"y", -50},
         {"opacity", 0},
         {"scaleX", 0.2},
         {"scaleY", 0.2},
         {"z", 3}},
    });
    // Waiting: every 1.5 s the box hops and wiggles, the glow breathes.
    json waiting = {
        {"name", "Animation2"},
        {"duration", 36},
        {"loop", true},
        {"tracks",
         {{"box",
           {key(0, {{"y", -150}}), key(4, {{"y", -150}, {"scaleY", 0.9}, {"scaleX", 1.06}}),
            key(9, {{"y", -132}, {"rotation", -4}}), key(14, {{"y", -150}, {"rotation", 3}}),
            key(18, {{"y", -150}, {"rotation", 0}}), key(36, {{"y", -150}})}},
          {"lid", {key(0, {{"y", kBoxH - 8}}), key(9, {{"y", kBoxH + 4}}), key(14, {{"y", kBoxH - 8}})}},
          {"glow", {key(0, {{"opacity", 120}}), key(18, {{"opacity", 230}}), key(36, {{"opacity", 120}})}}}}};
    // Opening: a shake, a squash, then the lid flies off in a burst of light.
    json opening = {
        {"name", "Animation3"},
        {"duration", 30},
        {"loop", false},
        {"tracks",
         {{"box",
           {key(0, {{"rotation", 0}}), key(2, {{"rotation", -7}}), key(4, {{"rotation", 7}}),
            key(6, {{"rotation", -7}}), key(8, {{"rotation", 7}}), key(10, {{"rotation", 0}, {"scaleY", 1}}),
            key(13, {{"scaleY", 0.82}, {"scaleX", 1.1}}), key(16, {{"scaleY", 1.08}, {"scaleX", 0.96}}),
            key(20, {{"scaleY", 1}, {"scaleX", 1}}), key(30, {})}},
          {"lid",
           {key(0, {{"y", kBoxH - 8}}), key(14, {{"y", kBoxH - 8}, {"rotation", 0}, {"opacity", 255}}),
            key(24, {{"y", kBoxH + 150}, {"x", 70}, {"rotation", 35}, {"opacity", 200}}),
            key(30, {{"y", kBoxH + 190}, {"x", 95}, {"rotation", 50}, {"opacity", 0}})}},
          {"glow",
           {key(0, {{"opacity", 160}}), key(14, {{"opacity", 255}, {"scaleX", 1}, {"scaleY", 1}}),
            key(30, {{"opacity", 255}, {"scaleX", 1.6}, {"scaleY", 1.6}})}},
          {"burst",
           {key(0, {{"opacity", 0}}), key(14, {{"opacity", 0}, {"scaleX", 0.2}, {"scaleY", 0.2}}),
            key(20, {{"opacity", 255}, {"scaleX", 1.1}, {"scaleY", 1.1}}),
            key(30, {{"opacity", 0}, {"scaleX", 1.5}, {"scaleY", 1.5}})}}}}};
    // A list of pairs that start with a string becomes a JSON object, while `json::array` keeps
    // the movements an ordered list.
    return {{"name", "giftboxAnim"}, {"bones", bones}, {"movements", json::array({waiting, opening})}};
}

}  // namespace

// These frame names are repeated in the "display" fields of `armature`; rename them in both
// places.
Sheet giftboxAnimSheet() {
    Sheet sheet{"giftbox/giftboxAnim0", {}};
    sheet.frames.push_back({"giftboxAnim_box.png", boxPiece()});
    sheet.frames.push_back({"giftboxAnim_lid.png", lidPiece()});
    sheet.frames.push_back({"giftboxAnim_glow.png", glowPiece(300, pal::purple.shade(0.4))});
    sheet.frames.push_back({"giftboxAnim_burst.png", glowPiece(360, pal::gold.shade(0.3))});
    return sheet;
}

std::string giftboxAnimationJson() {
    // `json::array` makes sure the single armature is still written as a list. The library sorts
    // object keys, so the text does not depend on the order in which the fields are given here.
    json doc = {{"version", 1}, {"frameRate", 24}, {"armatures", json::array({armature()})}};
    return doc.dump(2) + "\n";
}

bool writeGiftboxAnimation(const std::filesystem::path& outDir) {
    std::error_code ec;
    // The `error_code` overload reports a failure without throwing. The code is not examined here:
    // if the folder is missing, opening the file fails and the stream test below returns false.
    std::filesystem::create_directories(outDir / "giftbox", ec);
    std::filesystem::path file = outDir / "giftbox" / "giftboxAnim.ExportJson";
    std::ofstream out(file, std::ios::binary);
    out << giftboxAnimationJson();
    if (!out) {
        engine::log("assetgen: cannot write %s", file.c_str());
        return false;
    }
    return true;
}

}  // namespace assetgen::menu
