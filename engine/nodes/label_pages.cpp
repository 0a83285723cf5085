/*
 * Draws each distinct text and style once for the labels that show it. picture() looks for a
 * living picture in the table, and otherwise rasterises the text into a free place of a shared
 * page or into a texture of its own. The table holds weak references, so the labels decide how
 * long a picture lives, while a picture keeps its page alive. When a picture goes, its place
 * returns to the page's packer, at once or after a later flush if the renderer still has that
 * texture queued.
 */
#include "engine/nodes/label_pages.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "engine/base/log.h"
#include "engine/core/director.h"

namespace engine {

namespace {

LabelPages* g_instance = nullptr;

// The texts a picture stands for: the same text in the same style draws the same pixels.
std::string keyOf(const std::string& utf8, const text::Style& style) {
    // The length of the font name leads the key so that a "|" in a name or text cannot make two
    // keys equal: font "a" with text "b|c" and font "a|b" with text "c" differ by 1 and 3. Nine
    // significant digits are enough to tell any two floats apart.
    char head[128];
    std::snprintf(head, sizeof head, "%zu:%.9g,%.9g,%.9g,%d,%d|", style.fontName.size(),
                  double(style.fontSize), double(style.dimensions.width), double(style.dimensions.height),
                  int(style.hAlign), int(style.vAlign));
    return head + style.fontName + "|" + utf8;
}

// The bitmap with a one-pixel border around it that repeats its outermost pixels (corners too).
std::vector<uint8_t> framed(const text::Bitmap& b) {
    const int w = b.width + 2, h = b.height + 2;
    std::vector<uint8_t> out(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        // For a bitmap 10 rows high, output rows 0 and 1 both read source row 0, and rows 10 and
        // 11 both read row 9. The bitmap must have at least one pixel, which picture() checks
        // before calling.
        const int sy = std::clamp(y - 1, 0, b.height - 1);
        const uint8_t* src = &b.rgba[size_t(sy) * b.width * 4];
        uint8_t* dst = &out[size_t(y) * w * 4];
        std::memcpy(dst, src, 4);
        std::memcpy(dst + 4, src, size_t(b.width) * 4);
        std::memcpy(dst + size_t(w - 1) * 4, src + size_t(b.width - 1) * 4, 4);
    }
    return out;
}

}  // namespace

// Owned jointly by the list in LabelPages and the pictures placed on it, so a page taken off the
// list lasts until its last picture is gone.
struct LabelPicture::Page {
    RefPtr<Texture2D> texture;
    uint64_t rendererSerial = 0;
    ShelfPacker packer{LabelPages::kPageSide, LabelPages::kPageSide};
    // Places given back while geometry showing them still waited in the renderer's batches: they
    // stay taken until the renderer has drawn those, or a new text there would show in their place.
    struct Leaving {
        ShelfPacker::Spot spot;
        int width;
        size_t flushes;  // the renderer's count when it was given back
    };
    std::vector<Leaving> leaving;

