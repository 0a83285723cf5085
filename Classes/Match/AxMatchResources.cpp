/*
 * Works out which sprite sheets a match needs, loads them, and drops skill sheets no longer
 * wanted. The two ids noted in AxPublicData link these steps: releaseSkillSheetsUnusedBy reads
 * them as the last match's sheets and noteMatchSheets overwrites them, so the release has to come
 * before the next load.
 */
#include "Match/AxMatchResources.h"

#include <cstdio>

#include "Data/AxPublicData.h"
#include "SDK/Cores/AxInterNational.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/nodes/texture_cache.h"

std::string skillSheetName(int character) {
    char name[48];
    // The 20 fixed characters, at most 11 for a 32-bit int and the terminator fit in 48, so no
    // name is cut.
    std::snprintf(name, sizeof name, "skillanims/skillanim%d", character);
    return name;
}

std::vector<std::string> matchSheetNames(int playerCharacter, int opponentCharacter) {
    std::vector<std::string> names{skillSheetName(playerCharacter)};
    if (opponentCharacter != playerCharacter) names.push_back(skillSheetName(opponentCharacter));
    for (const char* name : {"halo0", "halo1"}) names.emplace_back(name);
    names.push_back("common/" + AxInterNational::instance()->getFileName("common"));
    for (const char* name : {"gamelayer/gamepause", "gamelayer/gamelayer", "gamelayer/smallanims",
                             "gamelayer/bodyitems", "gamelayer/roleitems", "tasklayer/tasklayer",
                             "turntablelayer/turntablelayer", "turntablelayer/equipitems"})
        names.emplace_back(name);
    return names;
}

std::vector<std::string> noteMatchSheets() {
    AxPublicData* data = AxPublicData::instance();
    data->playerSkillSheet = data->getCheckedEquip(true, kEquipHero);
    data->aiSkillSheet = data->getCheckedEquip(false, kEquipHero);
    return matchSheetNames(data->playerSkillSheet, data->aiSkillSheet);
}

void loadMatchSheets() {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (const std::string& name : noteMatchSheets()) cache->addSpriteFramesWithFile(name + ".plist");
}

void releaseSkillSheetsUnusedBy(int playerCharacter, int opponentCharacter) {
    AxPublicData* data = AxPublicData::instance();
    bool removed = false;
    for (int sheet : {data->aiSkillSheet, data->playerSkillSheet}) {
        // With sheets 3 and 5 noted and 5 against 7 coming next, 3 goes and 5 stays loaded.
        if (sheet == playerCharacter || sheet == opponentCharacter) continue;
        engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(skillSheetName(sheet) + ".plist");
        removed = true;
    }
    // Comes after the loop, once the removed frames no longer hold their textures; skipped when
    // both sheets stay.
    if (removed) engine::TextureCache::getInstance()->removeUnusedTextures();
}
