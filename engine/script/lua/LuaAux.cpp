/*
 * Helpers built on the C interface: they check arguments and raise located errors, keep
 * name-to-metatable entries in the registry, register libraries, track table sizes, hand out
 * reference slots, build strings in buffers and load chunks from files or memory. State is shared
 * through registry slot 2, which holds a weak side table of sizes, and through slot 1 of any
 * reference table, which heads its free list. The file layer is process-wide and is copied at the
 * start of each file load. A string buffer keeps its finished pieces on top of the stack, so from
 * luaL_buffinit to luaL_pushresult the caller must leave nothing of its own above them, apart from
 * the one value luaL_addvalue takes.
 */
#include "engine/script/lua/LuaAux.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// Slot 1 of the table given to luaL_ref or luaL_unref, not only the registry.
constexpr int kFreeListRef = 1;   // registry slot of the free list of references
// Also the floor for new references, so they start at 3 and never overwrite slot 1 or this slot.
constexpr int kArraySizeRef = 2;  // registry slot of the weak table of explicit sizes
constexpr int kBufferLevels = 10; // pieces kept on the stack before merging
// Makes a negative index absolute so that later pushes do not move it: with a top of 5, -1 becomes
// 5. Positive indices and pseudo-indices are returned unchanged.
int AbsIndex(lua_State* L, int i)
{
    return (i > 0 || i <= LUA_REGISTRYINDEX) ? i : lua_gettop(L) + i + 1;
}

void TagError(lua_State* L, int narg, int tag)
{
    luaL_typerror(L, narg, lua_typename(L, tag));
}

} // namespace

// ---------------------------------------------------------------------------------
// Errors and argument checks
// ---------------------------------------------------------------------------------

int luaL_argerror(lua_State* L, int narg, const char* extramsg)
{
    // Level 0 is the running C function; "n" fills in the name it was called by and how it was
    // called.
    lua_Debug ar;
    lua_getstack(L, 0, &ar);
    lua_getinfo(L, "n", &ar);
    // In obj:f(x), self is argument 1 to C but invisible to the script, so numbers shift down: a
    // bad x (narg 2) is reported as #1, and narg 1 becomes a bad-self error.
    if (ar.namewhat != nullptr && std::strcmp(ar.namewhat, "method") == 0) {
        narg--;
        if (narg == 0) {
            return luaL_error(L, "calling `%s' on bad self (%s)", ar.name ? ar.name : "?",
                              extramsg);
        }
    }
    if (ar.name == nullptr) {
        ar.name = "?";
    }
    return luaL_error(L, "bad argument #%d to `%s' (%s)", narg, ar.name, extramsg);
}

int luaL_typerror(lua_State* L, int narg, const char* tname)
{
    // The message stays pushed; luaL_argerror raises, so this never returns.
    const char* msg =
        lua_pushfstring(L, "%s expected, got %s", tname, lua_typename(L, lua_type(L, narg)));
    return luaL_argerror(L, narg, msg);
}

void luaL_where(lua_State* L, int level)
{
    lua_Debug ar;
    // Level 1 is the caller of the function that raised the error. A frame without line
    // information yields an empty prefix, so luaL_error always has two pieces to concatenate.
    if (lua_getstack(L, level, &ar)) {
        lua_getinfo(L, "Snl", &ar);
        if (ar.currentline > 0) {
            lua_pushfstring(L, "%s:%d: ", ar.short_src, ar.currentline);
            return;
        }
    }
    lua_pushstring(L, "");
}

int luaL_error(lua_State* L, const char* fmt, ...)
{
    va_list argp;
    va_start(argp, fmt);
    luaL_where(L, 1);
    lua_pushvfstring(L, fmt, argp);
    va_end(argp);
    lua_concat(L, 2);
    return lua_error(L);
}