    // The renderer the page is of, while it is the director's.
    Renderer* renderer() const {
        // Gives nullptr when the director, its renderer or the matching serial is missing; places
        // on such a page are then freed without waiting for a flush.
        Director* d = Director::peekInstance();
        Renderer* r = d ? d->getRenderer() : nullptr;
        return r && r->serial() == rendererSerial ? r : nullptr;
    }
    void giveBack(const ShelfPacker::Spot& spot, int width) {
        if (Renderer* r = renderer(); r && r->isQueued(texture->getName()))
            leaving.push_back({spot, width, r->flushes()});
        else
            packer.remove(spot, width);
    }
    void settle() {
        // A place given back at flush count 7 stays taken while the count reads 7 and is freed
        // once it differs. The place must still be in the packer until then, so remove is called
        // once for each, here or in giveBack.
        const Renderer* r = renderer();
        std::erase_if(leaving, [&](const Leaving& l) {
            if (r && r->flushes() == l.flushes) return false;
            packer.remove(l.spot, l.width);
            return true;
        });
    }
    bool idle() {
        // Places still waiting for a flush count as taken, so a page with queued geometry is not
        // idle.
        settle();
        return packer.empty();
    }
};

LabelPicture::LabelPicture(RefPtr<Texture2D> texture, const Rect& rect, std::shared_ptr<Page> page,
                           ShelfPacker::Spot spot)
    : m_texture(std::move(texture)), m_rect(rect), m_page(std::move(page)), m_spot(spot) {}

LabelPicture::~LabelPicture() {
    // The rect leaves the border out, so 2 is added to get back the width that was placed. A
    // picture with its own texture has no page and nothing to return.
    if (m_page) m_page->giveBack(m_spot, static_cast<int>(m_rect.size.width) + 2);
}

LabelPages* LabelPages::getInstance() {
    if (!g_instance) g_instance = new LabelPages();
    return g_instance;
}

void LabelPages::destroyInstance() {
    // Pictures that labels still hold stay valid: they own their page, and giving a place back
    // does not go through this instance.
    delete g_instance;
    g_instance = nullptr;
}

std::shared_ptr<const LabelPicture> LabelPages::picture(const std::string& utf8, const text::Style& style) {
    const Renderer* renderer = Director::getInstance()->getRenderer();
    // Clearing the failure flag gives a new renderer its own chance to make pages.
    if (const uint64_t serial = renderer ? renderer->serial() : 0; serial != m_rendererSerial) {
        m_pictures.clear();
        m_pages.clear();
        m_rendererSerial = serial;
        m_pagesFailed = false;
    }
    const std::string key = keyOf(utf8, style);
    // An entry whose picture has expired counts as missing and is overwritten below under the same
    // key.
    if (auto it = m_pictures.find(key); it != m_pictures.end())
        if (std::shared_ptr<const LabelPicture> shown = it->second.lock()) return shown;

    text::Bitmap bitmap;
    if (!text::render(utf8, style, bitmap) || bitmap.width <= 0 || bitmap.height <= 0) return nullptr;
    const float bw = static_cast<float>(bitmap.width), bh = static_cast<float>(bitmap.height);
    std::shared_ptr<const LabelPicture> made;
    ShelfPacker::Spot spot;
    const int w = bitmap.width + 2, h = bitmap.height + 2;
    // The width is tested with its border and the height without: a bitmap may be up to 1022
    // pixels wide and 256 high, the latter taking 258 on the page.
    if (w <= kPageSide && bitmap.height <= kTallest)
        if (std::shared_ptr<LabelPicture::Page> page = pageFor(w, h, spot)) {
            if (page->texture->updatePixels(spot.x, spot.y, w, h, framed(bitmap).data())) {
                made = std::make_shared<LabelPicture>(
                    page->texture, Rect{float(spot.x + 1), float(spot.y + 1), bw, bh}, page, spot);
            } else {
                // Nothing has been drawn from this place yet, so it goes straight back to the
                // packer without waiting for a flush.
                page->packer.remove(spot, w);
                log("label pages: the renderer cannot change a page; labels draw from textures of their own");
                m_pagesFailed = true;
                m_pages.clear();
            }
        }
    if (!made) {
        Texture2D* own = Texture2D::createWithPixels(bitmap.rgba.data(), bitmap.width, bitmap.height);
        if (!own) return nullptr;
        made = std::make_shared<LabelPicture>(RefPtr<Texture2D>(own), Rect{0.f, 0.f, bw, bh}, nullptr, spot);
    }
    // Texts no label shows any more leave their entries behind; they go in sweeps, each after the
    // table has doubled, so a text changing every frame costs nothing extra on the whole.
    m_pictures[key] = made;
    // With 50 pictures alive after a sweep the next comes at 100 entries; with 10 alive it comes
    // at 64. The new picture survives its own sweep because made still holds it.
    if (m_pictures.size() >= m_sweepAt) {
        std::erase_if(m_pictures, [](const auto& entry) { return entry.second.expired(); });
        m_sweepAt = std::max<size_t>(kFirstSweep, 2 * m_pictures.size());
    }
    return made;
}

std::shared_ptr<LabelPicture::Page> LabelPages::pageFor(int width, int height, ShelfPacker::Spot& spot) {
    if (m_pagesFailed) return nullptr;
    std::shared_ptr<LabelPicture::Page> found;
    for (const auto& page : m_pages) {
        // Settling first lets places whose geometry has been flushed be reused before another page
        // is opened.
        page->settle();
        if (std::optional<ShelfPacker::Spot> s = page->packer.place(width, height)) {
            spot = *s;
            found = page;
            break;
        }
    }
    if (!found) {
        Texture2D* texture = Texture2D::createWithPixels(nullptr, kPageSide, kPageSide);
        if (!texture) {
            log("label pages: cannot make a page of %d x %d; labels draw from textures of their own",
                kPageSide, kPageSide);
            m_pagesFailed = true;
            return nullptr;
        }
        found = std::make_shared<LabelPicture::Page>();
        found->texture = RefPtr<Texture2D>(texture);
        found->rendererSerial = m_rendererSerial;
        m_pages.push_back(found);
        std::optional<ShelfPacker::Spot> s = found->packer.place(width, height);
        if (!s) return nullptr;  // cannot happen: the caller checked the size
        spot = *s;
    }
    dropIdlePages(found.get());
    return found;
}

void LabelPages::dropIdlePages(const LabelPicture::Page* keep) {
    bool keptOne = false;
    std::erase_if(m_pages, [&](const std::shared_ptr<LabelPicture::Page>& page) {
        // The first idle page other than keep stays as the spare and later ones go. The flag is
        // captured by reference, so it holds even if the algorithm copies the predicate.
        if (page.get() == keep || !page->idle()) return false;
        const bool drop = keptOne;
        keptOne = true;
        return drop;
    });
}

}  // namespace engine
