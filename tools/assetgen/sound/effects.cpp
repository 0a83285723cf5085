/*
 * Ties each output file name to the function that synthesises it and to its target peak. The
 * entries hold function pointers, so building the table renders nothing; a caller runs make
 * itself.
 */
#include "effects.h"

namespace snd {

const std::vector<Effect>& effectList() {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid. The peaks run from 0.55 for the plain click to 0.89 for screams and smashes, leaving
    // headroom below 1.0.
    static const std::vector<Effect> list = {
        {"normalClick.ogg", normalClick, 0.55f},
        {"startGame.ogg", startGame, 0.85f},
        {"next.ogg", nextChime, 0.7f},
        {"choosePlayer.ogg", choosePlayer, 0.7f},
        {"equip.ogg", equip, 0.75f},
        {"buyEquip.ogg", buyEquip, 0.8f},
        {"whistle.ogg", whistle, 0.7f},
        {"score.ogg", scoreChime, 0.75f},
        {"win.ogg", winFanfare, 0.85f},
        {"lose.ogg", loseTrombone, 0.8f},
        {"swing_spike.ogg", swingSpike, 0.8f},
        {"swing_normal.ogg", swingNormal, 0.7f},
        {"sound_shot_clear.ogg", shotClear, 0.85f},
        {"jumpHit_Male.ogg", jumpHitMale, 0.85f},
        {"jumpHit_Female.ogg", jumpHitFemale, 0.85f},
        {"screamMale.ogg", screamMale, 0.89f},
        {"screamFemale.ogg", screamFemale, 0.89f},
        {"superHit.ogg", superHit, 0.89f},
        {"full.ogg", fullArpeggio, 0.75f},
        {"E_LEVELUP.ogg", levelUp, 0.65f},
        {"superClick.ogg", superClick, 0.7f},
        {"dizzy.ogg", dizzy, 0.6f},
        {"HitNet.ogg", hitNet, 0.85f},
        {"coin_update1.ogg", coinUpdate, 0.7f},
        {"turntable.ogg", turntable, 0.7f},
        {"turntablerewards.ogg", turntableRewards, 0.8f},
    };
    return list;
}

}  // namespace snd
