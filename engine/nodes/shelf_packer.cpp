#include "engine/nodes/shelf_packer.h"

#include <climits>

namespace engine {

namespace {
// Rows open this much taller than asked at most (rounded up to it), so that the next text of the
// same font, a pixel taller or shorter, finds its row.
constexpr int kRowStep = 4;

// How much taller than a rectangle a row may be and still be the rectangle's while there is room
// to open one of its own height.
int tolerableWaste(int height) {
    return height / 2 + kRowStep;
}
}  // namespace

ShelfPacker::ShelfPacker(int width, int height) : m_width(width), m_height(height) {}

int ShelfPacker::runFor(const Shelf& shelf, int width) {
    for (size_t i = 0; i < shelf.free.size(); ++i)
        if (shelf.free[i].width >= width) return static_cast<int>(i);
    return -1;
}

ShelfPacker::Spot ShelfPacker::take(Shelf& shelf, int run, int width) {
    Run& r = shelf.free[static_cast<size_t>(run)];
    const Spot spot{r.x, shelf.y};
    r.x += width;
    r.width -= width;
    if (r.width == 0) shelf.free.erase(shelf.free.begin() + run);
    ++shelf.placed;
    return spot;
}

std::optional<ShelfPacker::Spot> ShelfPacker::place(int width, int height) {
    if (width <= 0 || height <= 0 || width > m_width || height > m_height) return std::nullopt;
    // The lowest row that takes it: without much waste first, then a new row, then any that fits.
    auto lowestRow = [&](int mostWaste) {
        int best = -1, bestRun = -1;
        for (size_t i = 0; i < m_shelves.size(); ++i) {
            const Shelf& s = m_shelves[i];
            if (s.height < height || s.height - height > mostWaste) continue;
            if (best >= 0 && s.height >= m_shelves[static_cast<size_t>(best)].height) continue;
            if (const int run = runFor(s, width); run >= 0) {
                best = static_cast<int>(i);
                bestRun = run;
            }
        }
        return std::make_pair(best, bestRun);
    };
    if (auto [row, run] = lowestRow(tolerableWaste(height)); row >= 0)
        return take(m_shelves[static_cast<size_t>(row)], run, width);

    const int top = m_shelves.empty() ? 0 : m_shelves.back().y + m_shelves.back().height;
    if (m_height - top >= height) {
        const int rounded = (height + kRowStep - 1) / kRowStep * kRowStep;
        m_shelves.push_back({top, rounded < m_height - top ? rounded : m_height - top, {{0, m_width}}});
        return take(m_shelves.back(), 0, width);
    }
    if (auto [row, run] = lowestRow(INT_MAX); row >= 0)
        return take(m_shelves[static_cast<size_t>(row)], run, width);
    return std::nullopt;
}

void ShelfPacker::remove(const Spot& spot, int width) {
    for (Shelf& s : m_shelves) {
        if (s.y != spot.y) continue;
        size_t at = 0;
        while (at < s.free.size() && s.free[at].x < spot.x) ++at;
        s.free.insert(s.free.begin() + static_cast<std::ptrdiff_t>(at), Run{spot.x, width});
        if (at + 1 < s.free.size() && s.free[at].x + s.free[at].width == s.free[at + 1].x) {
            s.free[at].width += s.free[at + 1].width;
            s.free.erase(s.free.begin() + static_cast<std::ptrdiff_t>(at + 1));
        }
        if (at > 0 && s.free[at - 1].x + s.free[at - 1].width == s.free[at].x) {
            s.free[at - 1].width += s.free[at].width;
            s.free.erase(s.free.begin() + static_cast<std::ptrdiff_t>(at));
        }
        --s.placed;
        break;
    }
    while (!m_shelves.empty() && m_shelves.back().placed == 0) m_shelves.pop_back();
}

}  // namespace engine
