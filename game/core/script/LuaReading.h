#pragma once

// Reading script tables that game windows and activities are configured with.

#include "engine/foundation/core/TString.h"

#include <memory>
#include <optional>
#include <vector>

class TLuaTable;

namespace YOLT::Core {

// The named sub-table of table, or null for a null table or a missing key.
std::unique_ptr<TLuaTable> GetSubTable(TLuaTable* table, const char* name);

// The strings of the list called name: parent's sub-table of that name, or without a
// parent the window script's global table. Every value that is a string or a number (as
// text) is taken, in the table's order of traversal; other values are skipped. Empty
// when there is no window script or no such table.
std::optional<std::vector<TString>> ReadLuaStringArray(const char* name, TLuaTable* parent);

// A content value's sane span, and where it is read (file and table) for the log.
struct NumberRange
{
    double low;
    double high;
};

// Where content places its pictures and figures: well around the 800 x 600 screen.
inline constexpr NumberRange kPlaceRange{-2000.0, 2000.0};

// The number table[key] (fallback when missing). One outside range, or not a number at
// all, gives fallback with a log line naming where and key (kOutOfRangeLog, or
// ContentReader::kNotNumberLog).
double ReadNumberInRange(TLuaTable& table, const char* key, double fallback, NumberRange range,
                         const char* where);
// where, key, value, low, high, fallback.
inline constexpr const char* kOutOfRangeLog =
    "ERROR: content: %s: %s = %g is outside %g..%g; %g is used";

} // namespace YOLT::Core
