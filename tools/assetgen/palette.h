#pragma once

#include <cstdint>

namespace assetgen {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;

    static constexpr Rgba hex(uint32_t rgb, double alpha = 1.0) {
        return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
    }
    // Mixes towards white (t > 0) or black (t < 0) by |t|.
    Rgba shade(double t) const;
    Rgba withAlpha(double alpha) const { return {r, g, b, alpha}; }
    Rgba mix(const Rgba& other, double t) const;
    // A colour from hue (0..360), saturation and value (0..1).
    static Rgba hsv(double hue, double sat, double val, double alpha = 1.0);
};

// The one palette every drawn asset takes its colours from.
namespace pal {
inline constexpr Rgba ink = Rgba::hex(0x1b2440);  // outlines and dark text
inline constexpr Rgba white = Rgba::hex(0xffffff);
inline constexpr Rgba cream = Rgba::hex(0xfff6e2);     // panel faces
inline constexpr Rgba paper = Rgba::hex(0xffe9c2);     // panel insets, rows
inline constexpr Rgba wood = Rgba::hex(0xd9823b);      // panel rims
inline constexpr Rgba woodDark = Rgba::hex(0x7a3b12);  // rim shadows, brown text
inline constexpr Rgba sky = Rgba::hex(0x4fc3f7);
inline constexpr Rgba skyDeep = Rgba::hex(0x1e6fc2);
inline constexpr Rgba navy = Rgba::hex(0x16305e);
inline constexpr Rgba night = Rgba::hex(0x241a4a);  // dark panels
inline constexpr Rgba grass = Rgba::hex(0x4caf50);  // positive buttons
inline constexpr Rgba grassDeep = Rgba::hex(0x2e7d32);
inline constexpr Rgba court = Rgba::hex(0x2f8f6a);  // court floor
inline constexpr Rgba orange = Rgba::hex(0xff9a1f);
inline constexpr Rgba orangeDeep = Rgba::hex(0xe65c12);
inline constexpr Rgba gold = Rgba::hex(0xffd23f);
inline constexpr Rgba goldDeep = Rgba::hex(0xd99a00);
inline constexpr Rgba red = Rgba::hex(0xe8423f);
inline constexpr Rgba redDeep = Rgba::hex(0xa81f2a);
inline constexpr Rgba purple = Rgba::hex(0x8e4ad8);
inline constexpr Rgba purpleDeep = Rgba::hex(0x5a2a9c);
inline constexpr Rgba grey = Rgba::hex(0x9aa1ad);
inline constexpr Rgba greyDeep = Rgba::hex(0x5f6673);
inline constexpr Rgba ice = Rgba::hex(0xa8e6ff);
inline constexpr Rgba shadow = Rgba::hex(0x000000, 0.28);
}  // namespace pal

}  // namespace assetgen
