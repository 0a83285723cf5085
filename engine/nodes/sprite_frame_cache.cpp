/*
 * Fills a map of sprite frames from sheet frame lists and hands the frames out by name. Loading a
 * file goes through addSheet, which reads the list, gets its texture from TextureCache and passes
 * both to addSpriteFramesWithDictionary; that parses the entries by format, drops unusable ones
 * and stores the rest. A second map records the names a sheet added, which serves both to skip
 * sheets already loaded and to remove a sheet's frames. When frames are removed, the sheets that
 * listed them are forgotten too, so they can be loaded again.
 */
#include "engine/nodes/sprite_frame_cache.h"

#include <cmath>
#include <cstdlib>

#include "engine/base/log.h"
#include "engine/nodes/asset_folder.h"
#include "engine/nodes/texture_cache.h"
#include "engine/platform/file_utils.h"

namespace engine {

namespace {

SpriteFrameCache* g_instance = nullptr;

// The numbers of "{{x,y},{w,h}}", "{x,y}" or "{w,h}", in order.
std::vector<float> numbersOf(const std::string& s) {
    std::vector<float> out;
    const char* p = s.c_str();
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            const float v = std::strtof(p, &end);
            // A lone sign or dot is not a number and strtof does not move past it; without this
            // step the loop would stay on it forever.
            if (end == p) {
                ++p;
                continue;
            }
            out.push_back(v);
            p = end;
        } else {
            ++p;
        }
    }
    return out;
}

Rect rectOf(const Value& v) {
    auto n = numbersOf(v.asString());
    // Fewer than four numbers give a default rectangle rather than a partly filled one; extra
    // numbers are ignored.
    return n.size() >= 4 ? Rect{n[0], n[1], n[2], n[3]} : Rect{};
}

Vec2 pointOf(const Value& v) {
    auto n = numbersOf(v.asString());
    return n.size() >= 2 ? Vec2{n[0], n[1]} : Vec2{};
}

Size sizeOf(const Value& v) {
    auto n = numbersOf(v.asString());
    return n.size() >= 2 ? Size{n[0], n[1]} : Size{};
}

bool finite(float a, float b) {
    return std::isfinite(a) && std::isfinite(b);
}

// A rotated frame was turned a quarter in the atlas: it covers rect.height x rect.width pixels there.
bool insideTexture(const Rect& rect, bool rotated, const Size& texture) {
    // Example: a 30 x 40 picture at (70, 0) fits a 100 x 100 texture unrotated, ending exactly at
    // 100, but rotated it is 40 pixels wide there and would end at 110.
    const float w = rotated ? rect.size.height : rect.size.width;
    const float h = rotated ? rect.size.width : rect.size.height;
    return rect.origin.x >= 0.f && rect.origin.y >= 0.f && rect.origin.x + w <= texture.width &&
           rect.origin.y + h <= texture.height;
}

const Value& field(const ValueMap& m, const char* key) {
    // Callers get a reference, so the value standing for a missing key is static and outlives the
    // call.
    static const Value kNull;
    auto it = m.find(key);
    return it == m.end() ? kNull : it->second;
}

// The texture a frame list names in its metadata, or the list's own name with ".png".
std::string textureFileOf(const std::string& plist, const ValueMap& dict) {
    const ValueMap& meta = field(dict, "metadata").asValueMap();
    const std::string named = field(meta, "textureFileName").asString();
    if (!named.empty()) return fileBeside(folderOf(plist), named);
    // "ui/shop.plist" gives "ui/shop.png"; a name without a dot just gets ".png" appended.
    const size_t dot = plist.find_last_of('.');
    return (dot == std::string::npos ? plist : plist.substr(0, dot)) + ".png";
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (!g_instance) g_instance = new SpriteFrameCache();
    return g_instance;
}

void SpriteFrameCache::destroyInstance() {
    delete g_instance;
    g_instance = nullptr;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return m_sheets.count(plist) > 0;
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    addSheet(plist, nullptr);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    addSheet(plist, &textureFile);
}

