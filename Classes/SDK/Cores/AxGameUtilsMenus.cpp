/*
 * Builds menu items from sprites or picture names through layers of overloads. The name versions
 * turn names into sprites and pass them on; the sprite versions fill in the images they lack with
 * null until one function creates the item. Each finished item then goes through addToMenu, which
 * sets its scale and attaches it. A missing picture travels along this path as a null pointer, so
 * most steps pass it on without a check of their own. No state is kept between calls.
 */
#include "SDK/Cores/AxGameUtils.h"
#include "SDK/Cores/AxMenuItemScale.h"
#include "engine/nodes/sprite.h"
#include "engine/ui/menu.h"

void AxGameUtils::addToMenu(engine::MenuItem* item, engine::Menu* menu, float scale) {
    // Creation results come here unchecked, so this test is what lets the factories hand back null
    // without touching the menu.
    if (!item) return;
    item->setScale(scale);
    // Without a menu the item is still scaled and returned, but it has no parent; the caller has
    // to attach it.
    if (menu) menu->addChild(item);
}

engine::Sprite* AxGameUtils::centredOn(engine::Sprite* background, engine::Sprite* icon) {
    // A missing icon leaves the plain background. A missing background gives null even when the
    // icon was found, and the item built from it then lacks that image.
    if (!background || !icon) return background;
    const engine::Size size = background->getContentSize();
    // The icon becomes a child, so its position counts in the background's own space: on a 200 x
    // 80 background it is placed at (100, 40), wherever the button itself stands.
    icon->setPosition(size.width / 2.f, size.height / 2.f);
    background->addChild(icon);
    return background;
}

engine::Sprite* AxGameUtils::frameSprite(const char* name) {
    // Unlike createSprite this looks at loaded sheet frames alone, with no fallback to a texture
    // or image file, and a null name quietly gives null instead of hitting an assert. The sheet
    // must therefore be loaded before the button is made.
    return name ? engine::Sprite::createWithSpriteFrameName(name) : nullptr;
}

engine::MenuItemSprite* AxGameUtils::createMenuItemSprite(engine::Sprite* normal, engine::Sprite* selected,
                                                          engine::Sprite* disabled, engine::Ref* target,
                                                          engine::SEL_MenuHandler handler, engine::Menu* menu,
                                                          float scale) {
    // The sprite overloads below all end in this call, so a change here reaches every
    // MenuItemSprite button except the two states inside a toggle.
    engine::MenuItemSprite* item =
        engine::MenuItemSprite::create(normal, selected, disabled, target, handler);
    addToMenu(item, menu, scale);
    return item;
}

engine::MenuItemSprite* AxGameUtils::createMenuItemSprite(const char* normal, const char* selected,
                                                          const char* disabled, engine::Ref* target,
                                                          engine::SEL_MenuHandler handler, engine::Menu* menu,
                                                          float scale) {
    // Each name goes through createSprite, which asserts on null. A button without a disabled
    // picture should use a shorter overload rather than pass null for the name.
    return createMenuItemSprite(createSprite(normal), createSprite(selected), createSprite(disabled), target,
                                handler, menu, scale);
}

engine::MenuItemSprite* AxGameUtils::createMenuItemSprite(engine::Sprite* normal, engine::Sprite* selected,
                                                          engine::Ref* target,
                                                          engine::SEL_MenuHandler handler, engine::Menu* menu,
                                                          float scale) {
    // The null stands for the disabled image. The overload with two backgrounds and two icons also
    // takes seven arguments, but its fourth is a Sprite; the Ref target in that place selects the
    // three-image version.
    return createMenuItemSprite(normal, selected, nullptr, target, handler, menu, scale);
}

engine::MenuItemSprite* AxGameUtils::createMenuItemSprite(const char* normal, const char* selected,
                                                          engine::Ref* target,
                                                          engine::SEL_MenuHandler handler, engine::Menu* menu,
                                                          float scale) {
    return createMenuItemSprite(createSprite(normal), createSprite(selected), target, handler, menu, scale);
}

engine::MenuItemSprite* AxGameUtils::createMenuItemSprite(engine::Sprite* normal, engine::Ref* target,
                                                          engine::SEL_MenuHandler handler, engine::Menu* menu,
                                                          float scale) {
    // Both nulls would fit a name as well as a sprite; the type of the first argument is what
    // picks the sprite overload.
    return createMenuItemSprite(normal, nullptr, nullptr, target, handler, menu, scale);
}

engine::MenuItemSprite* AxGameUtils::createMenuItemSprite(const char* normal, engine::Ref* target,
                                                          engine::SEL_MenuHandler handler, engine::Menu* menu,
                                                          float scale) {
    return createMenuItemSprite(createSprite(normal), target, handler, menu, scale);
}

