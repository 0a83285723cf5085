#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "Data/TxEquipInfo.h"
#include "Objects/AxGameBanana.h"
#include "Objects/AxGameJavelin.h"
#include "Objects/TxPlayerTypes.h"
#include "SDK/Tools/TxBox2d/GB2Collision.h"
#include "SDK/Tools/TxBox2d/GB2Node.h"

class AxMatchRandom;

// A skill's effect on a player as the match's state holds it: which skill, how long it has been
// on (in seconds summed a tick at a time, as the engine's actions summed theirs, so every step comes
// on the tick its action's step came), where the effect stands (the walk goes round it), the
// dizziness and the bananas' lives. The effect's sprites only show it.
struct AxSkillClock {
    TxSkillType skill = kSkillNone;  // none: no effect on
    float elapsed = 0.f;
    int stage = 0;  // the next step of its time line
    float effectX = 0.f;
    float fogFrom = 0.f;  // where the fog drifts from
    bool dizzy = false;
    float dizzyElapsed = 0.f;
    bool banana[2] = {};      // on the court (its body switched on)
    bool bananaHeld[2] = {};  // thrown and not yet cleared (a fall or a serve clears them)
    float bananaElapsed[2] = {};
    bool operator==(const AxSkillClock&) const = default;
};
#include "engine/actions/action.h"
#include "engine/base/color.h"

namespace engine {
class FiniteTimeAction;
class Sprite;
}  // namespace engine

// A player's fields that decide the match: its part of the match state, saved and restored whole
// (AxMatchState). Plain values only.
struct AxPlayerFields {
    bool m_bSuperHit = false;
    TxSkillType m_nSkillType = kSkillNone;
    bool m_bHandReverse = false;
    bool m_bUpdatePhysics = true;
    bool m_bBananasOut = false;
    bool m_bInAir = false;
    bool m_bCanJump = true;
    bool m_bHitLast = false;
    bool m_bSwingUp = false;
    bool m_bSwinging = false;
    int m_nJumpBonus = 0;
    float m_fHanding = 0.f;
    float m_fPower = 0.f;
    float m_fAnimTime = 0.35f;
    float m_fMoveSpeed = 4.f;
    float m_fPowerValue = 0.f;
    float m_fSpeedFactor = 1.f;
    bool m_bFrozen = false;
    AxSkillClock m_skill;
};

// One of the two characters on the court: an upright body that walks, jumps and swings, shown as a
// paper doll of part sprites (head, trunk, arms, hands, legs, feet, racket) dressed in the worn
// equipment and animated by poses. Player 1 stands on the left; player 2's sprite is mirrored by the
// match, so every offset here is in the unmirrored sprite's coordinates.
//
// Skills (the other file of this class) strike a player with an effect node and a lasting change of
// its movement; every change ends by itself and at the latest at the next serve (setKickOffReady).
class AxGamePlayer : public gbox2d::GB2Node, private AxPlayerFields {
  public:
    explicit AxGamePlayer(bool hitLast = false) { m_bHitLast = hitLast; }
    static AxGamePlayer* create(bool isPlayer1, std::string name);
    using gbox2d::GB2Node::init;
    bool init(bool isPlayer1, const std::string& name) { return initPlayer(isPlayer1, name); }
    bool initPlayer(bool isPlayer1, const std::string& name);
    ~AxGamePlayer() override;
    const char* nameForObject() const override { return "AxGamePlayer"; }

    void initPlayerProperty(bool isPlayer1);
    void initPlayerEquipment(bool isPlayer1);
    void addProperty(const TxEquipInfo& info);
    void createShadow();
    void createHalo();

