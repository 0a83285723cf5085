#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/nodes/node.h"

namespace engine {

// What a menu item calls when it is activated: a member function of a target (not retained; the
// target must outlive the item, as the screen that owns a menu does) or a function.
using SEL_MenuHandler = void (Ref::*)(Ref* sender);
using MenuCallback = std::function<void(Ref* sender)>;
#define menu_selector(_SELECTOR) static_cast<engine::SEL_MenuHandler>(&_SELECTOR)

// The base of every menu entry: a node that can be selected (finger down on it), unselected and
// activated (finger released on it). A disabled item is skipped by its menu and ignores activation.
class MenuItem : public Node {
  public:
    static MenuItem* create();
    static MenuItem* create(Ref* target, SEL_MenuHandler selector);
    static MenuItem* create(const MenuCallback& callback);
    bool init() override;
    bool init(Ref* target, SEL_MenuHandler selector);
    bool init(const MenuCallback& callback);

    // Calls the handler (when enabled). The item stays alive while its handler runs, even if the
    // handler removes it.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    bool isSelected() const { return m_selected; }
    void setTarget(Ref* target, SEL_MenuHandler selector);
    void setCallback(const MenuCallback& callback);

    // The item's box in its parent's space.
    Rect rect() const;
    // The item Return presses on its screen before the arrows have chosen another (PLAY on a
    // title screen); the keyboard focus starts there.
    void setKeyboardDefault(bool on) { m_keyboardDefault = on; }
    bool isKeyboardDefault() const { return m_keyboardDefault; }

    MenuItem() = default;

  protected:
    bool m_enabled = true;
    bool m_selected = false;
    bool m_keyboardDefault = false;
    Ref* m_target = nullptr;
    SEL_MenuHandler m_selector = nullptr;
    MenuCallback m_callback;
};

// An item shown by images (any nodes, usually sprites): the normal one, the one while pressed and
// the one while disabled. Without a pressed image the normal one stays; without a disabled image a
// disabled item shows the normal one. The item takes the normal image's size.
class MenuItemSprite : public MenuItem {
  public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Ref* target,
                                  SEL_MenuHandler selector);
    static MenuItemSprite* create(Node* normal, Node* selected, Ref* target, SEL_MenuHandler selector);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, const MenuCallback& callback);
    using MenuItem::init;
    bool init(Node* normal, Node* selected, Node* disabled, Ref* target, SEL_MenuHandler selector);
    bool init(Node* normal, Node* selected, Node* disabled, const MenuCallback& callback);

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return m_normal; }
    Node* getSelectedImage() const { return m_selectedImage; }
    Node* getDisabledImage() const { return m_disabled; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    MenuItemSprite() = default;

  protected:
    void replaceImage(Node*& slot, Node* image);
    void updateImagesVisibility();

    Node* m_normal = nullptr;  // children
    Node* m_selectedImage = nullptr;
    Node* m_disabled = nullptr;
};

// A sprite item made from image files.
class MenuItemImage : public MenuItemSprite {
  public:
    static MenuItemImage* create(const std::string& normal, const std::string& selected, Ref* target,
                                 SEL_MenuHandler selector);
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, Ref* target, SEL_MenuHandler selector);
    bool init(const std::string& normal, const std::string& selected, const std::string& disabled,
              Ref* target, SEL_MenuHandler selector);

    MenuItemImage() = default;
};

// An item showing a label (any node); it grows a little while pressed and greys while disabled.
class MenuItemLabel : public MenuItem {
  public:
    static MenuItemLabel* create(Node* label, Ref* target, SEL_MenuHandler selector);
    static MenuItemLabel* create(Node* label, const MenuCallback& callback);
    using MenuItem::init;
    bool init(Node* label, Ref* target, SEL_MenuHandler selector);
    bool init(Node* label, const MenuCallback& callback);

    void setLabel(Node* label);
    Node* getLabel() const { return m_label; }
    void setDisabledColor(const Color3B& c) { m_disabledColor = c; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    MenuItemLabel() = default;

  private:
    Node* m_label = nullptr;  // child
    float m_originalScale = 1.f;
    Color3B m_colorBackup;
    Color3B m_disabledColor{126, 126, 126};
};

// An item that cycles through sub-items: each activation shows the next one, then calls the
// handler (which can read getSelectedIndex). Selection and enabling go to the sub-items.
class MenuItemToggle : public MenuItem {
  public:
    static MenuItemToggle* createWithTarget(Ref* target, SEL_MenuHandler selector,
                                            const std::vector<MenuItem*>& items);
    static MenuItemToggle* create(const MenuCallback& callback, const std::vector<MenuItem*>& items);
    using MenuItem::init;
    bool init(Ref* target, SEL_MenuHandler selector, const std::vector<MenuItem*>& items);
    bool init(const MenuCallback& callback, const std::vector<MenuItem*>& items);

    void addSubItem(MenuItem* item);
    const std::vector<RefPtr<MenuItem>>& getSubItems() const { return m_items; }
    // Out-of-range indexes are ignored.
    void setSelectedIndex(unsigned index);
    unsigned getSelectedIndex() const { return m_index; }
    MenuItem* selectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    MenuItemToggle() = default;

  private:
    std::vector<RefPtr<MenuItem>> m_items;
    unsigned m_index = 0;
    MenuItem* m_shown = nullptr;  // child
};

}  // namespace engine
