#pragma once

#include "Data/TxEquipType.h"
#include "engine/nodes/node.h"

namespace engine {
class Sprite;
}

// The standing figure on the shop's stage: the player's character in the worn hat, clothes, pants,
// shoes and racket, each a whole picture placed by a fixed offset from the stage's centre.
class AxPlayerView : public engine::Node {
  public:
    static AxPlayerView* create();
    bool init() override;

    // Builds the six parts from the worn items.
    void showPlayer();
    // Gives every part the picture of the item now worn (positions stay).
    void updatePlayer();

    void setBody(int index);
    void setClothes(int index);
    void setHat(int index);
    void setPants(int index);
    void setShoes(int index);
    void setRacket(int index);

    // The part of an equipment type (0 hat ... 4 racket, 5 the body), or nullptr.
    engine::Sprite* getPart(int type) const;
    // The picture of item `index` of that part: "h%04d.png", "c%04d.png", "p%04d.png", "s%04d.png",
    // "racket%04d.png", "body%04d.png".
    static std::string pictureName(int type, int index);

  private:
    engine::Sprite* makePart(int type, int index, float dx, float dy, int zOrder, bool fromCacheOnly);

    engine::Sprite* m_parts[kEquipTypeCount] = {};  // children
};