engine::MenuItemSprite* AxGameUtils::createMenuItemSprite(
    engine::Sprite* normalBackground, engine::Sprite* normalIcon, engine::Sprite* selectedBackground,
    engine::Sprite* selectedIcon, engine::Ref* target, engine::SEL_MenuHandler handler, engine::Menu* menu) {
    // The icons are attached before the item is created, so the item sees just two pictures and
    // needs to know nothing about icons.
    engine::Sprite* normal = centredOn(normalBackground, normalIcon);
    engine::Sprite* selected = centredOn(selectedBackground, selectedIcon);
    // This form has no scale parameter, so the item keeps its natural size.
    return createMenuItemSprite(normal, selected, nullptr, target, handler, menu, 1.f);
}

engine::MenuItemSprite* AxGameUtils::createMenuItemSprite(
    const char* normalBackground, const char* normalIcon, const char* selectedBackground,
    const char* selectedIcon, engine::Ref* target, engine::SEL_MenuHandler handler, engine::Menu* menu) {
    // A null icon name is allowed here and leaves that background bare, because frameSprite and
    // centredOn both let null through.
    return createMenuItemSprite(frameSprite(normalBackground), frameSprite(normalIcon),
                                frameSprite(selectedBackground), frameSprite(selectedIcon), target, handler,
                                menu);
}

AxMenuItemScale* AxGameUtils::createMenuItemScale(engine::Sprite* image, engine::Ref* target,
                                                  engine::SEL_MenuHandler handler, engine::Menu* menu,
                                                  float scale, bool shrink) {
    AxMenuItemScale* item = AxMenuItemScale::create(image, target, handler, shrink);
    // The scale is set after creation, as for the other items, so create itself is not told about
    // it.
    addToMenu(item, menu, scale);
    return item;
}

AxMenuItemScale* AxGameUtils::createMenuItemScale(const char* image, engine::Ref* target,
                                                  engine::SEL_MenuHandler handler, engine::Menu* menu,
                                                  float scale, bool shrink) {
    return createMenuItemScale(createSprite(image), target, handler, menu, scale, shrink);
}

engine::MenuItemToggle* AxGameUtils::createMenuItemToggle(engine::Sprite* first, engine::Sprite* second,
                                                          engine::Ref* target,
                                                          engine::SEL_MenuHandler handler, engine::Menu* menu,
                                                          float scale, bool showFirst) {
    // A picture can have one parent only, so each state is a one-image item: it looks the same
    // pressed and released, as an item with the image as both looks would.
    engine::MenuItemSprite* one =
        first ? engine::MenuItemSprite::create(first, nullptr, nullptr, nullptr) : nullptr;
    // Apart from the image only nulls are passed, so a state has no target or handler of its own;
    // the caller's pair goes to the toggle.
    engine::MenuItemSprite* two =
        second ? engine::MenuItemSprite::create(second, nullptr, nullptr, nullptr) : nullptr;
    // A toggle needs both pictures. If either is missing nothing has been added to the menu yet,
    // so the caller gets null and the menu is unchanged.
    if (!one || !two) return nullptr;
    engine::MenuItemToggle* toggle = engine::MenuItemToggle::createWithTarget(target, handler, {one, two});
    if (!toggle) return nullptr;
    // The index follows the order of the list above: 0 is the first picture, 1 the second.
    toggle->setSelectedIndex(showFirst ? 0 : 1);
    addToMenu(toggle, menu, scale);
    return toggle;
}

engine::MenuItemToggle* AxGameUtils::createMenuItemToggle(const char* first, const char* second,
                                                          engine::Ref* target,
                                                          engine::SEL_MenuHandler handler, engine::Menu* menu,
                                                          float scale, bool showFirst) {
    return createMenuItemToggle(createSprite(first), createSprite(second), target, handler, menu, scale,
                                showFirst);
}

engine::MenuItemToggle* AxGameUtils::createMenuItemToggle(const char* firstBackground, const char* firstIcon,
                                                          const char* secondBackground,
                                                          const char* secondIcon, engine::Ref* target,
                                                          engine::SEL_MenuHandler handler,
                                                          engine::Menu* menu) {
    // The final false selects index 1, the second state, and 1.f keeps the natural size. If either
    // background frame is missing, its state is null and no toggle is made.
    return createMenuItemToggle(centredOn(frameSprite(firstBackground), frameSprite(firstIcon)),
                                centredOn(frameSprite(secondBackground), frameSprite(secondIcon)), target,
                                handler, menu, 1.f, false);
}
