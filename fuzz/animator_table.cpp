// Runs arbitrary bytes as a script in a limited state (LimitedScriptState.h) and reads
// the value it returns as an animator table: eases, key frames and the animator's own
// keys. The animator then plays on a sprite for up to 64 updates, with frame jumps inside
// and outside its track and a stop. Whatever the table holds, reading and playing it must
// neither crash nor hang, and every value the track gives is plain float arithmetic.

#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TSprite.h"
#include "engine/script/TLuaTable.h"
#include "engine/script/lua/LuaApi.h"
#include "engine/script/lua/LuaAux.h"
#include "fuzz/support/LimitedScriptState.h"
#include "game/core/anim/AnimatedTSprite.h"
#include "game/core/anim/Animator.h"
#include "game/core/anim/EaseFunctions.h"

#include <cstddef>
#include <cstdint>
#include <memory>

using namespace YOLT::Core::Tweening;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RegisterEaseFunctions();
    LimitedScriptState state;
    lua_State* L = state.L();
    if (L == nullptr ||
        luaL_loadbuffer(L, reinterpret_cast<const char*>(data), size, "=fuzz") != 0 ||
        state.Call(L, 0, 1) != 0)
        return 0;
    TLuaTable table(L);
    std::shared_ptr<TSprite> sprite = TSprite::Create(0, TTexture::Create(8, 4, true));
    AnimatedTSprite picture(sprite);
    std::unique_ptr<Animator> animator = Animator::AnimatorFromTable(&table, &picture);
    animator->Play();
    for (int update = 0; update < 64; ++update)
        animator->Tick();
    for (int frame : {-1, 3, 1 << 30})
        animator->GotoFrame(frame);
    animator->Stop();
    return 0;
}