void SpriteFrameCache::addSheet(const std::string& plist, const std::string* textureFile) {
    // A sheet is recorded only after its entries have been gone through, so one that failed for
    // its list, texture or format is tried again on the next call.
    if (isSpriteFramesWithFileLoaded(plist)) return;
    const ValueMap dict = FileUtils::getInstance()->getValueMapFromFile(plist);
    if (dict.empty()) {
        logWarning("SpriteFrameCache: no frame list in \"%s\"", plist.c_str());
        return;
    }
    Texture2D* tex =
        TextureCache::getInstance()->addImage(textureFile ? *textureFile : textureFileOf(plist, dict));
    if (!tex) {
        logWarning("SpriteFrameCache: no texture for \"%s\"", plist.c_str());
        return;
    }
    addSpriteFramesWithDictionary(dict, tex, plist);
}

void SpriteFrameCache::addSpriteFramesWithDictionary(const ValueMap& dict, Texture2D* texture,
                                                     const std::string& plist) {
    if (!texture) return;
    const ValueMap& frames = field(dict, "frames").asValueMap();
    const ValueMap& meta = field(dict, "metadata").asValueMap();
    const int format = field(meta, "format").asInt();
    if (format < 0 || format > 3) {
        logWarning("SpriteFrameCache: \"%s\" has frame format %d, which is not supported", plist.c_str(),
                   format);
        return;
    }
    // Only names this call really put into the cache. Names an earlier sheet already held stay
    // out, so removing this sheet does not take that sheet's frames away.
    std::vector<std::string> added;
    for (const auto& [name, entry] : frames) {
        const ValueMap& f = entry.asValueMap();
        Rect rect;
        Vec2 offset;
        Size original;
        bool rotated = false;
        std::vector<std::string> aliases;
        if (format == 0) {
            rect = Rect{field(f, "x").asFloat(), field(f, "y").asFloat(), field(f, "width").asFloat(),
                        field(f, "height").asFloat()};
            offset = Vec2{field(f, "offsetX").asFloat(), field(f, "offsetY").asFloat()};
            // The sign of the original size is dropped: -64 counts as 64.
            original = Size{std::fabs(field(f, "originalWidth").asFloat()),
                            std::fabs(field(f, "originalHeight").asFloat())};
        } else if (format == 3) {
            const Size spriteSize = sizeOf(field(f, "spriteSize"));
            const Rect textureRect = rectOf(field(f, "textureRect"));
            // Only the corner of textureRect is used. The size comes from spriteSize, taken as the
            // picture's unrotated width and height.
            rect = Rect{textureRect.origin, spriteSize};
            offset = pointOf(field(f, "spriteOffset"));
            original = sizeOf(field(f, "spriteSourceSize"));
            rotated = field(f, "textureRotated").asBool();
            for (const Value& a : field(f, "aliases").asValueVector()) aliases.push_back(a.asString());
        } else {
            rect = rectOf(field(f, "frame"));
            offset = pointOf(field(f, "offset"));
            original = sizeOf(field(f, "sourceSize"));
            // Format 1 has no rotation, so a "rotated" key in such a list is ignored.
            rotated = format == 2 && field(f, "rotated").asBool();
        }
        // strtof turns text such as "1e999" or "-inf" into an infinity. The offset gets no other
        // check further down, so such numbers have to be stopped here.
        if (!finite(rect.origin.x, rect.origin.y) || !finite(rect.size.width, rect.size.height) ||
            !finite(offset.x, offset.y) || !finite(original.width, original.height)) {
            log("SpriteFrameCache: frame \"%s\" of \"%s\" has a number that is not finite; skipped",
                name.c_str(), plist.c_str());
            continue;
        }
        // Without a usable original size the kept part counts as the whole picture, so a 30 x 40
        // frame gets an original size of 30 x 40.
        if (original.width <= 0.f || original.height <= 0.f) original = rect.size;
        if (rect.size.width <= 0.f || rect.size.height <= 0.f) {
            logWarning("SpriteFrameCache: frame \"%s\" of \"%s\" has no size; skipped", name.c_str(),
                       plist.c_str());
            continue;
        }
        if (!insideTexture(rect, rotated, texture->getContentSize())) {
            log("SpriteFrameCache: frame \"%s\" of \"%s\" lies outside its %d x %d texture; skipped",
                name.c_str(), plist.c_str(), texture->getPixelsWide(), texture->getPixelsHigh());
            continue;
        }
        // The name and its aliases share this one frame object, and each map entry holds its own
        // reference to it.
        SpriteFrame* frame = SpriteFrame::createWithTexture(texture, rect, rotated, offset, original);
        // A name some earlier sheet already holds keeps that sheet's picture: screens load their
        // sheets in an order that puts the picture they mean first (the match's in-hand racket
        // before the shop's racket of the same name).
        auto keep = [&](const std::string& key) {
            // emplace leaves an existing entry alone and reports false, which is how the first
            // sheet wins.
            if (!m_frames.emplace(key, RefPtr<SpriteFrame>(frame)).second) return;
            added.push_back(key);
        };
        keep(name);
        for (const std::string& alias : aliases) keep(alias);
    }
    // A sheet whose entries were all skipped is still recorded, with an empty list, and is not
    // read again. With an empty plist name nothing is recorded, so those frames belong to no
    // sheet.
    if (!plist.empty()) m_sheets[plist] = std::move(added);
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    // Unlike the frames of a sheet, a frame added here replaces the one already under that name. A
    // null frame is ignored.
    if (frame) m_frames[name] = RefPtr<SpriteFrame>(frame);
}

