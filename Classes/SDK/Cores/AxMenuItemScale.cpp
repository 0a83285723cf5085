/*
 * Builds a menu item around a single child image and rescales that image on press and release.
 * Both create() overloads end in the same init(), the short one with no target or handler.
 */
#include "SDK/Cores/AxMenuItemScale.h"

#include "engine/base/log.h"

AxMenuItemScale* AxMenuItemScale::create(engine::Sprite* image, engine::Ref* target,
                                         engine::SEL_MenuHandler handler, bool shrink) {
    return engine::createAutoreleased<AxMenuItemScale>(image, target, handler, shrink);
}

AxMenuItemScale* AxMenuItemScale::create(engine::Sprite* image, bool shrink) {
    return create(image, nullptr, nullptr, shrink);
}

bool AxMenuItemScale::init(engine::Sprite* image, engine::Ref* target, engine::SEL_MenuHandler handler,
                           bool shrink) {
    if (!engine::MenuItem::init(target, handler)) return false;
    ENGINE_ASSERT(image != nullptr, "The MenuItem BackGround don't be null");
    if (!image) return false;
    m_pImage = image;
    const engine::Size size = image->getContentSize();
    setContentSize(size);
    // The image sits at the middle of the item.
    image->setPosition(size.width / 2.f, size.height / 2.f);
    addChild(image);
    m_fPressScale = shrink ? 0.9f : 1.1f;
    return true;
}

// Only the child image is scaled, so the item's own content size stays the same during a press.
void AxMenuItemScale::selected() {
    engine::MenuItem::selected();
    m_pImage->setScale(m_fPressScale);
}

void AxMenuItemScale::unselected() {
    m_pImage->setScale(1.f);
    engine::MenuItem::unselected();
}
