#pragma once

#include "Objects/TxPlayerTypes.h"
#include "SDK/Tools/TxBox2d/GB2Collision.h"
#include "SDK/Tools/TxBox2d/GB2Node.h"

namespace engine {
class MotionStreak;
}

// The shuttlecock: a feather body (the node's own, carrying the sprite and the air's lift and drag)
// pinned to a heavy round head. Hits push the head only and the feathers swing behind it through the
// joint, so the shuttle turns nose-first on its own. A glowing tail follows the feathers' end.
//
// Touching the floor decides the rally: the first touch of a live rally posts "PLAYER1WIN" when the
// shuttle is right of the middle, "PLAYER2WIN" otherwise; later touches, touches while a hit is being
// launched and touches of a deactivated shuttle post nothing.
class AxGameBall : public gbox2d::GB2Node {
  public:
    static AxGameBall* create();
    bool init() override { return initShuttlecock(); }
    bool initShuttlecock();
    ~AxGameBall() override;
    const char* nameForObject() const override { return "AxGameBall"; }

    void createTail();
    void setVisible(bool visible) override;
    // Metres and radians; both bodies move, and the tail starts afresh at the feathers' end. A
    // non-finite place or angle moves nothing (logged).
    virtual void setTransform(b2Vec2 p, float angle);
    void setActive(bool active);
    // Pushes the head only: the feathers are stopped for that instant and follow through the joint.
    // A non-finite velocity changes neither body (logged).
    void setLinearVelocity(const b2Vec2& v);
    void setKickOffReady();
    // The head's position in points (the match's idea of where the shuttle is).
    float getLocationX() const;
    float getLocationY() const;

    virtual TxSkillType getTxSkillType() const { return m_nSkillType; }
    virtual void setTxSkillType(TxSkillType t) { m_nSkillType = t; }
    virtual bool getRealBall() const { return m_bRealBall; }
    virtual void setRealBall(bool b) { m_bRealBall = b; }
    virtual bool getAlive() const { return m_bAlive; }
    virtual void setAlive(bool b) { m_bAlive = b; }
    bool isInactive() const { return m_bInactive; }
    // Its part of the match state (AxMatchState).
    struct Fields {
        bool inactive = false;
        TxSkillType skill = kSkillNone;
        bool realBall = true;
        bool alive = true;
    };
    Fields fields() const { return {m_bInactive, m_nSkillType, m_bRealBall, m_bAlive}; }
    void setFields(const Fields& f) {
        m_bInactive = f.inactive;
        m_nSkillType = f.skill;
        m_bRealBall = f.realBall;
        m_bAlive = f.alive;
    }

    b2Body* getHeadBody() const { return m_pHeadBody; }
    engine::MotionStreak* getTail() const { return m_pTail; }
    // Where the tail hangs: 40 points out along the feather body's local +y axis, in points.
    engine::Vec2 tailPoint() const;

    void autoMoveToPlayer(gbox2d::GB2Node* player);
    void runToDeleteMySelf();
    void deleteMySelf();

    void updateViewFromPhysics(float dt) override;
    // The head goes with the feathers.
    void destroyBody() override;
    void forgetBody(b2Body* body) override;

    void beginContactWithAxGameWall(gbox2d::GB2Node* other, gbox2d::GB2Collision* collision);
    void beginContactWithAxGameNet(gbox2d::GB2Node* other, gbox2d::GB2Collision* collision);
    void beginContactWithAxGameProp(gbox2d::GB2Node* other, gbox2d::GB2Collision* collision);
    void beginContactWithAxGameRacket(gbox2d::GB2Node* other, gbox2d::GB2Collision* collision);
    void beginContactWithAxGamePlayer(gbox2d::GB2Node* other, gbox2d::GB2Collision* collision);

  private:
    bool m_bInactive = false;
    b2Body* m_pHeadBody = nullptr;
    engine::MotionStreak* m_pTail = nullptr;  // a child of this node
    TxSkillType m_nSkillType = kSkillNone;
    bool m_bRealBall = true;
    bool m_bAlive = true;
};
