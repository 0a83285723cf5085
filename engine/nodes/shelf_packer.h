#pragma once

#include <optional>
#include <vector>

namespace engine {

// Places rectangles in an area of a fixed size and takes them back, so that one texture can hold
// many small pictures that come and go. Rectangles go in rows ("shelves") stacked from the top; a row
// is as tall as the first rectangle that opened it (rounded up a little, so that later ones of about
// the same height fit), and holds rectangles side by side. A rectangle taken back leaves a gap that
// later ones of the row may fill; the bottom rows, once empty, are closed, so their height serves
// any rectangle again.
class ShelfPacker {
  public:
    struct Spot {
        int x = 0, y = 0;  // the top-left corner, from the area's top-left
    };

    ShelfPacker(int width, int height);

    // Where a `width` x `height` rectangle goes; nullopt when there is no room for it (or it is empty).
    std::optional<Spot> place(int width, int height);
    // Gives back a rectangle that `place` gave, with the width it was asked for.
    void remove(const Spot& spot, int width);

    // True when no rectangle is placed.
    bool empty() const { return m_shelves.empty(); }
    int width() const { return m_width; }
    int height() const { return m_height; }

  private:
    struct Run {
        int x, width;
    };
    struct Shelf {
        int y, height;
        std::vector<Run> free;  // by x, never touching one another
        int placed = 0;
    };
    // A run of `shelf` at least `width` wide, or -1.
    static int runFor(const Shelf& shelf, int width);
    static Spot take(Shelf& shelf, int run, int width);

    int m_width, m_height;
    std::vector<Shelf> m_shelves;  // top to bottom, each starting where the one above ends
};

}  // namespace engine
