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

} // namespace YOLT::Core
