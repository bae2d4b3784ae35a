#pragma once

// The number of a named message: every enum that names telegram numbers (and the station
// kinds, which travel in telegrams too) turns into the flat number a Telegram carries
// in this one way.

#include <cstdint>
#include <type_traits>

namespace YOLT {

template <class Enum>
requires std::is_enum_v<Enum>
constexpr int32_t ToNumber(Enum value)
{
    return static_cast<int32_t>(value);
}

} // namespace YOLT