// Scans a null-terminated list and returns the index of the first equal entry, or -1.
int luaL_findstring(const char* name, const char* const list[])
{
    for (int i = 0; list[i] != nullptr; i++) {
        if (std::strcmp(list[i], name) == 0) {
            return i;
        }
    }
    return -1;
}

void luaL_checkstack(lua_State* L, int space, const char* mes)
{
    if (!lua_checkstack(L, space)) {
        luaL_error(L, "stack overflow (%s)", mes);
    }
}

void luaL_checktype(lua_State* L, int narg, int t)
{
    if (lua_type(L, narg) != t) {
        TagError(L, narg, t);
    }
}

void luaL_checkany(lua_State* L, int narg)
{
    if (lua_type(L, narg) == LUA_TNONE) {
        luaL_argerror(L, narg, "value expected");
    }
}

const char* luaL_checklstring(lua_State* L, int narg, size_t* len)
{
    // A wstring passes lua_isstring but has no 8-bit text, so it is refused here.
    const char* s = lua_tostring(L, narg);
    if (s == nullptr) {
        TagError(L, narg, LUA_TSTRING);
    }
    if (len != nullptr) {
        *len = lua_strlen(L, narg);
    }
    return s;
}

const char* luaL_optlstring(lua_State* L, int narg, const char* def, size_t* len)
{
    if (lua_isnoneornil(L, narg)) {
        if (len != nullptr) {
            *len = def ? std::strlen(def) : 0;
        }
        return def;
    }
    return luaL_checklstring(L, narg, len);
}

const lua_WChar* luaL_checklwstring(lua_State* L, int narg, int* len)
{
    const lua_WChar* s = lua_towstring(L, narg);
    if (s == nullptr) {
        TagError(L, narg, LUA_TWSTRING);
    }
    if (len != nullptr) {
        *len = static_cast<int>(lua_strlen(L, narg));
    }
    return s;
}

lua_Number luaL_checknumber(lua_State* L, int narg)
{
    lua_Number d = lua_tonumber(L, narg);
    // lua_tonumber answers 0 for anything it cannot convert, so only a 0 needs the second test to
    // tell a real zero, or the string "0", from a wrong type.
    if (d == 0 && !lua_isnumber(L, narg)) {
        TagError(L, narg, LUA_TNUMBER);
    }
    return d;
}

lua_Number luaL_optnumber(lua_State* L, int narg, lua_Number def)
{
    return lua_isnoneornil(L, narg) ? def : luaL_checknumber(L, narg);
}

int luaL_checkint(lua_State* L, int n)
{
    return static_cast<int>(luaL_checknumber(L, n));
}

long luaL_checklong(lua_State* L, int n)
{
    return static_cast<long>(luaL_checknumber(L, n));
}

int luaL_optint(lua_State* L, int n, int d)
{
    return static_cast<int>(luaL_optnumber(L, n, d));
}

long luaL_optlong(lua_State* L, int n, long d)
{
    return static_cast<long>(luaL_optnumber(L, n, static_cast<lua_Number>(d)));
}

// ---------------------------------------------------------------------------------
// Metatables
// ---------------------------------------------------------------------------------

int luaL_getmetafield(lua_State* L, int obj, const char* event)
{
    // On success only the field is left on the stack; on failure the stack is as before. The
    // lookup is raw, so an __index on the metatable is not consulted.
    if (!lua_getmetatable(L, obj)) {
        return 0;
    }
    lua_pushstring(L, event);
    lua_rawget(L, -2);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 2);
        return 0;
    }
    lua_remove(L, -2);
    return 1;
}

int luaL_callmeta(lua_State* L, int obj, const char* event)
{
    // Must be absolute: luaL_getmetafield pushes the field, which would shift a negative obj.
    obj = AbsIndex(L, obj);
    if (!luaL_getmetafield(L, obj, event)) {
        return 0;
    }
    lua_pushvalue(L, obj);
    // Unprotected, so an error in the metamethod propagates to the caller; exactly one result is
    // left.
    lua_call(L, 1, 1);
    return 1;
}

