/*
 * Implements the items a menu can hold: a plain one that only runs its handler, and ones that show
 * images, a label or a choice among other items. The factories pass their arguments to the
 * matching init. A menu then calls selected and unselected as the finger moves and activate on
 * release; subclasses call the MenuItem version to keep the state and add their own look. A
 * selector and a callback are stored separately, and activate runs whichever are set.
 */
#include "engine/ui/menu_item.h"

#include "engine/nodes/sprite.h"

namespace engine {

// ---------------------------------------------------------------- MenuItem

MenuItem* MenuItem::create() {
    return createAutoreleased<MenuItem>();
}

MenuItem* MenuItem::create(Ref* target, SEL_MenuHandler selector) {
    return createAutoreleased<MenuItem>(target, selector);
}

MenuItem* MenuItem::create(const MenuCallback& callback) {
    return createAutoreleased<MenuItem>(callback);
}

bool MenuItem::init() {
    // Centred, so setPosition places the item's middle; the menu's align methods count on this.
    m_anchorPoint = {0.5f, 0.5f};
    m_cascadeColor = true;
    m_cascadeOpacity = true;
    return true;
}

bool MenuItem::init(Ref* target, SEL_MenuHandler selector) {
    if (!MenuItem::init()) return false;
    setTarget(target, selector);
    return true;
}

bool MenuItem::init(const MenuCallback& callback) {
    if (!MenuItem::init()) return false;
    m_callback = callback;
    return true;
}

// Leaves the callback alone; an item with both set runs the selector first, then the callback.
void MenuItem::setTarget(Ref* target, SEL_MenuHandler selector) {
    m_target = target;
    m_selector = selector;
}

void MenuItem::setCallback(const MenuCallback& callback) {
    m_callback = callback;
}

void MenuItem::activate() {
    if (!m_enabled) return;
    // The selector may remove the item from its menu; this reference keeps the object alive for
    // the callback check that follows.
    RefPtr<MenuItem> keep(this);
    if (m_target && m_selector) (m_target->*m_selector)(this);
    if (m_callback) m_callback(this);
}

void MenuItem::selected() {
    m_selected = true;
}

void MenuItem::unselected() {
    m_selected = false;
}

void MenuItem::setEnabled(bool enabled) {
    m_enabled = enabled;
}

Rect MenuItem::rect() const {
    return boundingBox();
}

// ---------------------------------------------------------------- MenuItemSprite

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Ref* target,
                                       SEL_MenuHandler selector) {
    return createAutoreleased<MenuItemSprite>(normal, selected, disabled, target, selector);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Ref* target, SEL_MenuHandler selector) {
    return create(normal, selected, nullptr, target, selector);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                       const MenuCallback& callback) {
    return createAutoreleased<MenuItemSprite>(normal, selected, disabled, callback);
}