SpriteFrame* SpriteFrameCache::findSpriteFrame(const std::string& name) const {
    auto it = m_frames.find(name);
    return it == m_frames.end() ? nullptr : it->second.get();
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    SpriteFrame* f = findSpriteFrame(name);
    if (!f) logWarning("SpriteFrameCache: frame \"%s\" not found", name.c_str());
    return f;
}

void SpriteFrameCache::forgetSheetsOf(const std::set<std::string>& removed) {
    // A sheet that lost frames must be read again when it is next added.
    for (auto it = m_sheets.begin(); it != m_sheets.end();) {
        bool touched = false;
        // One lost name is enough to forget the sheet. Its other frames stay in the cache, and
        // adding the sheet again only fills the gaps, because names still present are kept.
        for (const std::string& n : it->second) touched = touched || removed.count(n);
        it = touched ? m_sheets.erase(it) : std::next(it);
    }
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    // The sheets are searched only when a frame was really erased; an unknown name changes
    // nothing.
    if (m_frames.erase(name)) forgetSheetsOf({name});
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    std::vector<std::string> names;
    auto sheet = m_sheets.find(plist);
    if (sheet != m_sheets.end()) {
        // The names are copied first, because erasing the entry destroys the list they are in.
        names = sheet->second;
        m_sheets.erase(sheet);
    } else {
        // A sheet that was never recorded, or was forgotten after losing a frame, has no stored
        // list, so the names come from the file again.
        const ValueMap dict = FileUtils::getInstance()->getValueMapFromFile(plist);
        for (const auto& [name, entry] : field(dict, "frames").asValueMap()) names.push_back(name);
    }
    std::set<std::string> removed;
    for (const std::string& n : names)
        if (m_frames.erase(n)) removed.insert(n);
    forgetSheetsOf(removed);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    std::set<std::string> removed;
    for (auto it = m_frames.begin(); it != m_frames.end();) {
        // A count of 1 means the cache's own reference is the only one left.
        if (it->second->getReferenceCount() == 1) {
            removed.insert(it->first);
            it = m_frames.erase(it);
        } else {
            ++it;
        }
    }
    forgetSheetsOf(removed);
}

void SpriteFrameCache::removeSpriteFrames() {
    // Both maps have to go together: a sheet left in m_sheets would count as loaded, and adding it
    // again would bring no frames back.
    m_frames.clear();
    m_sheets.clear();
}

}  // namespace engine