// Either way one value is left on top: the existing entry, with result 0, or the new table, with
// result 1.
int luaL_newmetatable(lua_State* L, const char* tname)
{
    lua_pushstring(L, tname);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (!lua_isnil(L, -1)) {
        return 0;
    }
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushstring(L, tname);
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
    // The reverse entry, table to name, is what luaL_checkudata reads to identify a userdata's
    // kind.
    lua_pushvalue(L, -1);
    lua_pushstring(L, tname);
    lua_rawset(L, LUA_REGISTRYINDEX);
    return 1;
}

void luaL_getmetatable(lua_State* L, const char* tname)
{
    lua_pushstring(L, tname);
    lua_rawget(L, LUA_REGISTRYINDEX);
}

void* luaL_checkudata(lua_State* L, int ud, const char* tname)
{
    // Returns null on a mismatch instead of raising. The stack is balanced on every path.
    if (lua_type(L, ud) != LUA_TUSERDATA || !lua_getmetatable(L, ud)) {
        return nullptr;
    }
    // Replaces the metatable on top with the name registered for it, or nil.
    lua_rawget(L, LUA_REGISTRYINDEX); // name of the metatable, if registered
    const char* tn = lua_tostring(L, -1);
    bool match = tn != nullptr && std::strcmp(tn, tname) == 0;
    lua_pop(L, 1);
    return match ? lua_touserdata(L, ud) : nullptr;
}

// ---------------------------------------------------------------------------------
// Library registration
// ---------------------------------------------------------------------------------

void luaL_openlib(lua_State* L, const char* libname, const luaL_reg* l, int nup)
{
    // A library's names are the engine's own: set raw, whatever metatable a script gave
    // the globals or the library's table (a library opened again on a coroutine).
    if (libname != nullptr) {
        // The stack holds nup upvalues on top; the library table is moved beneath them. With a
        // null libname the caller must already have the table under the upvalues.
        lua_pushstring(L, libname);
        lua_rawget(L, LUA_GLOBALSINDEX);
        // Any non-table value under that global name is replaced by a fresh table.
        if (!lua_istable(L, -1)) {
            lua_pop(L, 1);
            lua_newtable(L);
            lua_pushstring(L, libname);
            lua_pushvalue(L, -2);
            lua_rawset(L, LUA_GLOBALSINDEX);
        }
        lua_insert(L, -(nup + 1));
    }
    for (; l->name != nullptr; l++) {
        lua_pushstring(L, l->name);
        // Each push moves the next upvalue to -(nup+1), so the copies come out in their original
        // order.
        for (int i = 0; i < nup; i++) {
            lua_pushvalue(L, -(nup + 1));
        }
        lua_pushcclosure(L, l->func, nup);
        // Stack is table, upvalues, name, closure. With nup 1 that is T u name f, and T sits at
        // -4.
        lua_rawset(L, -(nup + 3));
    }
    // Only the library table remains.
    lua_pop(L, nup);
}

// ---------------------------------------------------------------------------------
// Table sizes
// ---------------------------------------------------------------------------------

namespace {

// The size the value on top gives, then pops topop values: a number truncated toward
// zero, clamped to INT_MAX as lua_tablelength reads "n"; -1 (no size) for anything else,
// for a negative number and for NaN.
int CheckInt(lua_State* L, int topop)
{
    int n = -1;
    if (lua_isnumber(L, -1)) {
        const double size = lua_tonumber(L, -1);
        // Also catches +infinity. NaN fails both tests and stays -1; a value such as -0.5 passes
        // the second and truncates to 0.
        if (size >= static_cast<double>(INT_MAX)) {
            n = INT_MAX;
        } else if (size > -1.0) {
            n = static_cast<int>(size);
        }
    }
    lua_pop(L, topop);
    return n;
}

// Leaves the sizes table on top, creating it on first use. The weak keys let a table be collected
// even though its size is recorded here.
void GetSizes(lua_State* L)
{
    lua_rawgeti(L, LUA_REGISTRYINDEX, kArraySizeRef);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushvalue(L, -1);
        lua_setmetatable(L, -2); // a weak-keyed table that is its own metatable
        lua_pushstring(L, "__mode");
        lua_pushstring(L, "k");
        lua_rawset(L, -3);
        lua_pushvalue(L, -1);
        lua_rawseti(L, LUA_REGISTRYINDEX, kArraySizeRef);
    }
}

} // namespace

