#pragma once
// A window's style made of numbers a script gave ("x", "y", "w", "h", "align"): what the
// window toolkit needs to place and size a window; every other key reads as missing.

#include "engine/ui/window/TWindowStyle.h"

#include <map>
#include <string>

class RecordedStyle final : public TWindowStyle
{
public:
    void SetNumber(const std::string& key, double value) { mNumbers[key] = value; }

    double GetNumber(const char* key, double defaultValue) const override;
    TString GetString(const char*, const TString& defaultValue) const override
    {
        return defaultValue;
    }
    TColor GetColor(const char*, const TColor& defaultValue) const override { return defaultValue; }
    bool GetBool(const char*, bool defaultValue) const override { return defaultValue; }
    std::unique_ptr<TLuaTable> GetTable(const char*) const override { return nullptr; }
    std::unique_ptr<TLuaFunction> GetFunction(const char*) const override { return nullptr; }

private:
    std::map<std::string, double> mNumbers;
};
