#pragma once

// A widget's own copy of a shared picture, its colours adjusted by a "colormatrix" table
// (ColorMatrix.h), so that the shared picture in the texture cache stays as it is.

#include <memory>

class TLuaTable;
class TTexture;

namespace YOLT::Core {

// A new texture of source's size (with alpha when source has it) holding its pixels,
// then changed by the adjustments colours names (none for null). Null for a null source
// or one whose pixels cannot be read.
std::shared_ptr<TTexture> MakeColourAdjustedCopy(const std::shared_ptr<TTexture>& source,
                                                 TLuaTable* colours);

} // namespace YOLT::Core