void luaL_setn(lua_State* L, int t, int n)
{
    t = AbsIndex(L, t);
    lua_pushstring(L, "n");
    lua_rawget(L, t);
    // A table whose "n" is a usable number keeps its size there. Otherwise, including when n is
    // negative, the size goes into the side table keyed by the table itself.
    if (CheckInt(L, 1) >= 0) {
        lua_pushstring(L, "n");
        lua_pushnumber(L, n);
        lua_rawset(L, t);
    } else {
        GetSizes(L);
        lua_pushvalue(L, t);
        lua_pushnumber(L, n);
        lua_rawset(L, -3);
        lua_pop(L, 1);
    }
}

// Tries "n" first, then the side table, then counts up from 1 to the first nil. For {10,20,30} it
// probes 1 to 4 and returns 3.
int luaL_getn(lua_State* L, int t)
{
    t = AbsIndex(L, t);
    lua_pushstring(L, "n");
    lua_rawget(L, t);
    int n = CheckInt(L, 1);
    if (n >= 0) {
        return n;
    }
    GetSizes(L);
    lua_pushvalue(L, t);
    lua_rawget(L, -2);
    // Pops both the looked-up value and the sizes table.
    n = CheckInt(L, 2);
    if (n >= 0) {
        return n;
    }
    for (n = 1;; n++) {
        // One step per probe, so a count hook can stop a very long scan.
        lua_chargesteps(L, 1);
        lua_rawgeti(L, t, n);
        if (lua_isnil(L, -1)) {
            break;
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return n - 1;
}

// ---------------------------------------------------------------------------------
// References
// ---------------------------------------------------------------------------------

int luaL_ref(lua_State* L, int t)
{
    // The value to store is on top; every path pops it.
    t = AbsIndex(L, t);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        return LUA_REFNIL;
    }
    lua_rawgeti(L, t, kFreeListRef);
    int ref = static_cast<int>(lua_tonumber(L, -1));
    lua_pop(L, 1);
    // Slot 1 holds the last freed reference and each freed slot holds the next one. An empty list
    // reads as nil, which converts to 0.
    if (ref != 0) {
        lua_rawgeti(L, t, ref);
        lua_rawseti(L, t, kFreeListRef);
    } else {
        // For a fresh table, getn gives 0, the floor lifts it to 2, and the first reference is 3;
        // the size is then raised to match.
        ref = luaL_getn(L, t);
        if (ref < kArraySizeRef) {
            ref = kArraySizeRef;
        }
        ref++;
        luaL_setn(L, t, ref);
    }
    lua_rawseti(L, t, ref);
    return ref;
}

void luaL_unref(lua_State* L, int t, int ref)
{
    // Negative references are ignored. Releasing one pushes it onto the free list: the slot
    // receives the old head and slot 1 receives ref. A reference should be released only once, or
    // it would be linked in twice.
    if (ref >= 0) {
        t = AbsIndex(L, t);
        lua_rawgeti(L, t, kFreeListRef);
        lua_rawseti(L, t, ref);
        lua_pushnumber(L, ref);
        lua_rawseti(L, t, kFreeListRef);
    }
}

// ---------------------------------------------------------------------------------
// String buffers
// ---------------------------------------------------------------------------------

namespace {

size_t BufferLength(const luaL_Buffer* B)
{
    return static_cast<size_t>(B->p - B->buffer);
}

size_t BufferFree(const luaL_Buffer* B)
{
    return LUAL_BUFFERSIZE - BufferLength(B);
}

// Wide text is copied into an array of lua_WChar before pushing, since the byte buffer need not be
// aligned for it. An odd trailing byte is dropped.
void PushBlock(lua_State* L, const char* bytes, size_t l, bool wide)
{
    if (wide) {
        lua_WChar chars[LUAL_BUFFERSIZE / 2];
        std::memcpy(chars, bytes, l & ~size_t(1));
        lua_pushlwstring(L, chars, l / 2);
    } else {
        lua_pushlstring(L, bytes, l);
    }
}

// False when nothing is pending; otherwise the bytes become a new piece on the stack and the
// buffer is empty again.
bool EmptyBuffer(luaL_Buffer* B)
{
    size_t l = BufferLength(B);
    if (l == 0) {
        return false;
    }
    PushBlock(B->L, B->buffer, l, B->wide != 0);
    B->p = B->buffer;
    B->lvl++;
    return true;
}

// Keeps the number of pieces small. Walking down from the top, it merges while the piece below is
// shorter than the total above it, or while too many levels remain. Lengths 100,10,20 give 20 >
// 10, a merge to 30, then 30 < 100 stops, leaving 100,30.
void AdjustStack(luaL_Buffer* B)
{
    if (B->lvl <= 1) {
        return;
    }
    lua_State* L = B->L;
    int toget = 1; // number of levels to concatenate
    size_t toplen = lua_strlen(L, -1);
    do {
        size_t l = lua_strlen(L, -(toget + 1));
        if (B->lvl - toget + 1 >= kBufferLevels || toplen > l) {
            toplen += l;
            toget++;
        } else {
            break;
        }
    } while (toget < B->lvl);
    lua_concat(L, toget);
    B->lvl = B->lvl - toget + 1;
}

} // namespace

// Afterwards the whole buffer is free for the caller to write into.
char* luaL_prepbuffer(luaL_Buffer* B)
{
    if (EmptyBuffer(B)) {
        AdjustStack(B);
    }
    return B->buffer;
}

void luaL_addlstring(luaL_Buffer* B, const char* s, size_t l)
{
    // The whole string is charged once before any byte is copied.
    lua_chargebytes(B->L, l);
    while (l--) {
        luaL_putchar(B, *s++);
    }
}

void luaL_addstring(luaL_Buffer* B, const char* s)
{
    luaL_addlstring(B, s, std::strlen(s));
}

void luaL_addlwstring(luaL_Buffer* B, const lua_WChar* s, size_t l)
{
    lua_chargebytes(B->L, l * sizeof(lua_WChar));
    for (size_t i = 0; i < l; i++) {
        // B->p is a byte pointer without alignment, so each character is copied with memcpy.
        if (BufferFree(B) < sizeof(lua_WChar)) {
            luaL_prepbuffer(B);
        }
        std::memcpy(B->p, &s[i], sizeof(lua_WChar));
        B->p += sizeof(lua_WChar);
    }
}

void luaL_pushresult(luaL_Buffer* B)
{
    EmptyBuffer(B);
    // With no pieces, concatenating nothing would give an 8-bit string, so a wide buffer pushes an
    // empty wstring to keep the result's type.
    if (B->lvl == 0 && B->wide) {
        lua_pushlwstring(B->L, u"", 0);
    } else {
        lua_concat(B->L, B->lvl);
    }
    B->lvl = 1;
}

// Takes a string or wstring from the top of the stack. If it fits it is copied and popped;
// otherwise it becomes a piece of its own.
void luaL_addvalue(luaL_Buffer* B)
{
    lua_State* L = B->L;
    size_t vl = lua_strlen(L, -1);
    size_t bytes = B->wide ? vl * sizeof(lua_WChar) : vl;
    lua_chargebytes(L, bytes);
    if (bytes <= BufferFree(B)) {
        if (B->wide) {
            const lua_WChar* w = lua_towstring(L, -1);
            if (w != nullptr) {
                std::memcpy(B->p, w, bytes);
            }
        } else {
            const char* s = lua_tostring(L, -1);
            if (s != nullptr) {
                std::memcpy(B->p, s, bytes);
            }
        }
        B->p += bytes;
        lua_pop(L, 1);
    } else {
        if (EmptyBuffer(B)) {
            // The flushed piece is pushed above the value; swapping them keeps the text in order.
            lua_insert(L, -2); // put the buffer's piece before the new value
        }
        B->lvl++;
        AdjustStack(B);
    }
}

void luaL_buffinit(lua_State* L, luaL_Buffer* B)
{
    B->L = L;
    B->p = B->buffer;
    B->lvl = 0;
    B->wide = 0;
}

// Pieces become wstrings, and bytes are taken two at a time as one character.
void luaL_wbuffinit(lua_State* L, luaL_Buffer* B)
{
    luaL_buffinit(L, B);
    B->wide = 1;
}

// ---------------------------------------------------------------------------------
// Chunk loading
// ---------------------------------------------------------------------------------

namespace {

// The binary flag is ignored; the C layer always opens in binary mode.
void* OpenCFile(const char* name, bool)
{
    return std::fopen(name, "rb");
}

size_t ReadCFile(void* file, char* buffer, size_t size)
{
    return std::fread(buffer, 1, size, static_cast<std::FILE*>(file));
}

bool CFileFailed(void* file)
{
    return std::ferror(static_cast<std::FILE*>(file)) != 0;
}

void CloseCFile(void* file)
{
    std::fclose(static_cast<std::FILE*>(file));
}

const luaL_FileReader kCFiles{&OpenCFile, &ReadCFile, &CFileFailed, &CloseCFile};
// Process-wide; luaL_setfilereader copies a caller's struct in, so that struct need not outlive
// the call.
luaL_FileReader sFiles = kCFiles;

struct FileReader
{
    const luaL_FileReader* files;
    void* file;
    // Used by the first call of ReadFilePiece, so the loader still sees the file from its first
    // byte.
    size_t pending; // bytes of the first piece, read ahead to tell text from bytes
    char buffer[LUAL_BUFFERSIZE];
};

const char* ReadFilePiece(lua_State*, void* ud, size_t* size)
{
    auto* lf = static_cast<FileReader*>(ud);
    if (lf->pending > 0) {
        *size = lf->pending;
        lf->pending = 0;
        return lf->buffer;
    }
    *size = lf->files->read(lf->file, lf->buffer, sizeof(lf->buffer));
    // A read of 0 bytes ends the chunk.
    return *size > 0 ? lf->buffer : nullptr;
}

int CannotRead(lua_State* L, const char* filename, int fnameindex)
{
    // A path the file layer cannot resolve sets no error number: it is not there.
    const char* reason = std::strerror(errno != 0 ? errno : ENOENT);
    // The name pushed at fnameindex is removed, leaving only this message above the caller's
    // values.
    lua_pushfstring(L, "cannot read %s: %s", filename ? filename : "(no name)", reason);
    lua_remove(L, fnameindex);
    return LUA_ERRFILE;
}

struct StringReader
{
    const char* s;
    size_t size;
};

const char* ReadString(lua_State*, void* ud, size_t* size)
{
    auto* ls = static_cast<StringReader*>(ud);
    if (ls->size == 0) {
        return nullptr;
    }
    *size = ls->size;
    ls->size = 0;
    return ls->s;
}

} // namespace

int luaL_loadfile(lua_State* L, const char* filename)
{
    // The chunk name "@filename" goes at this index; errno is cleared so that a failure message
    // reflects this load only.
    int fnameindex = lua_gettop(L) + 1;
    lua_pushfstring(L, "@%s", filename ? filename : "");
    errno = 0;
    if (filename == nullptr) {
        // There is no standard-input variant: a missing name cannot be read.
        errno = ENOENT;
        return CannotRead(L, filename, fnameindex);
    }
    // A local copy, so the same layer that opens the file also reads and closes it even if the
    // process-wide one is changed during the load.
    const luaL_FileReader files = sFiles;
    FileReader lf;
    lf.files = &files;
    lf.file = files.open(filename, false);
    if (lf.file == nullptr) {
        return CannotRead(L, filename, fnameindex);
    }
    lf.pending = files.read(lf.file, lf.buffer, sizeof(lf.buffer));
    // An empty file gives -1 and is treated as not text, then reopened and loaded as empty.
    int c = lf.pending > 0 ? static_cast<unsigned char>(lf.buffer[0]) : -1;
    if (!(c >= 0 && (std::isspace(c) || std::isprint(c)))) {
        // Not text (a precompiled chunk, a 16-bit source): reopen without translation.
        files.close(lf.file);
        lf.pending = 0;
        lf.file = files.open(filename, true);
        if (lf.file == nullptr) {
            return CannotRead(L, filename, fnameindex);
        }
    }
    // lua_load pushes either the compiled function or an error message above the chunk name, which
    // is used here as the name.
    int status = lua_load(L, ReadFilePiece, &lf, lua_tostring(L, -1));
    bool failed = files.failed(lf.file);
    files.close(lf.file);
    if (failed) {
        // A read error overrides lua_load's result: its value is dropped, the name is kept, and
        // CannotRead replaces both with the message.
        lua_settop(L, fnameindex);
        return CannotRead(L, filename, fnameindex);
    }
    lua_remove(L, fnameindex);
    return status;
}

void luaL_setfilereader(const luaL_FileReader* reader)
{
    sFiles = reader != nullptr ? *reader : kCFiles;
}

int luaL_loadbuffer(lua_State* L, const char* buff, size_t size, const char* name)
{
    // The whole buffer is one piece; a size of 0 ends the chunk at once.
    StringReader ls{buff, size};
    return lua_load(L, ReadString, &ls, name);
}

// ---------------------------------------------------------------------------------
// Compatibility runners
// ---------------------------------------------------------------------------------

namespace {

// The error value is on top. A function in the raw global _ALERT receives it as its one argument;
// otherwise it is printed to stderr. Either way the stack loses the message.
void CallAlert(lua_State* L, int status)
{
    if (status == 0) {
        return;
    }
    lua_pushstring(L, "_ALERT");
    lua_rawget(L, LUA_GLOBALSINDEX);
    if (lua_isfunction(L, -1)) {
        lua_insert(L, -2);
        if (lua_pcall(L, 1, 0, 0) != 0) {
            lua_pop(L, 1); // an alert that fails is not reported again
        }
    } else {
        // The error value may be any value: print only what has text.
        const char* msg = lua_tostring(L, -2);
        std::fprintf(stderr, "%s\n", msg != nullptr ? msg : "(error object is not a string)");
        // Pops the message and the non-function _ALERT value.
        lua_pop(L, 2);
    }
}

// A load failure skips the run; a successful load is called with all results left on the stack.
// The status returned is either the load's or the call's.
int AuxDo(lua_State* L, int status)
{
    if (status == 0) {
        status = lua_pcall(L, 0, LUA_MULTRET, 0);
    }
    CallAlert(L, status);
    return status;
}

} // namespace

int lua_dofile(lua_State* L, const char* filename)
{
    return AuxDo(L, luaL_loadfile(L, filename));
}

int lua_dobuffer(lua_State* L, const char* buff, size_t size, const char* name)
{
    return AuxDo(L, luaL_loadbuffer(L, buff, size, name));
}

// The caller has already loaded; with status 0 the function must be on top.
int lua_dochunk(lua_State* L, int status)
{
    return AuxDo(L, status);
}

int lua_dostring(lua_State* L, const char* str)
{
    // The source text also serves as the chunk name.
    return lua_dobuffer(L, str, std::strlen(str), str);
}
