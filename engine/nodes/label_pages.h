#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/nodes/shelf_packer.h"
#include "engine/nodes/texture2d.h"
#include "engine/text/true_type.h"

namespace engine {

// A text as `text::render` draws it, kept in a texture for the labels that show it. Made by
// LabelPages; immutable; its place in a page is given back when the last label holding it lets go.
class LabelPicture {
  public:
    struct Page;

    Texture2D* getTexture() const { return m_texture.get(); }
    // Where the picture is in its texture, in pixels from the top-left corner.
    const Rect& getRect() const { return m_rect; }

    LabelPicture(RefPtr<Texture2D> texture, const Rect& rect, std::shared_ptr<Page> page,
                 ShelfPacker::Spot spot);
    ~LabelPicture();
    LabelPicture(const LabelPicture&) = delete;
    LabelPicture& operator=(const LabelPicture&) = delete;

  private:
    RefPtr<Texture2D> m_texture;
    Rect m_rect;
    std::shared_ptr<Page> m_page;
    ShelfPacker::Spot m_spot;  // the corner of its place (border included) in the page
};

// The textures ("pages") that TrueType labels draw their text from. Each label used to draw from a
// texture of its own, so every label cost a texture switch and a draw call of its own; on a page,
// labels drawn one after another (or apart, with nothing overlapping between them) go in one batch.
//
// A text is drawn whole, exactly as a texture of its own would hold it, into a free place of a page
// of kPageSide x kPageSide pixels, with a one-pixel border that repeats its edge: filtering at its rim
// then reads what a texture of its own clamps to. A page's side is a power of two, so the corners'
// texture coordinates are exact: labels at their own size look as they did, pixel for pixel (scaled
// or turned, a filter weight now and then rounds the other way: one level of a channel). Labels
// with the same text and style share one picture. A picture wider than a page, or taller than
// kTallest, gets a texture of its own, as does every text when no page can be made.
//
// Pages belong to the renderer they were made on: once the director has another, new pictures go on
// new pages (pictures made before keep theirs while labels hold them). Pages no picture uses are
// dropped, but for one that waits for the next screen's text.
class LabelPages {
  public:
    static constexpr int kPageSide = 1024;
    static constexpr int kTallest = 256;

    static LabelPages* getInstance();
    static void destroyInstance();

    // The picture of `utf8` laid out in `style`; nullptr when there is nothing to draw (an empty
    // text, no font: `text::render` has said why).
    std::shared_ptr<const LabelPicture> picture(const std::string& utf8, const text::Style& style);

    // The pages in use for the director's renderer now.
    size_t pageCount() const { return m_pages.size(); }

  private:
    LabelPages() = default;
    ~LabelPages() = default;
    // A place for a `width` x `height` picture (border included) on a page, opening one if need be;
    // nullptr when there is none.
    std::shared_ptr<LabelPicture::Page> pageFor(int width, int height, ShelfPacker::Spot& spot);
    void dropIdlePages(const LabelPicture::Page* keep);

    static constexpr size_t kFirstSweep = 64;

    std::map<std::string, std::weak_ptr<const LabelPicture>> m_pictures;  // by text and style
    size_t m_sweepAt = kFirstSweep;
    std::vector<std::shared_ptr<LabelPicture::Page>> m_pages;
    uint64_t m_rendererSerial = 0;  // the renderer the pages are of
    bool m_pagesFailed = false;     // that renderer could not make one
};

}  // namespace engine
