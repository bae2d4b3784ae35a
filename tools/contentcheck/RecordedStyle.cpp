/*
 * Returns the number a script recorded under key, or defaultValue when none was recorded.
 */
#include "tools/contentcheck/RecordedStyle.h"

double RecordedStyle::GetNumber(const char* key, double defaultValue) const
{
    const auto found = mNumbers.find(key);
    return found != mNumbers.end() ? found->second : defaultValue;
}
