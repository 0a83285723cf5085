#pragma once

#include <functional>
#include <string>

#include "tools/assetgen/image.h"
#include "tools/assetgen/palette.h"
#include "tools/assetgen/text.h"

// The game's button, panel and badge looks, shared by every sheet.
namespace assetgen::ui {

enum class Look { Normal, Pressed, Disabled };

struct Tone {
    Rgba top, bottom, rim;
};
Tone green();
Tone orange();
Tone blue();
Tone red();
Tone purple();
Tone gold();

// Draws an icon centred on (cx, cy) fitting `size`, in colour c.
using Icon = std::function<void(cairo_t* cr, double cx, double cy, double size, const Rgba& c)>;

// A rounded pill button with a caption (and an optional icon left of it).
Image pillButton(int w, int h, const Tone& tone, const std::string& caption, Font font, Look look,
                 const Icon& icon = {});
// A round button showing an icon.
Image roundButton(int size, const Tone& tone, const Icon& icon, Look look);

// Paints the body of a button of that tone at that look into the box (used by the two above).
void buttonBody(cairo_t* cr, double x, double y, double w, double h, double radius, const Tone& tone,
                Look look);

// The height of the centre of the face buttonBody paints into a box at y of height h (a pressed
// face sits lower): where the caption or icon of the button goes.
double faceCentreY(double y, double h, Look look);

// A framed cream panel with a wooden rim filling the box.
void woodPanel(cairo_t* cr, double x, double y, double w, double h, double radius = 26);
// A dark night-blue panel with a gold rim filling the box.
void nightPanel(cairo_t* cr, double x, double y, double w, double h, double radius = 26);
// A title ribbon with folded ends and a caption.
Image ribbon(int w, int h, const Tone& tone, const std::string& caption, Font font);
// A caption on a rounded tag.
Image tag(int w, int h, const Tone& tone, const std::string& caption, Font font);

}  // namespace assetgen::ui
