#include "engine/script/lua/lib/LTextBuilder.h"

#include "engine/script/lua/LuaAux.h"
#include "engine/script/lua/objects/LMemory.h"
#include "engine/script/lua/objects/LString.h"
#include "engine/script/lua/runtime/LCollector.h"
#include "engine/script/lua/runtime/LStack.h"

#include <algorithm>
#include <cstring>

namespace {

// The smallest block a builder takes.
constexpr std::size_t kFirstCapacity = 32;

} // namespace

LTextBuilder::~LTextBuilder()
{
    if (mBlock != nullptr)
        luaM_freeblock(mL, mBlock, luaS_blocksize(mCapacity));
}

char* LTextBuilder::Text() const
{
    return mBlock != nullptr ? mBlock->Text() : nullptr;
}

void LTextBuilder::Reserve(std::size_t more)
{
    CheckRoom(more);
    if (mCapacity - mSize < more)
        Resize(mSize + more);
}

void LTextBuilder::Append(const char* bytes, std::size_t count)
{
    lua_chargebytes(mL, count);
    if (count == 0)
        return; // there may be no block yet to copy nothing into
    if (mCapacity - mSize < count)
        Grow(count);
    std::memcpy(Text() + mSize, bytes, count);
    mSize += count;
}

void LTextBuilder::Append(std::size_t count, char c)
{
    lua_chargebytes(mL, count);
    if (count == 0)
        return;
    if (mCapacity - mSize < count)
        Grow(count);
    std::memset(Text() + mSize, c, count);
    mSize += count;
}

void LTextBuilder::AppendRepeated(const char* text, std::size_t length, std::size_t count)
{
    if (length == 0 || count == 0)
        return;
    if (count > kMaxLength / length)
        luaL_error(mL, "resulting string too large");
    const std::size_t total = length * count;
    Reserve(total);
    Append(text, length);
    // The copies made so far are copied again, doubling them: a few large copies rather
    // than count small ones.
    const std::size_t start = mSize - length;
    while (mSize - start < total) {
        const std::size_t chunk = std::min(mSize - start, total - (mSize - start));
        lua_chargebytes(mL, chunk);
        std::memcpy(Text() + mSize, Text() + start, chunk);
        mSize += chunk;
    }
}

void LTextBuilder::Grow(std::size_t more)
{
    CheckRoom(more);
    const std::size_t doubled = std::min(std::max(mCapacity * 2, kFirstCapacity), kMaxLength);
    Resize(std::max(mSize + more, doubled));
}

void LTextBuilder::Resize(std::size_t capacity)
{
    // A refused block raises here and leaves the old one as it was.
    void* old = mBlock;
    const std::size_t oldBytes = mBlock != nullptr ? luaS_blocksize(mCapacity) : 0;
    mBlock = static_cast<LString*>(luaM_realloc(mL, old, oldBytes, luaS_blocksize(capacity)));
    mCapacity = capacity;
}

void LTextBuilder::CheckRoom(std::size_t more) const
{
    if (more > kMaxLength - mSize)
        luaL_error(mL, "resulting string too large");
}

void LTextBuilder::Push()
{
    if (mBlock == nullptr) {
        lua_pushlstring(mL, "", 0);
        return;
    }
    luaC_checkGC(mL); // as every push does; the block is no object yet
    if (mCapacity != mSize)
        Resize(mSize);
    LString* block = mBlock;
    mBlock = nullptr;
    mCapacity = 0;
    const std::size_t length = mSize;
    mSize = 0;
    mL->mTop->SetString(luaS_adopt(mL, block, length));
    luaD_incrtop(mL);
    if (mL->mTop > mL->mCi->mTop)
        mL->mCi->mTop = mL->mTop;
}