    // --- attributes
    float getPower() const { return m_fPower + 60.f; }
    float getHanding() const { return m_fHanding; }
    float getMoveSpeed() const { return m_fMoveSpeed; }
    virtual bool getSuperHit() const { return m_bSuperHit; }
    virtual void setSuperHit(bool b) { m_bSuperHit = b; }
    virtual TxSkillType getTxSkillType() const { return m_nSkillType; }
    virtual void setTxSkillType(TxSkillType t) { m_nSkillType = t; }
    virtual bool getHandReverse() const { return m_bHandReverse; }
    virtual void setHandReverse(bool b) { m_bHandReverse = b; }
    bool isPlayer1() const { return m_bPlayer1; }
    bool getHitLast() const { return m_bHitLast; }
    void setHitLast(bool b) { m_bHitLast = b; }
    bool getSwingUp() const { return m_bSwingUp; }
    void setSwingUp(bool b) { m_bSwingUp = b; }
    bool getSwinging() const { return m_bSwinging; }
    void setSwinging(bool b) { m_bSwinging = b; }
    float getPowerValue() const { return m_fPowerValue; }
    void setPowerValue(float v) { m_fPowerValue = v; }
    int getJumpBonus() const { return m_nJumpBonus; }
    void setJumpBonus(int b) { m_nJumpBonus = b; }
    float getSpeedFactor() const { return m_fSpeedFactor; }
    bool isFrozen() const { return m_bFrozen; }
    bool isInAir() const { return m_bInAir; }
    bool canJump() const { return m_bCanJump; }
    bool isPoseBusy() const { return m_bPoseBusy; }
    bool areBananasOut() const { return m_bBananasOut; }
    bool isColourChanged() const { return m_bColourChanged; }

    // --- poses
    void setType(AxPlayerType t);
    AxPlayerType getType() const { return m_nPlayerType; }
    // Ends a one-shot pose and stands.
    void ActionBack();
    void reset();

    // --- movement
    // One frame of walking; `limit` caps an automatic (computer) step, which also ignores skills'
    // speed factors. A step out of the player's half, while frozen or into an obstacle is refused.
    void moveLeft(float dt, float limit, bool automatic);
    void moveRight(float dt, float limit, bool automatic);
    bool canMove(float x) const;
    void jump();
    // Whether the next jump may happen: always for player 1; for the computer by chance, more often
    // for stronger characters.
    void checkJump(AxMatchRandom& random);
    void stopUpdatePhysics() { m_bUpdatePhysics = false; }
    void resumeUpdatePhysics() { m_bUpdatePhysics = true; }
    bool isHitSuccess(AxMatchRandom& random) const;
    // The chance that roll passes: 0.6 + skill / 20.
    float hitChance() const { return static_cast<float>(m_nSkillType) / 20.f + 0.6f; }

    // --- marks and decorations
    void setKickoff(bool b);
    void setSuperHitReady();
    void setSuperHitFinish();
    void setHalo1();
    void setHalo2();
    void removeHalo();
    void showTip();
    // The name of the "1P" tip on the body sprite.
    static constexpr const char* kTipName = "tip";
    void setVisible(bool visible) override;

    // --- skills
    void fist();
    void accelerate();
    // The bananas' throws are drawn from the match's numbers (they land where the rules play).
    void monkey(AxMatchRandom& random);
    void fog();
    void magic();
    void vampire();
    void scientist();
    void amazon();
    void assassin();
    void ice();
    void javelin();
    void removeEffect();
    void resumeSpeed();
    void removeBananas();
    void setKickOffReady();
    void setDizziness();
    void setVampireQuestion();
    void changeColor(engine::Node* node, const engine::Color3B& colour);
    void setBodyColor(engine::Node* node, const engine::Color3B& colour);
    void removeJavelin();

    void update(float dt) override;
    void updateViewFromPhysics(float dt) override;
    // One tick of the skill's effect, right after the engine's actions (scheduled so; a match that
    // plays ticks itself calls it): the dizziness, the bananas' lives, the effect's time line.
    void skillTick(float dt);
    const AxSkillClock& getSkillClock() const { return m_skill; }
    // Its part of the match state (AxMatchState); setting it makes the effect's sprites follow.
    const AxPlayerFields& fields() const { return *this; }
    void setFields(const AxPlayerFields& fields);
    // After a restore: the effect's sprites as the clock has them (an effect that is over goes).
    void setSkillClock(const AxSkillClock& clock);

    void beginContactWithAxGameWall(gbox2d::GB2Node* other, gbox2d::GB2Collision* collision);
    void beginContactWithAxGameBanana(gbox2d::GB2Node* other, gbox2d::GB2Collision* collision);

