/*
 * Builds a dressed figure out of separate sprites, one slot per equipment type, from the items
 * stored as worn in AxPublicData. The setters each replace one sprite through makePart, which
 * places it relative to the node's centre, so the node needs its size before the first part is
 * made. After that updatePlayer can change the pictures in place without rebuilding.
 */
#include "Scenes/Player/AxPlayerView.h"

#include <cstdio>

#include "Data/AxPublicData.h"
#include "SDK/Cores/AxGameUtils.h"
#include "engine/nodes/sprite.h"
#include "engine/nodes/sprite_frame_cache.h"

namespace {

// Picture formats by equipment type.
constexpr const char* kPictureFormats[kEquipTypeCount] = {"h%04d.png", "c%04d.png",      "p%04d.png",
                                                          "s%04d.png", "racket%04d.png", "body%04d.png"};

}  // namespace

AxPlayerView* AxPlayerView::create() {
    return engine::createAutoreleased<AxPlayerView>();
}

std::string AxPlayerView::pictureName(int type, int index) {
    if (type < 0 || type >= kEquipTypeCount) return "";
    char name[32];
    std::snprintf(name, sizeof name, kPictureFormats[type], index);
    return name;
}

bool AxPlayerView::init() {
    if (!Node::init()) return false;
    // The hidden picture is there to lend its size to the node; it has to come before showPlayer,
    // because makePart reads that size.
    if (engine::Sprite* reference = AxGameUtils::createSprite("equiprolebg.png")) {
        const engine::Size size = reference->getContentSize();
        reference->setPosition(size.width / 2.f, size.height / 2.f);
        reference->setVisible(false);
        addChild(reference);
        setContentSize(size);
    }
    setAnchorPoint({0.5f, 0.5f});
    ignoreAnchorPointForPosition(false);
    showPlayer();
    return true;
}

// The body goes first so that clothes, pants and shoes, which share its z order 0, are added after
// it. Racket (5) and hat (6) have higher z orders of their own.
void AxPlayerView::showPlayer() {
    AxPublicData* data = AxPublicData::instance();
    setBody(data->getCheckedEquip(true, kEquipHero));
    setClothes(data->getCheckedEquip(true, kEquipClothes));
    setHat(data->getCheckedEquip(true, kEquipHat));
    setPants(data->getCheckedEquip(true, kEquipPants));
    setShoes(data->getCheckedEquip(true, kEquipShoes));
    setRacket(data->getCheckedEquip(true, kEquipRacket));
}

// The old part goes first, so if the new picture can't be made the slot stays null and that part
// is missing from the figure. On a 200 by 300 stage the hat's offset (-3, 85) puts it at (97,
// 235).
engine::Sprite* AxPlayerView::makePart(int type, int index, float dx, float dy, int zOrder,
                                       bool fromCacheOnly) {
    if (m_parts[type]) {
        m_parts[type]->removeFromParentAndCleanup(true);
        m_parts[type] = nullptr;
    }
    const std::string name = pictureName(type, index);
    engine::Sprite* part =
        fromCacheOnly ? engine::Sprite::createWithSpriteFrameName(name) : AxGameUtils::createSprite(name);
    if (!part) return nullptr;
    const engine::Size size = getContentSize();
    part->setPosition(size.width / 2.f + dx, size.height / 2.f + dy);
    addChild(part, zOrder);
    m_parts[type] = part;
    return part;
}

void AxPlayerView::setBody(int index) {
    makePart(kEquipHero, index, 0.f, 30.f, 0, false);
}
void AxPlayerView::setClothes(int index) {
    makePart(kEquipClothes, index, -3.f, -7.f, 0, false);
}
void AxPlayerView::setHat(int index) {
    makePart(kEquipHat, index, -3.f, 85.f, 6, false);
}
void AxPlayerView::setPants(int index) {
    makePart(kEquipPants, index, -2.f, -26.f, 0, true);
}
void AxPlayerView::setShoes(int index) {
    makePart(kEquipShoes, index, -8.f, -65.f, 0, false);
}
void AxPlayerView::setRacket(int index) {
    if (engine::Sprite* racket = makePart(kEquipRacket, index, -48.f, -12.f, 5, false)) {
        racket->setScaleX(-1.f);
        racket->setRotation(-30.f);
    }
}

// An empty slot is skipped, not rebuilt, and a part whose new picture is not in the frame cache
// keeps the old one. The sprites stay the same objects, so the racket keeps its mirroring and
// tilt.
void AxPlayerView::updatePlayer() {
    AxPublicData* data = AxPublicData::instance();
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (int type = 0; type < kEquipTypeCount; ++type) {
        if (!m_parts[type]) continue;
        if (engine::SpriteFrame* frame =
                frames->getSpriteFrameByName(pictureName(type, data->getCheckedEquip(true, type))))
            m_parts[type]->setDisplayFrame(frame);
    }
}

engine::Sprite* AxPlayerView::getPart(int type) const {
    return type >= 0 && type < kEquipTypeCount ? m_parts[type] : nullptr;
}
