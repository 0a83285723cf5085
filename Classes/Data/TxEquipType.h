#pragma once

#include <climits>

// The equipment types, indexing `equipName`. Types 0 to 4 are the wearable items, each with its own
// table; type 5 is the character, kept only as a column of `config`.
enum TxEquipType {
    kEquipHat = 0,
    kEquipClothes = 1,
    kEquipPants = 2,
    kEquipShoes = 3,
    kEquipRacket = 4,
    kEquipHero = 5,
};

inline constexpr int kEquipTypeCount = 6;
inline constexpr int kWearableTypeCount = 5;
// The characters (the values of type 5): fist, accelerate, monkey, fog, magic, vampire, scientist,
// amazon, assassin and ice.
inline constexpr int kCharacterCount = 10;

// The equipment table of each wearable type and the `config` column of each type. These literals are
// the only table and column names that ever reach an SQL statement of the game.
inline constexpr char equipName[kEquipTypeCount][20] = {"hat", "clothes", "pants", "shoes", "racket", "hero"};

// True for the types that have a table of their own (0 to 4).
inline constexpr bool isWearableType(int type) {
    return type >= 0 && type < kWearableTypeCount;
}

// The database ID of the 0-based item `index` (IDs are index + 1); 0, which no row holds, for an
// index no item can have: negative, or the top of the int range that a damaged save can hold.
inline constexpr int equipId(int index) {
    return index >= 0 && index < INT_MAX ? index + 1 : 0;
}