    // For the match and tests.
    engine::Node* getEffect() const { return m_pEffect; }
    engine::Sprite* getKickOffMark() const { return m_pKickOffMark; }
    engine::Sprite* getShadow() const { return m_pShadow; }
    engine::Sprite* getHalo1() const { return m_pHalo1; }
    engine::Sprite* getHalo2() const { return m_pHalo2; }
    engine::Sprite* getDizzyStars() const { return m_pDizzyStars; }
    engine::Sprite* getQuestion() const { return m_pQuestion; }
    // A banana thrown and not yet cleared, else none.
    AxGameBanana* getBanana(int slot) const {
        return (slot == 0 || slot == 1) && m_skill.bananaHeld[slot] ? m_pBananas[slot].get() : nullptr;
    }
    // Both of this player's bananas, thrown or not (made with the player).
    AxGameBanana* bananaBody(int slot) const {
        return slot == 0 || slot == 1 ? m_pBananas[slot].get() : nullptr;
    }
    AxGameJavelin* getJavelin() const { return m_pJavelin.get(); }
    // The part sprite of a paper-doll tag (0 head ... 12 hat), or nullptr.
    engine::Sprite* getPart(int tag) const;

    enum PartTag {
        kHead = 0,
        kTrunk = 1,
        kArmRight = 2,
        kArmLeft = 3,
        kHandLeft = 4,
        kHandRight = 5,
        kButtock = 6,
        kLegLeft = 7,
        kLegRight = 8,
        kFootLeft = 9,
        kFootRight = 10,
        kRacket = 11,
        kHat = 12,
    };

  private:
    engine::Node* bodySprite() const { return getViewNode(); }
    void refreshParts();
    void stopPartActions();
    void step(float dx, float dt, float limit, bool automatic);
    // The pose tables.
    void applyStand();
    void applyRun();
    void applyLowSwing();
    void applyOverheadSwing(bool animate);
    void applyCrouch();
    void applyFallen();
    // One-shot poses: the head runs `headAction`, then the player stands again; busy until then.
    void endPoseAfter(engine::FiniteTimeAction* headAction);
    // Each part turns by its angle over `seconds`, the head by `headTurn`, then the player stands.
    template <size_t N>
    void swingOnce(float seconds, const std::pair<int, float> (&turns)[N], float headTurn);
    // Attaches a new effect node of the effect kind; false when one is already showing.
    bool startEffect(engine::Node* effect, engine::Node* parent, const engine::Vec2& position,
                     bool anchorBottom, int z = 0);
    float halfWidth() const { return m_winSize.width / 2.f; }

    bool m_bColourChanged = false;
    bool m_bPoseBusy = false;
    bool m_bPlayer1 = false;
    AxPlayerType m_nPlayerType = kPlayerNoPoseYet;
    engine::Sprite* m_pHalo1 = nullptr;  // children of this node, which owns them
    engine::Sprite* m_pHalo2 = nullptr;
    engine::Node* m_pEffect = nullptr;
    engine::Sprite* m_pDizzyStars = nullptr;
    engine::Sprite* m_pShadow = nullptr;
    // Held, not just pointed at: a javelin goes by itself (after 3 s, at the end of the world), and the
    // player must never touch one that is freed. The bananas are made with the player.
    engine::RefPtr<AxGameBanana> m_pBananas[2];
    engine::RefPtr<AxGameJavelin> m_pJavelin;
    engine::Size m_winSize;
    engine::Sprite* m_pQuestion = nullptr;
    engine::Sprite* m_pParts[12] = {};  // by tag 0..11, refreshed at every pose change
    engine::Sprite* m_pKickOffMark = nullptr;
    // The effect's clock starts; `x` is where the effect stands.
    void startSkillClock(TxSkillType skill, float x);
    // Made with the player, switched off; switched off again (hidden) once the clock has them gone.
    void makeBananas();
    void putAwayBananas();
    void runSkillStep(int step);
    void onEnter() override;
    void onExit() override;
};
