#pragma once

// A pointer-sized value that one game object hands another (a telegram's extra value, a
// destination reached): a number, a game object or a point, together with its kind, so
// that the receiver checks the kind before it takes a pointer back. The value does not
// own what it points to: the sender keeps a point alive until the receiver has read it
// (telegrams are read during delivery), and an object is named only while it lives.

#include "game/core/script/ClassIdentity.h"

#include <cstdint>

struct TVec3;

namespace YOLT::Core {

class GameValue
{
public:
    enum class Kind
    {
        Number,
        Object,
        Point,
    };

    // A number (an id, a count); 0 by default.
    GameValue(intptr_t number = 0) : mValue(number), mKind(Kind::Number) {}
    static GameValue Object(ClassIdentity* object)
    {
        return GameValue(reinterpret_cast<intptr_t>(object), Kind::Object);
    }
    static GameValue Point(const TVec3* point)
    {
        return GameValue(reinterpret_cast<intptr_t>(point), Kind::Point);
    }

    Kind GetKind() const { return mKind; }
    // The number; 0 for a value of another kind.
    intptr_t GetNumber() const { return mKind == Kind::Number ? mValue : 0; }
    // The object when the value names one of kind T (ClassIdentity.h), else null.
    template <class T = ClassIdentity> T* GetObject() const
    {
        if (mKind != Kind::Object)
            return nullptr;
        return KindCast<T>(reinterpret_cast<ClassIdentity*>(mValue));
    }
    // The point, or null for a value of another kind.
    const TVec3* GetPoint() const
    {
        return mKind == Kind::Point ? reinterpret_cast<const TVec3*>(mValue) : nullptr;
    }

private:
    GameValue(intptr_t value, Kind kind) : mValue(value), mKind(kind) {}

    intptr_t mValue;
    Kind mKind;
};

} // namespace YOLT::Core
