#pragma once

#include <typeinfo>

// The type of the object that a pointer of any kind points to. Taken through a reference, so
// that typeid has no call of its own to evaluate (clang warns where it has).
template <class Pointer>
const std::type_info& DynamicType(const Pointer& pointer)
{
    const auto& object = *pointer;
    return typeid(object);
}
