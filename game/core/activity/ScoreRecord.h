#pragma once

// The score of an activity and its two thresholds. Adding a non-zero amount changes the
// score (never below 0) and tells the owner (BaseActivity::OnScoreChanged); GetRank
// rates the score against the thresholds.

#include <cstdint>

class TLuaTable;

namespace YOLT::Core {

class BaseActivity;

class ScoreRecord
{
public:
    // owner (may be null) must outlive the record.
    explicit ScoreRecord(BaseActivity* owner) : mOwner(owner) {}

    // A delta of exactly 0 is ignored; otherwise the score moves by it, a negative
    // result becomes 0 and one above kMostScore kMostScore, and the owner is told in
    // every case. A delta that would make the score no number is refused (logged).
    void Add(float delta);
    // "minimumScore" and "expertScore" of table, each 0 when absent; one outside 0 to
    // kMostScore or not a number takes damagedTarget (logged, naming where). A minigame
    // gives kMostScore there, so that a damaged target is out of reach rather than a
    // free pass.
    void ReadLimits(TLuaTable& table, const char* where = "", double damagedTarget = 0.0);
    // The same from code.
    void SetLimits(float minimum, float expert)
    {
        mMinimumScore = minimum;
        mExpertScore = expert;
    }
    static constexpr double kMostScore = 1.0e7;

    float GetScore() const { return mScore; }
    // Sets the score without telling the owner (a replay starting over).
    void SetScore(float score) { mScore = score; }
    float GetMinimumScore() const { return mMinimumScore; }
    float GetExpertScore() const { return mExpertScore; }
    // The rank of the score, the rule every timed activity rates its result by: 1 below
    // the minimum score, 3 from the expert score on, 2 between.
    int32_t GetRank() const;

private:
    BaseActivity* mOwner;
    float mScore = 0.0f;
    float mMinimumScore = 0.0f;
    float mExpertScore = 0.0f;
};

} // namespace YOLT::Core