bool MenuItemSprite::init(Node* normal, Node* selected, Node* disabled, Ref* target,
                          SEL_MenuHandler selector) {
    // Only the normal image is required; the other two may be nullptr, and updateImagesVisibility
    // then falls back to the normal one.
    if (!normal || !MenuItem::init(target, selector)) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

bool MenuItemSprite::init(Node* normal, Node* selected, Node* disabled, const MenuCallback& callback) {
    // Goes through the selector version with no target, so the callback is the only handler.
    if (!init(normal, selected, disabled, nullptr, nullptr)) return false;
    m_callback = callback;
    return true;
}

// Shared by the three image setters; `slot` is the member itself, passed by reference. The old
// image leaves the children before the pointer to it is overwritten, and nullptr just empties the
// slot.
void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    // Otherwise setting the current image again would remove it with cleanup before adding it
    // back.
    if (slot == image) return;
    if (slot) removeChild(slot, true);
    slot = image;
    if (image) {
        // The image's lower left corner sits on the item's origin, so it covers the box that
        // touches are tested against.
        image->setAnchorPoint({0.f, 0.f});
        image->setPosition(Vec2{});
        addChild(image);
    }
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(m_normal, image);
    // The normal image alone sets the item's size. It is read again even for an unchanged image,
    // so a repeated call picks up a new size; without an image the old size stays.
    if (m_normal) setContentSize(m_normal->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(m_selectedImage, image);
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(m_disabled, image);
}

// Shows one image according to the state and hides the others. A disabled item without a disabled
// image shows the normal one, even while it is selected.
void MenuItemSprite::updateImagesVisibility() {
    Node* shown = m_normal;
    if (!m_enabled && m_disabled)
        shown = m_disabled;
    else if (m_enabled && m_selected && m_selectedImage)
        shown = m_selectedImage;
    for (Node* n : {m_normal, m_selectedImage, m_disabled})
        if (n) n->setVisible(n == shown);
}

void MenuItemSprite::selected() {
    // The state has to change first, because updateImagesVisibility reads it; the same order holds
    // in unselected and setEnabled.
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

// ---------------------------------------------------------------- MenuItemImage

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected, Ref* target,
                                     SEL_MenuHandler selector) {
    return create(normal, selected, "", target, selector);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Ref* target, SEL_MenuHandler selector) {
    return createAutoreleased<MenuItemImage>(normal, selected, disabled, target, selector);
}

bool MenuItemImage::init(const std::string& normal, const std::string& selected, const std::string& disabled,
                         Ref* target, SEL_MenuHandler selector) {
    // An empty name means no image: for `normal` that makes init fail, for the other two it leaves
    // the slot empty.
    auto load = [](const std::string& f) -> Node* { return f.empty() ? nullptr : Sprite::create(f); };
    return MenuItemSprite::init(load(normal), load(selected), load(disabled), target, selector);
}

// ---------------------------------------------------------------- MenuItemLabel

MenuItemLabel* MenuItemLabel::create(Node* label, Ref* target, SEL_MenuHandler selector) {
    return createAutoreleased<MenuItemLabel>(label, target, selector);
}

MenuItemLabel* MenuItemLabel::create(Node* label, const MenuCallback& callback) {
    return createAutoreleased<MenuItemLabel>(label, callback);
}

bool MenuItemLabel::init(Node* label, Ref* target, SEL_MenuHandler selector) {
    if (!label || !MenuItem::init(target, selector)) return false;
    setLabel(label);
    return true;
}

bool MenuItemLabel::init(Node* label, const MenuCallback& callback) {
    if (!init(label, nullptr, nullptr)) return false;
    m_callback = callback;
    return true;
}

// Passing nullptr removes the label but keeps the item's last size.
void MenuItemLabel::setLabel(Node* label) {
    if (m_label) removeChild(m_label, true);
    m_label = label;
    if (!label) return;
    label->setAnchorPoint({0.f, 0.f});
    label->setPosition(Vec2{});
    addChild(label);
    setContentSize(label->getContentSize());
    // The colour to return to when the item is enabled again.
    m_colorBackup = label->getColor();
}

void MenuItemLabel::selected() {
    if (!m_enabled) return;
    // Saved only on the first of repeated calls, so the growth doesn't compound: a scale of 1 goes
    // to 1.2 and stays there instead of reaching 1.44.
    if (!m_selected) m_originalScale = getScale();
    MenuItem::selected();
    setScale(m_originalScale * 1.2f);
}

void MenuItemLabel::unselected() {
    if (!m_enabled) return;
    // Without a selection there is no saved scale to restore, and a scale set by other code is
    // left alone.
    if (m_selected) setScale(m_originalScale);
    MenuItem::unselected();
}

void MenuItemLabel::setEnabled(bool enabled) {
    // Acts only on a real change: disabling twice would otherwise save the disabled colour as the
    // one to restore. MenuItem::setEnabled comes last because this test needs the old state.
    if (m_enabled != enabled && m_label) {
        if (!enabled) m_colorBackup = m_label->getColor();
        m_label->setColor(enabled ? m_colorBackup : m_disabledColor);
    }
    MenuItem::setEnabled(enabled);
}

// ---------------------------------------------------------------- MenuItemToggle

MenuItemToggle* MenuItemToggle::createWithTarget(Ref* target, SEL_MenuHandler selector,
                                                 const std::vector<MenuItem*>& items) {
    return createAutoreleased<MenuItemToggle>(target, selector, items);
}

MenuItemToggle* MenuItemToggle::create(const MenuCallback& callback, const std::vector<MenuItem*>& items) {
    return createAutoreleased<MenuItemToggle>(callback, items);
}

bool MenuItemToggle::init(Ref* target, SEL_MenuHandler selector, const std::vector<MenuItem*>& items) {
    if (!MenuItem::init(target, selector)) return false;
    for (MenuItem* item : items) addSubItem(item);
    return true;
}

bool MenuItemToggle::init(const MenuCallback& callback, const std::vector<MenuItem*>& items) {
    if (!init(nullptr, nullptr, items)) return false;
    m_callback = callback;
    return true;
}

// The list keeps its own reference to each item, so those not on show stay alive although they are
// not children.
void MenuItemToggle::addSubItem(MenuItem* item) {
    if (!item) return;
    m_items.emplace_back(item);
    // The first item goes on show at once, which also gives the toggle its size.
    if (m_items.size() == 1 && !m_shown) setSelectedIndex(0);
}

MenuItem* MenuItemToggle::selectedItem() const {
    // The range check also covers a toggle without items.
    return m_index < m_items.size() ? m_items[m_index].get() : nullptr;
}

// Swaps the child on show and takes over its size. An index out of range changes nothing, and no
// handler runs; only activate does that.
void MenuItemToggle::setSelectedIndex(unsigned index) {
    if (index >= m_items.size()) return;
    // m_shown is tested as well, since before the first item appears an equal index doesn't mean
    // it is on screen.
    if (index == m_index && m_shown) return;
    m_index = index;
    // Removed without cleanup, because the item may be shown again later.
    if (m_shown) removeChild(m_shown, false);
    m_shown = m_items[index].get();
    addChild(m_shown);
    const Size s = m_shown->getContentSize();
    setContentSize(s);
    // Items are anchored at their centre, so one of 80 x 30 goes to (40, 15) and fills the toggle
    // exactly.
    m_shown->setPosition(s.width / 2.f, s.height / 2.f);
}

void MenuItemToggle::activate() {
    if (!m_enabled || m_items.empty()) return;
    RefPtr<MenuItem> keep(this);
    // Moves on before the handler runs, so the handler sees the new choice. Three items go 0, 1,
    // 2, 0; a single item stays and the handler still runs. The items' own handlers are not
    // called.
    setSelectedIndex((m_index + 1) % static_cast<unsigned>(m_items.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = selectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    // Menu calls this before activate, so it reaches the item that was highlighted rather than the
    // next one.
    if (MenuItem* item = selectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    // Hidden items are updated too, so whichever is shown next matches the toggle.
    for (auto& item : m_items) item->setEnabled(enabled);
}

}  // namespace engine
