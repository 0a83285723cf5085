#pragma once

#include <cstdint>

#include "Match/AxMatchListener.h"
#include "Match/AxRuleTimers.h"
#include "Match/AxSeat.h"
#include "SDK/Cores/AxMatchRandom.h"
#include "SDK/Cores/AxNumber.h"
#include "engine/base/geometry.h"

// The match scene's own fields that decide the match: its part of the match state, saved and
// restored whole (AxMatchState). Plain values only: nothing here points anywhere.
struct AxMatchFields {
    int m_nWinBallCount = 0;
    int m_nLoseBallCount = 0;
    int m_nJumpHitCount = 0;
    int m_nSkillHitCount = 0;
    int m_nPlayer1Rounds = 0;
    int m_nPlayer2Rounds = 0;
    int m_nPlayer1Score = 0;
    int m_nPlayer2Score = 0;
    int m_nHitCount = 0;
    bool m_bAutoMode = false;
    bool m_bPointOver = false;
    bool m_bServeHit = true;
    bool m_bFullSoundPlayed = false;
    bool m_bWaitKickOff = false;
    bool m_bTutorial = false;
    bool m_bPowerLocked = false;
    bool m_bGameOver = false;
    float m_fRacket1Angle = 0.f;
    float m_fRacket2Angle = 0.f;
    float m_fSwing1Time = 0.f;
    float m_fSwing2Time = 0.f;
    AxNumber m_currScore1;
    AxNumber m_currScore2;
    int m_nMoveDirection = 0;
    int m_nMoveDirection2 = 0;  // player 2's pressed direction, as m_nMoveDirection is player 1's
    bool m_bControls2 = false;  // player 2's controls take input (player 1's: the pad enabled)
    int m_nKickOffState = 0;
    AxMatchRandom m_random;
    AxRuleTimers m_ruleTimers;
    // The super hitter's rise: its side (0: none), the time of the rise so far (summed as the
    // engine's action summed it) and where its sprite stood when the rise began.
    int m_nRiseSide = 0;
    float m_fRiseElapsed = 0.f;
    engine::Vec2 m_riseFrom;
    std::uint64_t m_nTick = 0;
    std::uint64_t m_nUpdateFrom = 0;  // the first tick of the match's update since the round began
    int m_nDeferredPoint = 0;         // 1 or 2: the winner of a point posted during the step
    int m_nRestTicks = 0;
    engine::Vec2 m_restPlace;             // where the shuttle's current stay began
    AxSeatInput m_lastInput[2];           // what each seat gave in the last tick
    std::uint8_t m_takenButtons[2] = {};  // the buttons of each side the match took as held
    // Each side's full bar offers its skill; the skill button shows this machine's side's offer.
    bool m_bSkillOffered[2] = {};
    AxMatchSummary m_summary;
};
