#pragma once

// Gives a window class its identity in one line: derive from
// TWindowIdentified<Self, Base, "Name"> instead of Base.
//
//     class WndGame : public TWindowIdentified<WndGame, WndYolt, "WndGame"> { ... };
//
// The class gets GetClassName ("Name"), an IsKindOf that accepts its own ClassId and
// everything Base accepts, and, when Self can be made with no arguments, Create (a new
// Self: the creator the window scripts register under a type name). ClassId is then the
// address of that Create, which is what TWindow.h promises of the classes created by name;
// a class that cannot be made so (abstract, or needing arguments) has the address of its
// own ClassId instead. Base's constructors are inherited.

#include "engine/foundation/core/TClassName.h"
#include "engine/ui/window/TWindow.h"

#include <memory>
#include <type_traits>

template <class Self, class Base, TClassName Name> class TWindowIdentified : public Base
{
    static_assert(std::is_base_of_v<TWindow, Base>, "Base must be a window class");

public:
    using Base::Base;

    static std::unique_ptr<TWindow> Create() requires std::is_default_constructible_v<Self>
    {
        return std::make_unique<Self>();
    }
    static TClassId ClassId()
    {
        if constexpr (std::is_default_constructible_v<Self>)
            return reinterpret_cast<TClassId>(&TWindowIdentified::Create);
        else
            return reinterpret_cast<TClassId>(&TWindowIdentified::ClassId);
    }

    const char* GetClassName() const override { return Name.mText; }
    bool IsKindOf(TClassId classId) const override
    {
        return classId == ClassId() || Base::IsKindOf(classId);
    }
};
