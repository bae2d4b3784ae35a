#pragma once

// Scripted activities and transitions for tests of the game object and the game window:
// an activity that moves a point by a fixed amount per step and records what it was
// asked, a stack of them, and transitions that record what they were asked to start and
// run only when the test says so.

#include "game/core/game/ActivityStack.h"
#include "game/core/game/GameActivity.h"
#include "game/core/game/ScreenTransitions.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace YOLT::Core::Testing {

class ScriptedActivity final : public GameActivity
{
public:
    // The point moves by (dx, dy) per step; after finishAfter steps (0: never) the
    // activity reports finished.
    ScriptedActivity(float dx, float dy, int finishAfter = 0, bool final = false)
        : mDx(dx), mDy(dy), mFinishAfter(finishAfter), mFinal(final)
    {
    }

    ~ScriptedActivity() override
    {
        if (onDestroy)
            onDestroy();
    }

    void Update() override
    {
        ++steps;
        x += mDx;
        y += mDy;
        if (onStep)
            onStep(steps);
    }
    bool IsFinished() override { return mFinishAfter > 0 && steps >= mFinishAfter; }
    int GetStepsPerWake() const override { return stepsPerWake; }
    bool IsFinalActivity() const override { return mFinal; }
    void Draw() override { ++draws; }
    void OnDisplayChanged() override { ++displayChanges; }
    bool OnMouseDown(const TPoint& point) override { return Record("down", point); }
    bool OnRightMouseDown(const TPoint& point) override { return Record("right", point); }
    bool OnMouseUp(const TPoint& point) override { return Record("up", point); }
    bool OnMouseMove(const TPoint& point) override { return Record("move", point); }
    bool OnKeyDown(int key, int flags) override
    {
        input.push_back("key " + std::to_string(key) + " " + std::to_string(flags));
        return true;
    }

    // Runs after each step with the number of steps so far.
    std::function<void(int)> onStep;
    int steps = 0;
    int stepsPerWake = 1;
    float x = 0.0f;
    float y = 0.0f;
    int draws = 0;
    int displayChanges = 0;
    std::vector<std::string> input;
    std::function<void()> onDestroy;

private:
    bool Record(const char* what, const TPoint& point)
    {
        input.push_back(std::string(what) + " " + std::to_string(point.x) + "," +
                        std::to_string(point.y));
        return true;
    }

    float mDx;
    float mDy;
    int mFinishAfter;
    bool mFinal;
};

class ScriptedActivityStack final : public ActivityStack
{
public:
    // The activity goes on top; the stack owns it.
    ScriptedActivity& Push(std::unique_ptr<ScriptedActivity> activity)
    {
        activities.insert(activities.begin(), std::move(activity));
        return *activities.front();
    }
    GameActivity* GetCurrent() override
    {
        return activities.empty() ? nullptr : activities.front().get();
    }
    void PopAll() override
    {
        ++popAlls;
        activities.clear();
    }

    std::vector<std::unique_ptr<ScriptedActivity>> activities; // top first
    int popAlls = 0;
};

class RecordingTransitions final : public ScreenTransitions
{
public:
    bool IsActive() const override { return active; }
    void StartSwapToModal(const TString& script, std::function<void()> beforeOpen) override
    {
        started.push_back("swap " + std::string(script.CStr()));
        pendingBeforeOpen = std::move(beforeOpen);
        active = true;
    }
    void StartDoModal(const TString& script) override
    {
        started.push_back("do " + std::string(script.CStr()));
    }
    void StartFade() override { started.push_back("fade"); }

    // The photograph is taken: the callback runs and the next window would open.
    void Finish()
    {
        if (pendingBeforeOpen)
            pendingBeforeOpen();
        pendingBeforeOpen = nullptr;
        active = false;
    }

    bool active = false;
    std::vector<std::string> started;
    std::function<void()> pendingBeforeOpen;
};

} // namespace YOLT::Core::Testing
