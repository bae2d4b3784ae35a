/*
 * Builds the math library, where most entries wrap a <cmath> function in the Unary or Binary
 * adapter; the adapter checks its numeric arguments and pushes one result. random and randomseed
 * share one full userdata as upvalue 1, which holds the generator's 32-bit state, so randomseed
 * changes what random returns next. luaopen_math registers the plain functions first and then the
 * random pair with that userdata on the stack. It then adds pi to the table and sets the global
 * __pow.
 */
#include "engine/script/lua/LuaAux.h"
#include "engine/script/lua/LuaLib.h"
#include "engine/script/lua/lib/LLibSupport.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadiansPerDegree = kPi / 180.0;
constexpr int kRandomMax = 32767;

// The generator's state lives in a full userdata shared as upvalue 1 by random and
// randomseed, so each script state has its own sequence.
uint32_t& GeneratorState(lua_State* L)
{
    return *static_cast<uint32_t*>(lua_touserdata(L, lua_upvalueindex(1)));
}

int NextRandom(lua_State* L)
{
    uint32_t& state = GeneratorState(L);
    // Unsigned arithmetic wraps modulo 2^32; from seed 1 the state becomes 2745024, and the output
    // is 2745024 >> 16 = 41.
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFF);
}

template <double (*Function)(double)> int Unary(lua_State* L)
{
    lua_pushnumber(L, Function(luaL_checknumber(L, 1)));
    return 1;
}

template <double (*Function)(double, double)> int Binary(lua_State* L)
{
    lua_pushnumber(L, Function(luaL_checknumber(L, 1), luaL_checknumber(L, 2)));
    return 1;
}

double Abs(double x)
{
    return std::fabs(x);
}
double Sin(double x)
{
    return std::sin(x);
}
double Cos(double x)
{
    return std::cos(x);
}
double Tan(double x)
{
    return std::tan(x);
}
double Asin(double x)
{
    return std::asin(x);
}
double Acos(double x)
{
    return std::acos(x);
}
double Atan(double x)
{
    return std::atan(x);
}
double Atan2(double y, double x)
{
    return std::atan2(y, x);
}
double Ceil(double x)
{
    return std::ceil(x);
}
double Floor(double x)
{
    return std::floor(x);
}
double Mod(double x, double y)
{
    return std::fmod(x, y);
}
double Sqrt(double x)
{
    return std::sqrt(x);
}
double Log(double x)
{
    return std::log(x);
}
double Log10(double x)
{
    return std::log10(x);
}
double Exp(double x)
{
    return std::exp(x);
}
double Deg(double x)
{
    // Dividing by pi/180 turns radians into degrees, so pi gives 180.
    return x / kRadiansPerDegree;
}
double Rad(double x)
{
    return x * kRadiansPerDegree;
}
double Pow(double x, double y)
{
    return std::pow(x, y);
}

int MathFrexp(lua_State* L)
{
    int exponent = 0;
    lua_pushnumber(L, std::frexp(luaL_checknumber(L, 1), &exponent));
    lua_pushnumber(L, exponent);
    return 2;
}

int MathLdexp(lua_State* L)
{
    const double x = luaL_checknumber(L, 1);
    // The exponent goes through ToInt32, so an out-of-range value still becomes a defined int; NaN
    // becomes 0.
    lua_pushnumber(L, std::ldexp(x, LLibSupport::ToInt32(luaL_checknumber(L, 2))));
    return 1;
}

template <bool kWantMax> int Extreme(lua_State* L)
{
    const int count = lua_gettop(L);
    // At least one number is required; a NaN first argument is kept, because every comparison with
    // it is false.
    double best = luaL_checknumber(L, 1);
    for (int arg = 2; arg <= count; ++arg) {
        const double value = luaL_checknumber(L, arg);
        if (kWantMax ? value > best : value < best)
            best = value;
    }
    lua_pushnumber(L, best);
    return 1;
}

int MathRandom(lua_State* L)
{
    // r lies in [0, 1): the output 0..32767 is reduced mod 32767, so 32767 maps to 0 and the
    // largest r is 32766/32767. The draw happens before the arguments are checked, so a call that
    // raises still advances the state.
    const double r = static_cast<double>(NextRandom(L) % kRandomMax) / kRandomMax;
    switch (lua_gettop(L)) {
    case 0:
        lua_pushnumber(L, r);
        break;
    case 1: {
        const int32_t upper = LLibSupport::ToInt32(luaL_checknumber(L, 1));
        luaL_argcheck(L, 1 <= upper, 1, "interval is empty");
        // Gives 1..upper; with upper 10 and r 0.5, floor(5) + 1 = 6.
        lua_pushnumber(L, std::floor(r * upper) + 1);
        break;
    }
    case 2: {
        const int32_t lower = LLibSupport::ToInt32(luaL_checknumber(L, 1));
        const int32_t upper = LLibSupport::ToInt32(luaL_checknumber(L, 2));
        luaL_argcheck(L, lower <= upper, 2, "interval is empty");
        // The span is computed in double, so lower -2^31 with upper 2^31-1 gives 2^32 without int
        // overflow.
        const double span = static_cast<double>(upper) - lower + 1;
        lua_pushnumber(L, std::floor(r * span) + lower);
        break;
    }
    default:
        // luaL_error does not return, so the return below is reached only from the other cases.
        luaL_error(L, "wrong number of arguments");
    }
    return 1;
}

int MathRandomseed(lua_State* L)
{
    GeneratorState(L) = LLibSupport::ToUInt32(luaL_checknumber(L, 1));
    return 0;
}

const luaL_reg kMathFunctions[] = {
    {"abs", Unary<Abs>},     {"sin", Unary<Sin>},      {"cos", Unary<Cos>},
    {"tan", Unary<Tan>},     {"asin", Unary<Asin>},    {"acos", Unary<Acos>},
    {"atan", Unary<Atan>},   {"atan2", Binary<Atan2>}, {"ceil", Unary<Ceil>},
    {"floor", Unary<Floor>}, {"mod", Binary<Mod>},     {"frexp", MathFrexp},
    {"ldexp", MathLdexp},    {"sqrt", Unary<Sqrt>},    {"min", Extreme<false>},
    {"max", Extreme<true>},  {"log", Unary<Log>},      {"log10", Unary<Log10>},
    {"exp", Unary<Exp>},     {"deg", Unary<Deg>},      {"pow", Binary<Pow>},
    {"rad", Unary<Rad>},     {nullptr, nullptr},
};

const luaL_reg kRandomFunctions[] = {
    {"random", MathRandom},
    {"randomseed", MathRandomseed},
    {nullptr, nullptr},
};

} // namespace

int luaopen_math(lua_State* L)
{
    luaL_openlib(L, "math", kMathFunctions, 0);
    *static_cast<uint32_t*>(lua_newuserdata(L, sizeof(uint32_t))) = 1;
    luaL_openlib(L, "math", kRandomFunctions, 1);
    lua_pop(L, 1); // the second reference to the same table
    lua_pushstring(L, "pi");
    lua_pushnumber(L, kPi);
    // The math table sits at -3, below the key and the value.
    lua_rawset(L, -3);
    lua_pushstring(L, "__pow");
    lua_pushcfunction(L, Binary<Pow>);
    // __pow goes into the globals table, not into math.
    lua_rawset(L, LUA_GLOBALSINDEX);
    return 1;
}
