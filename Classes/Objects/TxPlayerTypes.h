#pragma once

// A character's skill; by the same number, the character's index (0 to 9). Plain ints in the save,
// the database and the sheet names, so the enumeration converts freely.
enum TxSkillType {
    kSkillFist = 0,
    kSkillAccelerate = 1,
    kSkillMonkey = 2,
    kSkillFog = 3,
    kSkillMagic = 4,
    kSkillVampire = 5,
    kSkillScientist = 6,
    kSkillAmazon = 7,
    kSkillAssassin = 8,
    kSkillIce = 9,
    kSkillNone = 10,
};

// The pose a player is showing.
enum AxPlayerType {
    kPlayerStand = 0,
    kPlayerStill = 1,  // no pose animation
    kPlayerRun = 2,
    kPlayerLowSwing = 3,
    kPlayerOverheadSwing = 4,
    kPlayerCrouch = 5,
    kPlayerFallen = 6,
    kPlayerRacketRaised = 7,
    kPlayerNoPoseYet = 8,
};
