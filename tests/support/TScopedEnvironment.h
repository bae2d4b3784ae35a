/*
 * Stores whether the variable existed and a copy of its value, then on destruction either sets
 * that value back or removes the variable.
 */
#pragma once

#include <cstdlib>
#include <string>

// Sets an environment variable (null: removes it) for one scope and restores it
// afterwards.
class TScopedEnvironment
{
public:
    TScopedEnvironment(const char* name, const char* value) : mName(name)
    {
        // Copied into mOld because setenv or unsetenv below may invalidate this pointer.
        const char* old = std::getenv(name);
        mHadValue = old != nullptr;
        if (mHadValue)
            mOld = old;
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~TScopedEnvironment()
    {
        if (mHadValue)
            setenv(mName, mOld.c_str(), 1);
        else
            unsetenv(mName);
    }
    TScopedEnvironment(const TScopedEnvironment&) = delete;
    TScopedEnvironment& operator=(const TScopedEnvironment&) = delete;

private:
    // Not copied: the caller's name string must outlive this object.
    const char* mName;
    std::string mOld;
    bool mHadValue = false;
};
