/*
 * Out-of-line destructors and ISerializable's defaults: a fixed class id and equality by dynamic
 * type alone.
 */
#include "PhotoUtil/ISerializable.h"

#include <typeinfo>

namespace PhotoUtil {

ISerializableBase::IPropertyAccess::~IPropertyAccess() = default;

ISerializableBase::~ISerializableBase() = default;

ISerializable::~ISerializable() = default;

const std::string& ISerializable::GetClassId() const
{
    // A function-local static, built once, so the returned reference stays valid.
    static const std::string CLASS_ID = "ISerializable";
    return CLASS_ID;
}

bool ISerializable::operator==(const ISerializable& other) const
{
    return typeid(*this) == typeid(other);
}

} // namespace PhotoUtil
