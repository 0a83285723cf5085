#pragma once

#include <string>

// One equipment item as the shop shows it.
struct TxEquipInfo {
    bool lock = true;
    float speed = 0.f;
    float handing = 0.f;
    float power = 0.f;
    int price = 0;
    std::string name;  // in the device language
};

// The attribute totals of a whole outfit (speed already scaled for play).
struct TxPlayerProperty {
    float speed = 0.f;
    float power = 0.f;
    float handing = 0.f;
};
