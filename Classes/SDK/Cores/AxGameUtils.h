#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "engine/ui/menu_item.h"

namespace engine {
class Animate;
class LabelAtlas;
class Menu;
class Sprite;
}  // namespace engine
class AxMenuItemScale;

// The factories every screen builds its pictures and buttons with, grey-out for locked items, file
// operations in the app's writable folder and number formatting. All static; main thread only.
class AxGameUtils {
  public:
    AxGameUtils() = delete;

    // --- sprites and animations
    // A sheet frame of that name if one is loaded, else a texture cached under that name, else the
    // image file. nullptr (and a log line) for a null name or a picture that cannot be found.
    static engine::Sprite* createSprite(const char* name);
    static engine::Sprite* createSprite(const std::string& name);
    // The background with the foreground added as its child at `position` (background space).
    static engine::Sprite* createSprite(const char* background, const char* foreground,
                                        const engine::Vec2& position);
    static engine::Sprite* createSprite(const std::string& background, const std::string& foreground,
                                        const engine::Vec2& position);
    // A char-map label whose map is the sheet frame of that name if one is loaded (a digit strip
    // packed beside the pictures it is drawn with), else the image file.
    static engine::LabelAtlas* createLabelAtlas(const std::string& text, const char* charMap, int itemWidth,
                                                int itemHeight, char startChar);
    // Plays once the loaded frames "<prefix><NN>.png" for NN = first .. first + count - 1, each
    // shown `delay` seconds; with `restore` the sprite gets its first picture back at the end.
    static engine::Animate* createAnimate(const char* prefix, unsigned int first, unsigned int count,
                                          float delay, bool restore);

    // --- menu items. Each is made with the caller's target and handler, added to `menu` (default
    // z-order, no tag) and returned; nullptr, and nothing added, when the normal image is missing
    // (a missing pressed image or icon leaves the item without it). Items play no sound: handlers
    // do. Names are looked up with createSprite unless said otherwise.
    // Normal, pressed and disabled images.
    static engine::MenuItemSprite* createMenuItemSprite(engine::Sprite* normal, engine::Sprite* selected,
                                                        engine::Sprite* disabled, engine::Ref* target,
                                                        engine::SEL_MenuHandler handler, engine::Menu* menu,
                                                        float scale);
    static engine::MenuItemSprite* createMenuItemSprite(const char* normal, const char* selected,
                                                        const char* disabled, engine::Ref* target,
                                                        engine::SEL_MenuHandler handler, engine::Menu* menu,
                                                        float scale);
    // Normal and pressed images.
    static engine::MenuItemSprite* createMenuItemSprite(engine::Sprite* normal, engine::Sprite* selected,
                                                        engine::Ref* target, engine::SEL_MenuHandler handler,
                                                        engine::Menu* menu, float scale);
    static engine::MenuItemSprite* createMenuItemSprite(const char* normal, const char* selected,
                                                        engine::Ref* target, engine::SEL_MenuHandler handler,
                                                        engine::Menu* menu, float scale);
    // One image, no change while pressed.
    static engine::MenuItemSprite* createMenuItemSprite(engine::Sprite* normal, engine::Ref* target,
                                                        engine::SEL_MenuHandler handler, engine::Menu* menu,
                                                        float scale);
    static engine::MenuItemSprite* createMenuItemSprite(const char* normal, engine::Ref* target,
                                                        engine::SEL_MenuHandler handler, engine::Menu* menu,
                                                        float scale);
    // Each icon centred on its background; the two composites are the normal and pressed images.
    static engine::MenuItemSprite* createMenuItemSprite(engine::Sprite* normalBackground,
                                                        engine::Sprite* normalIcon,
                                                        engine::Sprite* selectedBackground,
                                                        engine::Sprite* selectedIcon, engine::Ref* target,
                                                        engine::SEL_MenuHandler handler, engine::Menu* menu);
    // The same from sheet frame names only.
    static engine::MenuItemSprite* createMenuItemSprite(const char* normalBackground, const char* normalIcon,
                                                        const char* selectedBackground,
                                                        const char* selectedIcon, engine::Ref* target,
                                                        engine::SEL_MenuHandler handler, engine::Menu* menu);
    // An image that shrinks to 0.9 (or grows to 1.1) while pressed.
    static AxMenuItemScale* createMenuItemScale(engine::Sprite* image, engine::Ref* target,
                                                engine::SEL_MenuHandler handler, engine::Menu* menu,
                                                float scale, bool shrink);
    static AxMenuItemScale* createMenuItemScale(const char* image, engine::Ref* target,
                                                engine::SEL_MenuHandler handler, engine::Menu* menu,
                                                float scale, bool shrink);
    // Two states; each press shows the other one, then calls the handler. Starts on the first
    // state when `showFirst`, else on the second.
    static engine::MenuItemToggle* createMenuItemToggle(engine::Sprite* first, engine::Sprite* second,
                                                        engine::Ref* target, engine::SEL_MenuHandler handler,
                                                        engine::Menu* menu, float scale, bool showFirst);
    static engine::MenuItemToggle* createMenuItemToggle(const char* first, const char* second,
                                                        engine::Ref* target, engine::SEL_MenuHandler handler,
                                                        engine::Menu* menu, float scale, bool showFirst);
    // Each state an icon centred on its background, from sheet frame names; starts on the second.
    static engine::MenuItemToggle* createMenuItemToggle(const char* firstBackground, const char* firstIcon,
                                                        const char* secondBackground, const char* secondIcon,
                                                        engine::Ref* target, engine::SEL_MenuHandler handler,
                                                        engine::Menu* menu);

    // --- grey-out (the sprite keeps the program even when the graphics library complains)
    static void addGray(engine::Sprite* sprite);
    static void removeGray(engine::Sprite* sprite);

    // --- files in the writable folder. `name` is relative to it: a null, empty or absolute name,
    // or one with a ".." part, is refused with a log line, so nothing outside the folder is touched.
    // True when writable folder + name opens and holds at least one byte.
    static bool isFileExist(const char* name);
    // Copies the asset `name` (found along the search paths) to writable folder + name. The copy
    // replaces the destination in one step, so a failed copy leaves no half-written file. False when
    // the source is missing or empty or the destination cannot be written.
    static bool copyFile(const char* name);
    static bool copyFile(const char* source, const char* destination);
    // Removes writable folder + name when isFileExist says it is there.
    static bool deleteFile(const char* name);
    // writable folder + name, or "" (and a log line) when the name is refused.
    static std::string writablePathFor(const char* name);

    // --- text
    static std::string int2string(int value);
    // Groups the digits from the right with `separator`: 1234567 -> "1,234,567", -1234 ->
    // "-1,234" (never a separator right after the sign). A group size below 1 leaves the text.
    static std::string numberSplit(int value, int groupSize, const std::string& separator);

    // --- screenshot
    // Saves the running scene as "screenshotNN.png" in the writable folder, NN counting from 00 at
    // each start. Does nothing without a running scene.
    static void ScreenSnapshot();

  private:
    static engine::Sprite* centredOn(engine::Sprite* background, engine::Sprite* icon);
    static engine::Sprite* frameSprite(const char* name);
    static void addToMenu(engine::MenuItem* item, engine::Menu* menu, float scale);
    static void useProgram(engine::Sprite* sprite, const char* key, const char* operation);
    static int sm_nScreenshotCount;
};
