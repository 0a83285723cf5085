#include "Match/AxMatchWatch.h"

#include <cstdlib>
#include <utility>

#include "Data/AxPublicData.h"
#include "Match/AxGameScene.h"
#include "Match/AxKeptReplay.h"
#include "Match/AxMatchResources.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/nodes/scene.h"

namespace {

void giveBack(const AxMatchWatch::Held& held) {
    AxPublicData* data = AxPublicData::instance();
    data->wearForMatches(held.player1Outfit);
    for (int type = 0; type < kEquipTypeCount; ++type)
        data->setCheckedEquip(false, type, held.opponentOutfit[type]);
    data->setScore(held.score);
}

}  // namespace

engine::Scene* watchAgainScene(const AxReplay& replay, const AxResultData& result, int coinsPaid) {
    if (const std::string missing = missingReplayItem(replay); !missing.empty()) {
        engine::log("watch again: the replay cannot play in this save: %s", missing.c_str());
        return nullptr;
    }
    auto watch = std::make_unique<AxMatchWatch>();
    watch->replay = replay;
    watch->result = result;
    watch->coinsPaid = coinsPaid;
    AxPublicData* data = AxPublicData::instance();
    AxMatchWatch::Held& held = watch->held;
    held.player1Outfit = data->matchOutfit();
    for (int type = 0; type < kEquipTypeCount; ++type)
        held.opponentOutfit[type] = data->getCheckedEquip(false, type);
    held.score = data->getScore();
    held.setup = AxMatchSetup::next();

    const AxMatchWatch::Held before = held;
    dressForReplay(replay);
    // The sheets of the match just played are still loaded; an unlock since may have changed whom
    // player 1 wears, and the replay's is the one that played.
    loadMatchSheets();
    std::srand(replay.seed);
    AxGameScene* match = AxGameScene::createWatched(std::move(watch));
    // The menus' choice of the next match's right side is theirs again at once: only this match is
    // the replay's.
    AxMatchSetup::next() = before.setup;
    if (!match) {
        giveBack(before);
        return nullptr;
    }
    seatReplay(*match, replay);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(match);
    return scene;
}

void endWatch(AxMatchWatch& watch) {
    if (watch.ended) return;
    watch.ended = true;
    engine::Director::getInstance()->setTicksPerTick(1);
    giveBack(watch.held);
}
