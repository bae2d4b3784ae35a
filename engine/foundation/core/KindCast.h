#pragma once

// The one down-cast: KindCast<T>(object) is object as a T when it is of kind T, else null
// (also for a null object). It asks the object's own IsKindOf, so it needs no compiler
// type information and works for every class of a family that answers for its kinds:
// windows (TWindowIdentified, whose id is T::ClassId()), and the game's entities and
// activities (Identified, whose id is the address of T::TypeId).
//
//     if (auto* button = KindCast<YoltButton>(window->FindChild("btnPlay", -1))) ...
//     if (Customer* customer = KindCast<Customer>(entity)) ...
//
// A cast across to an interface the object implements beside its family's base
// (TLabelWindow, EntityHost) has no kind to ask for and stays a dynamic_cast.

// The class id of T as its family's IsKindOf takes it.
template <class T> auto KindIdOf()
{
    if constexpr (requires { T::ClassId(); })
        return T::ClassId();
    else
        return &T::TypeId;
}

template <class T, class B> T* KindCast(B* object)
{
    return object != nullptr && object->IsKindOf(KindIdOf<T>()) ? static_cast<T*>(object) : nullptr;
}

template <class T, class B> const T* KindCast(const B* object)
{
    return object != nullptr && object->IsKindOf(KindIdOf<T>()) ? static_cast<const T*>(object)
                                                                : nullptr;
}
